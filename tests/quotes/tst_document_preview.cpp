/*
 * Checks DocumentPreviewScreen, the page that shows a quote or invoice as PDF pages with print and
 * save buttons. Before each test, init makes a new test database with known shop settings and
 * registers recording services under "printing" and "share_plus", the names the real plugins use.
 * It also builds a window whose Navigator holds a label as the page beneath the preview. open()
 * pushes a new preview onto that navigator. The tests then click its tool buttons, found by
 * tooltip, and read what the recording services received, which message bar appeared and what the
 * navigator shows on top. cleanup deletes the window, empties the registry and drops the database.
 */
#include "database_helper.h"
#include "document_preview_screen.h"
#include "document_printer.h"
#include "file_saver.h"
#include "message_bars.h"
#include "navigator.h"
#include "pdf_preview_module.h"
#include "platform_registry.h"
#include "test_support.h"

#include <QBuffer>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

// Loads PDF bytes from memory and returns the text of the first page, or an empty string when
// nothing with pages loads, so a missing document fails the text checks instead of crashing.
QString firstPageText(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount() > 0 ? document.getAllText(0).text() : QString();
}

// Stands in for the printing service: records each request and answers as told.
class RecordingPrinter : public DocumentPrinter
{
public:
    // One recorded print request, kept so tests can check the bytes, job name, page size and
    // parent window the screen passed.
    struct Call
    {
        QByteArray pdf;
        QString jobName;
        QPageSize pageSize;
        QWidget *parent = nullptr;
    };
    QList<Call> calls;
    // The default answer is success, so only tests that change it see a failure or cancellation.
    Result answer = Result::Printed;
    // Runs inside printPdf after the call is recorded and before the answer, the moment the real
    // service would be showing its dialog; tests use it to close the page mid-call.
    std::function<void()> whileDialogIsOpen;

    Result printPdf(const QByteArray &pdf, const QString &jobName, const QPageSize &pageSize, QWidget *parent) override
    {
        calls.append({pdf, jobName, pageSize, parent});
        if (whileDialogIsOpen)
            whileDialogIsOpen();
        return answer;
    }
};

// Stands in for the file-saving service.
class RecordingSaver : public FileSaver
{
public:
    struct Call
    {
        QByteArray bytes;
        QString fileName;
        QRect anchor;
    };
    QList<Call> calls;
    // The default answer is a successful save with a path, the result the screen gets when a test
    // changes nothing.
    Result answer {Result::Status::Saved, QStringLiteral("/home/officina/Documenti/documento.pdf"), QString()};
    std::function<void()> whileDialogIsOpen;

    // The parent widget is ignored here, so save calls record only bytes, name and anchor.
    Result savePdf(const QByteArray &bytes, const QString &defaultFileName, const QRect &anchor, QWidget *) override
    {
        calls.append({bytes, defaultFileName, anchor});
        if (whileDialogIsOpen)
            whileDialogIsOpen();
        return answer;
    }
};

Client customer()
{
    return Client {QStringLiteral("c1"), QStringLiteral("Mario Rossi"), QStringLiteral("333 1234567"), QString(),
        QStringLiteral("Via Roma 1"), QString()};
}

Vehicle car(const QString &plate)
{
    // The vehicle's client id and id match customer() and document(), so the three describe one
    // job.
    return Vehicle {QStringLiteral("v1"), QStringLiteral("c1"), plate, QStringLiteral("Fiat"), QStringLiteral("Panda"),
        QStringLiteral("2018"), QString()};
}

Quote document(bool isInvoice)
{
    Quote quote;
    quote.id = QStringLiteral("q1");
    quote.vehicleId = QStringLiteral("v1");
    quote.date = QStringLiteral("2025-03-14T09:30:00.000");
    quote.isInvoice = isInvoice;
    return quote;
}

// Each line is one unit at 100. Eighty lines are enough to fill three preview pages, which the
// preview test expects.
QList<QuoteItem> lines(int count)
{
    QList<QuoteItem> items;
    for (int i = 1; i <= count; ++i) {
        QuoteItem item;
        item.id = QString::number(i);
        item.quoteId = QStringLiteral("q1");
        item.description = QStringLiteral("Lavorazione %1").arg(i);
        item.quantity = 1;
        item.unitPrice = 100;
        items.append(item);
    }
    return items;
}

} // namespace

class TestDocumentPreview : public QObject
{
    Q_OBJECT

private slots:
    // The page view's module of the build's data folder, as the program loads it from its own.
    void initTestCase() { PdfPreviewModule::setFolder(QStringLiteral(RIBOLTA_DATA_DIR)); }

