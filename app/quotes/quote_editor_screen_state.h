#pragma once

#include "records.h"

#include <QList>
#include <QObject>
#include <QString>

// What the quote editor is editing: the lines in the order they were loaded or added, the notes text and the
// three figures of the totals panel. Every change of the lines recomputes the figures, so the panel always
// shows the figures of the lines on screen. Nothing here reaches the database.
class QuoteEditorScreenState : public QObject
{
    Q_OBJECT
public:
    static constexpr double kInitialVatRate = 22.0;

    explicit QuoteEditorScreenState(QObject *parent = nullptr);

    const QList<QuoteItem> &items() const { return m_items; }
    QString notes() const { return m_notes; }
    double subtotal() const { return m_subtotal; }
    double vatAmount() const { return m_vatAmount; }
    double total() const { return m_total; }
    double vatRate() const { return m_vatRate; }

    // The rate the figures are computed with (read once when the editor opens).
    void setVatRate(double rate);
    // The notes as typed in the notes field.
    void setNotes(const QString &notes);
    // The lines and notes of a stored quote, in one change.
    void loadLines(const QList<QuoteItem> &items, const QString &notes);

    // The line operations of the editor and its dialogs; each is one change followed by recomputeTotals.
    void appendQuoteLine(const QuoteItem &line);
    void appendQuoteLines(const QList<QuoteItem> &lines);
    void replaceQuoteLine(int index, const QuoteItem &line);
    void removeQuoteLine(int index);

    // subtotal := Σ quantity × unitPrice in list order, unrounded (the quote's stored total); vatAmount and total
    // follow the money rules of VatTotals, so the panel's three figures add up to the cent.
    void recomputeTotals();

signals:
    // The lines or the figures changed.
    void changed();
    // The notes were replaced by the program (not typed): the notes field shows them.
    void notesReplaced(const QString &notes);

private:
    QList<QuoteItem> m_items;
    QString m_notes;
    double m_subtotal = 0.0;
    double m_vatAmount = 0.0;
    double m_total = 0.0;
    double m_vatRate = kInitialVatRate;
};
