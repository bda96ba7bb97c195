/*
 * Shows a quote or invoice as a PDF and offers to save or print it. The bytes come from
 * buildQuoteDocument using the screen's own copies of client, items, quote and vehicle. The
 * constructor builds them once into a QBuffer owned by the screen and gives that buffer to
 * PdfPreviewModule for the view, showing an error label if that fails. printDocument and
 * shareDocument rebuild the bytes and pass them to services looked up in PlatformRegistry by
 * interface name. Failures are logged, and an error bar appears only while the screen is still
 * shown.
 */
#include "document_preview_screen.h"

#include "app_colors.h"
#include "debug_log.h"
#include "document_printer.h"
#include "file_saver.h"
#include "message_bars.h"
#include "navigator.h"
#include "pdf_preview_module.h"
#include "platform_registry.h"
#include "quote_document.h"

#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A missing service becomes a runtime_error, so the callers' catch blocks handle it like any other
// failure.
template<class Service> Service *service()
{
    auto *found = PlatformRegistry::instance().lookup<Service>(QString::fromLatin1(Service::interfaceName));
    if (!found)
        throw std::runtime_error(std::string("No platform service \"") + Service::interfaceName + "\"");
    return found;
}

} // namespace

QString safeFileNamePart(const QString &text)
{
    // Each forbidden character is replaced one for one, so the length never changes. For example,
    // "AB/12:3" becomes "AB_12_3".
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe = text;
    for (QChar &c : safe) {
        if (c.category() == QChar::Other_Control || kForbidden.contains(c))
            c = QLatin1Char('_');
    }
    return safe;
}

DocumentPreviewScreen::DocumentPreviewScreen(
    const Client &client, const Vehicle &vehicle, const Quote &quote, const QList<QuoteItem> &items, QWidget *parent)
    : Scaffold(QStringLiteral("Anteprima Documento"), parent)
    , m_client(client)
    , m_vehicle(vehicle)
    , m_quote(quote)
    , m_items(items)
    , m_baseName((quote.isInvoice ? QStringLiteral("Fattura_") : QStringLiteral("Preventivo_")) + vehicle.plate)
{
    setObjectName(QStringLiteral("documentPreviewScreen"));
    // The title is made bold only if the scaffold has a label with that object name. Otherwise
    // this step is skipped.
    if (auto *title = findChild<QLabel *>(QStringLiteral("appBarTitle"))) {
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
    }
    addAction(QStringLiteral("save"), QStringLiteral("Salva PDF sul PC"), [this] {
        shareDocument();
    })->setObjectName(QStringLiteral("savePdfButton"));
    addAction(QStringLiteral("print"), QStringLiteral("Stampa PDF"), [this] {
        printDocument();
    })->setObjectName(QStringLiteral("printPdfButton"));
    addActionSpacing(8);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);

    // The preview shows the very bytes built now; it has no actions of its own.
    m_bytes = new QBuffer(this);
    // The buffer is opened read-only only after its data is set. If buildDocument throws, built is
    // false, no view is created, and the error label is shown.
    const bool built = runOrLogFailure(QStringLiteral("Errore nella generazione del PDF: "), [this] {
        m_bytes->setData(buildDocument());
        m_bytes->open(QIODevice::ReadOnly);
    });
    if (built) {
        QString error;
        // An error text is logged even when a view comes back. Only a null view switches the page
        // to the error label.
        m_view = PdfPreviewModule::createView(m_bytes, body, &error);
        if (!error.isEmpty())
            debugLog(QStringLiteral("Errore nella generazione del PDF: ") + error);
    }
    if (m_view) {
        m_view->setObjectName(QStringLiteral("documentPreview"));
        m_view->setAccessibleName(QStringLiteral("Anteprima Documento"));
        layout->addWidget(m_view);
    } else {
        auto *failed = new QLabel(QStringLiteral("Errore nella generazione del PDF."), body);
        failed->setObjectName(QStringLiteral("previewError"));
        failed->setAlignment(Qt::AlignCenter);
        failed->setWordWrap(true);
        layout->addWidget(failed);
    }
    setBody(body);
}

QString DocumentPreviewScreen::fileName() const
{
    return safeFileNamePart(m_baseName) + QStringLiteral(".pdf");
}

QByteArray DocumentPreviewScreen::buildDocument() const
{
    return buildQuoteDocument(m_client, m_items, m_quote, m_vehicle);
}

void DocumentPreviewScreen::printDocument()
{
    // The guard lets the catch block check that the screen is still shown before putting an error
    // bar on it.
    const QPointer<DocumentPreviewScreen> page(this);
    try {
        const QByteArray pdf = buildDocument();
        const DocumentPrinter::Result result
            = service<DocumentPrinter>()->printPdf(pdf, m_baseName, QPageSize(QPageSize::A4), window());
        // Only Failed counts as an error. Any other result finishes silently.
        if (result == DocumentPrinter::Result::Failed)
            throw std::runtime_error("The document was not printed");
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore durante la stampa: ") + QString::fromUtf8(error.what()));
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore durante l'avvio della stampa."));
    }
}

void DocumentPreviewScreen::shareDocument()
{
    const QPointer<DocumentPreviewScreen> page(this);
    QByteArray pdf;
    try {
        // Building is tried separately so that a build failure gets its own log prefix and
        // message, distinct from a saving failure.
        pdf = buildDocument();
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore nella generazione del PDF: ") + QString::fromUtf8(error.what()));
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore nella generazione del PDF."));
        return;
    }
    // If the screen went away while the document was being built, nothing is offered for saving.
    if (!stillShown(page))
        return;
    try {
        const FileSaver::Result result = service<FileSaver>()->savePdf(pdf, fileName(), QRect(0, 0, 20, 20), window());
        // The service's error text is turned into an exception, so it reaches the same log line
        // and error bar as a thrown failure.
        if (result.status == FileSaver::Result::Status::Failed)
            throw std::runtime_error(result.error.toStdString());
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore nel salvataggio del PDF: ") + QString::fromUtf8(error.what()));
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Impossibile condividere o salvare il file PDF. Riprova."));
    }
}
