#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

class QBuffer;
class QLabel;

// "Anteprima Documento": the quote or invoice as its PDF document, pages one under another, with two actions
// in the app bar: save the document as a PDF file, and print it. The preview shows the document built when
// the page opened; printing and saving build it again, so they follow the shop's settings of that moment.
// Printing and saving go through the platform's "printing" and file-saving services.
class DocumentPreviewScreen : public Scaffold
{
    Q_OBJECT
public:
    DocumentPreviewScreen(const Client &client, const Vehicle &vehicle, const Quote &quote,
        const QList<QuoteItem> &items, QWidget *parent = nullptr);

    // "Fattura_<plate>" or "Preventivo_<plate>", with the plate as stored: the print job's name.
    QString baseName() const { return m_baseName; }
    // The name offered when saving: the base name and ".pdf", with the characters that a file name cannot
    // hold replaced by "_".
    QString fileName() const;

    // Builds the document and hands it to the printing service (A4).
    void printDocument();
    // Builds the document and hands it to the file-saving service.
    void shareDocument();

    // The view of the pages (a QPdfView, which owns the QPdfDocument it shows), or nullptr when the page shows
    // the error instead.
    QWidget *previewView() const { return m_view; }

private:
    QByteArray buildDocument() const;

    Client m_client;
    Vehicle m_vehicle;
    Quote m_quote;
    QList<QuoteItem> m_items;
    QString m_baseName;

    QBuffer *m_bytes = nullptr;
    QWidget *m_view = nullptr;
};

// The text made safe as part of a file name: / \ : * ? " < > | and control characters become "_".
QString safeFileNamePart(const QString &text);