    void init()
    {
        // Builds a new TestDatabase in the optional for this test; cleanup's reset destroys it.
        m_db.emplace();
        ShopSettings settings = DatabaseHelper::instance().querySettings();
        settings.shopName = QStringLiteral("Officina Bianchi");
        // A VAT rate of 22 is the baseline that the settings test later changes to 10.
        settings.vatRate = 22;
        DatabaseHelper::instance().updateSettingsRow(settings);

        m_printer = new RecordingPrinter;
        m_saver = new RecordingSaver;
        PlatformRegistry::instance().registerInterface(QStringLiteral("printing"), m_printer);
        PlatformRegistry::instance().registerInterface(QStringLiteral("share_plus"), m_saver);

        m_window = new QWidget;
        m_window->resize(1000, 800);
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new Navigator(m_window);
        layout->addWidget(m_navigator);
        // A label is pushed first so the preview always sits above another page, and popping the
        // preview leaves the label on top.
        m_navigator->push(new QLabel(QStringLiteral("Storico")));
        // The window is shown so clicks, geometry and window() behave as in the running program.
        m_window->show();
    }

    void cleanup()
    {
        delete m_window;
        PlatformRegistry::instance().clear();
        m_db.reset();
    }

    // First of the cases, before any preview has loaded the module: a data folder without it shows the page's
    // error, and the actions still work; the next preview finds the module again.
    void previewWithoutItsModuleShowsTheError()
    {
        QTemporaryDir empty;
        PdfPreviewModule::setFolder(empty.path());
        auto *page = open(document(true), lines(3));
        // The folder is restored right after the page is built, so this page keeps its error while
        // the next open finds the module.
        PdfPreviewModule::setFolder(QStringLiteral(RIBOLTA_DATA_DIR));
        QVERIFY(!page->previewView());
        auto *error = page->findChild<QLabel *>(QStringLiteral("previewError"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Errore nella generazione del PDF."));
        // Saving still works without the page view and reaches the saver once.
        page->shareDocument();
        QCOMPARE(m_saver->calls.size(), 1);

        auto *next = open(document(true), lines(3));
        QVERIFY(qobject_cast<QPdfView *>(next->previewView()));
    }

    void previewShowsTheDocumentPagesOneUnderAnother()
    {
        auto *page = open(document(true), lines(80));
        QCOMPARE(page->title(), QStringLiteral("Anteprima Documento"));
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->font().bold());
        QVERIFY(button(page, "Salva PDF sul PC"));
        QVERIFY(button(page, "Stampa PDF"));

        auto *view = qobject_cast<QPdfView *>(page->previewView());
        QVERIFY(view);
        // The multi-page mode shows the pages one under another instead of one at a time.
        QCOMPARE(view->pageMode(), QPdfView::PageMode::MultiPage);
        QPdfDocument *shown = view->document();
        QVERIFY(shown);
        QCOMPARE(shown->status(), QPdfDocument::Status::Ready);
        QCOMPARE(shown->pageCount(), 3);
        QVERIFY(shown->getAllText(0).text().contains(QStringLiteral("FATTURA")));
        // The footer on the last of the three pages gives its number and the total.
        QVERIFY(shown->getAllText(2).text().contains(QStringLiteral("Pagina 3 di 3")));
        // Opening the page asks nothing of the services.
        QVERIFY(m_printer->calls.isEmpty());
        QVERIFY(m_saver->calls.isEmpty());
    }

    void namesOfTheDocument_data()
    {
        QTest::addColumn<bool>("isInvoice");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("jobName");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("invoice") << true << "AB123CD"
                                 << "Fattura_AB123CD"
                                 << "Fattura_AB123CD.pdf";
        QTest::newRow("quote") << false << "AB123CD"
                               << "Preventivo_AB123CD"
                               << "Preventivo_AB123CD.pdf";
        QTest::newRow("lower-case plate") << true << "ab123cd"
                                          << "Fattura_ab123cd"
                                          << "Fattura_ab123cd.pdf";
        // The job name keeps the plate as typed, while the file name replaces each of / : * ? with
        // an underscore, so "AB/12:3*?" becomes "AB_12_3__".
        QTest::newRow("plate with characters a file name cannot hold") << false << "AB/12:3*?"
                                                                       << "Preventivo_AB/12:3*?"
                                                                       << "Preventivo_AB_12_3__.pdf";
    }

    void namesOfTheDocument()
    {
        QFETCH(bool, isInvoice);
        QFETCH(QString, plate);
        QFETCH(QString, jobName);
        QFETCH(QString, fileName);
        auto *page = open(document(isInvoice), lines(2), plate);

        QTest::mouseClick(button(page, "Stampa PDF"), Qt::LeftButton);
        QCOMPARE(m_printer->calls.size(), 1);
        QCOMPARE(m_printer->calls[0].jobName, jobName);
        QCOMPARE(m_printer->calls[0].pageSize.id(), QPageSize::A4);
        // The print dialog is parented to the top-level window that holds the page.
        QCOMPARE(m_printer->calls[0].parent, page->window());
        const QString printed = firstPageText(m_printer->calls[0].pdf);
        QVERIFY(printed.contains(isInvoice ? QStringLiteral("FATTURA") : QStringLiteral("PREVENTIVO")));
        QVERIFY(printed.contains(QStringLiteral("Targa: ") + plate));

        QTest::mouseClick(button(page, "Salva PDF sul PC"), Qt::LeftButton);
        QCOMPARE(m_saver->calls.size(), 1);
        QCOMPARE(m_saver->calls[0].fileName, fileName);
        QCOMPARE(m_saver->calls[0].anchor, QRect(0, 0, 20, 20));
        QVERIFY(firstPageText(m_saver->calls[0].bytes).contains(QStringLiteral("Targa: ") + plate));
        // Success shows no bar: either no bar host exists or it shows nothing.
        QVERIFY(!MessageBarHost::find(page) || !MessageBarHost::find(page)->isShowingBar());
    }

    void safeFileNamePart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "AB123CD"
                               << "AB123CD";
        QTest::newRow("every forbidden character") << "a/b\\c:d*e?f\"g<h>i|j"
                                                   << "a_b_c_d_e_f_g_h_i_j";
        // Tabs and newlines are replaced like the forbidden characters.
        QTest::newRow("control characters") << QStringLiteral("AB\t12\n3") << "AB_12_3";
        QTest::newRow("spaces, dashes and accents stay") << "AB 12-3 È"
                                                         << "AB 12-3 È";
    }

