/*
 * Holds the editor's lines and notes and keeps the three totals figures in step with them: each
 * line operation changes m_items and then calls recomputeTotals, which sums the lines, derives VAT
 * and total through VatTotals and emits changed. Changing the notes never touches the figures.
 */
#include "quote_editor_screen_state.h"

#include "amounts.h"

QuoteEditorScreenState::QuoteEditorScreenState(QObject *parent)
    : QObject(parent)
{
}

void QuoteEditorScreenState::setVatRate(double rate)
{
    m_vatRate = rate;
    recomputeTotals();
}

void QuoteEditorScreenState::setNotes(const QString &notes)
{
    // Typed notes change no figure, so neither recomputeTotals nor any signal follows.
    m_notes = notes;
}

void QuoteEditorScreenState::loadLines(const QList<QuoteItem> &items, const QString &notes)
{
    m_items = items;
    m_notes = notes;
    emit notesReplaced(m_notes);
    recomputeTotals();
}

void QuoteEditorScreenState::appendQuoteLine(const QuoteItem &line)
{
    m_items.append(line);
    recomputeTotals();
}

void QuoteEditorScreenState::appendQuoteLines(const QList<QuoteItem> &lines)
{
    m_items.append(lines);
    recomputeTotals();
}

void QuoteEditorScreenState::replaceQuoteLine(int index, const QuoteItem &line)
{
    // An index outside the list is ignored, and no change signal is sent.
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index] = line;
    recomputeTotals();
}

void QuoteEditorScreenState::removeQuoteLine(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    recomputeTotals();
}

void QuoteEditorScreenState::recomputeTotals()
{
    double subtotal = 0.0;
    for (const QuoteItem &item : m_items)
        subtotal += item.quantity * item.unitPrice;
    m_subtotal = subtotal;
    const VatTotals totals = VatTotals::of(subtotal, m_vatRate);
    m_vatAmount = totals.vat;
    m_total = totals.total;
    emit changed();
}