    void safeFileNamePart()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        // The global-scope qualifier is needed because this test slot has the same name and would
        // otherwise hide the function under test.
        QCOMPARE(::safeFileNamePart(text), safe);
    }

    void printingAndSavingFollowTheSettingsOfTheirMoment()
    {
        auto *page = open(document(false), lines(1));
        ShopSettings settings = DatabaseHelper::instance().querySettings();
        // The VAT rate changes after the preview has been built.
        settings.vatRate = 10;
        DatabaseHelper::instance().updateSettingsRow(settings);

        // Printing and saving rebuild the document from the settings current at the click, so both
        // carry 10% while the preview keeps the 22% it was opened with.
        page->printDocument();
        page->shareDocument();
        // value(0) yields an empty call when nothing was recorded, so a missing call fails the
        // text check instead of reading out of range.
        QVERIFY(firstPageText(m_printer->calls.value(0).pdf).contains(QStringLiteral("IVA (10%)")));
        QVERIFY(firstPageText(m_saver->calls.value(0).bytes).contains(QStringLiteral("IVA (10%)")));
        // The preview keeps the document it was opened with.
        const auto *view = qobject_cast<QPdfView *>(page->previewView());
        QVERIFY(view && view->document());
        QVERIFY(view->document()->getAllText(0).text().contains(QStringLiteral("IVA (22%)")));
    }

    void failuresShowTheirErrorBar_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // Print failures show printError whatever went wrong, while a save fails with saveError
        // for a service failure but with buildError when the document itself cannot be built.
        const QString printError = QStringLiteral("Errore durante l'avvio della stampa.");
        const QString saveError = QStringLiteral("Impossibile condividere o salvare il file PDF. Riprova.");
        const QString buildError = QStringLiteral("Errore nella generazione del PDF.");
        QTest::newRow("printer fails") << "Stampa PDF"
                                       << "service" << printError;
        QTest::newRow("no printing service") << "Stampa PDF"
                                             << "missing" << printError;
        QTest::newRow("document fails before printing") << "Stampa PDF"
                                                        << "document" << printError;
        QTest::newRow("saving fails") << "Salva PDF sul PC"
                                      << "service" << saveError;
        QTest::newRow("no saving service") << "Salva PDF sul PC"
                                           << "missing" << saveError;
        QTest::newRow("document fails before saving") << "Salva PDF sul PC"
                                                      << "document" << buildError;
    }

    void failuresShowTheirErrorBar()
    {
        QFETCH(QString, action);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        auto *page = open(document(true), lines(2));
        if (failure == QLatin1String("service")) {
            m_printer->answer = DocumentPrinter::Result::Failed;
            m_saver->answer
                = FileSaver::Result {FileSaver::Result::Status::Failed, QString(), QStringLiteral("disco pieno")};
        } else if (failure == QLatin1String("missing")) {
            // The registry no longer holds the recording services, and the pointers are nulled so
            // no later step uses them; the end of the test reads them only in the document case.
            PlatformRegistry::instance().clear();
            m_printer = nullptr;
            m_saver = nullptr;
        } else {
            // Without the settings table the document cannot be built, so each action fails before
            // reaching its service.
            DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE settings"));
        }

        QTest::mouseClick(button(page, action.toUtf8().constData()), Qt::LeftButton);
        MessageBarHost *bars = MessageBarHost::find(page);
        QVERIFY(bars);
        QVERIFY(bars->isShowingBar());
        QCOMPARE(bars->currentText(), message);
        QCOMPARE(bars->currentKind(), MessageBarHost::Kind::Error);
        // Exactly one message is shown and none waits behind it.
        QCOMPARE(bars->queuedCount(), 0);
        if (failure == QLatin1String("document")) {
            // Nothing half-built reaches the services.
            QVERIFY(m_printer->calls.isEmpty());
            QVERIFY(m_saver->calls.isEmpty());
        }
        // A failure leaves the preview on top instead of navigating away.
        QCOMPARE(m_navigator->top(), page);
    }

    void cancelledDialogsShowNothing()
    {
        auto *page = open(document(true), lines(2));
        m_printer->answer = DocumentPrinter::Result::Cancelled;
        m_saver->answer = FileSaver::Result {FileSaver::Result::Status::Cancelled, QString(), QString()};
        QTest::mouseClick(button(page, "Stampa PDF"), Qt::LeftButton);
        QTest::mouseClick(button(page, "Salva PDF sul PC"), Qt::LeftButton);
        QCOMPARE(m_printer->calls.size(), 1);
        QCOMPARE(m_saver->calls.size(), 1);
        // A cancelled dialog reaches the service once and then shows no message at all.
        QVERIFY(!MessageBarHost::find(page) || !MessageBarHost::find(page)->isShowingBar());
    }

    void pageClosedDuringTheDialogShowsNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("print") << "Stampa PDF";
        QTest::newRow("save") << "Salva PDF sul PC";
    }

    void pageClosedDuringTheDialogShowsNothing()
    {
        QFETCH(QString, action);
        // QPointer becomes null when the page is destroyed, which the last check waits for.
        QPointer<DocumentPreviewScreen> page = open(document(true), lines(2));
        m_printer->answer = DocumentPrinter::Result::Failed;
        m_saver->answer = FileSaver::Result {FileSaver::Result::Status::Failed, QString(), QStringLiteral("errore")};
        // Both services pop the preview while their dialog would be open and then answer Failed,
        // so the screen gets an error after it has left the navigator.
        m_printer->whileDialogIsOpen = [this] { m_navigator->pop(); };
        m_saver->whileDialogIsOpen = [this] { m_navigator->pop(); };

        QTest::mouseClick(button(page, action.toUtf8().constData()), Qt::LeftButton);
        QVERIFY(m_navigator->top() != page);
        // The bar host is looked up from the navigator because the page may already be gone.
        MessageBarHost *bars = MessageBarHost::find(m_navigator);
        QVERIFY(!bars || !bars->isShowingBar());
        // QTRY_VERIFY keeps the event loop running until the popped page has been destroyed.
        QTRY_VERIFY(page.isNull());
    }

private:
    DocumentPreviewScreen *open(
        const Quote &quote, const QList<QuoteItem> &items, const QString &plate = QStringLiteral("AB123CD"))
    {
        auto *page = new DocumentPreviewScreen(customer(), car(plate), quote, items);
        m_navigator->push(page);
        return page;
    }

    // Returns the first tool button whose tooltip equals the given text, or nullptr when none
    // matches.
    static QToolButton *button(QWidget *page, const char *toolTip)
    {
        for (QToolButton *candidate : page->findChildren<QToolButton *>())
            if (candidate->toolTip() == QString::fromUtf8(toolTip))
                return candidate;
        return nullptr;
    }

    // Held in an optional so each test can build the database in init and destroy it in cleanup.
    std::optional<TestDatabase> m_db;
    RecordingPrinter *m_printer = nullptr;
    RecordingSaver *m_saver = nullptr;
    QWidget *m_window = nullptr;
    Navigator *m_navigator = nullptr;
};

QTEST_MAIN(TestDocumentPreview)
#include "tst_document_preview.moc"
