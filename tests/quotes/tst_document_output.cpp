/*
 * Checks the program's PDF output: printing a PDF's pages through a QPrinter, the plugins that put
 * the printing and file-saving services into the PlatformRegistry, how the save dialog is set up,
 * and whole-file writes. The helpers build a test PDF whose pages differ only in where a black
 * square sits, render printed output back into images, and answer modal dialogs from a polling
 * timer so that blocking calls such as savePdf can be completed. cleanup empties the registry
 * after every test, so each test that needs a service registers its plugin itself. initTestCase
 * points the printing module folder at the build's data folder, and the one test that moves it
 * puts it back.
 */
#include "document_printer.h"
#include "file_saver.h"
#include "file_saver_plugin.h"
#include "platform_registry.h"
#include "printing_plugin.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A document of A4 pages, each with a black square whose distance from the left edge tells the page:
// 100 points on the first page, 200 on the second, and so on.
QByteArray pagesWithSquares(int pageCount)
{
    // The PDF is collected in memory, so no file is needed to feed printPdfPages.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this inner block so that both are destroyed, and the PDF
        // finished, before buffer.data() is read below.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one PDF point, so the rectangles below are in
        // points and, with zero margins, measured from the paper's corner.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int page = 0; page < pageCount; ++page) {
            // The painter already stands on the first page, so a new page is started only between
            // pages.
            if (page > 0)
                writer.newPage();
            // Page index 0 gets its square at x = 100 and index 2 at x = 300; every square spans y
            // 300 to 350, so its centre is (x + 25, 325), the point the print test samples.
            painter.fillRect(QRectF(100.0 * (page + 1), 300, 50, 50), Qt::black);
        }
    }
    return buffer.data();
}

// The document's pages drawn at one pixel per point on white paper.
QList<QImage> renderPages(const QString &path, QList<QSizeF> *sizes = nullptr)
{
    QPdfDocument document;
    document.load(path);
    QList<QImage> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF size = document.pagePointSize(page);
        if (sizes)
            sizes->append(size);
        // pagePointSize is in points, so rendering at that pixel size gives one pixel per point
        // and the coordinates match those used in pagesWithSquares; A4 comes out as 595 by 842.
        QImage paper(size.toSize(), QImage::Format_RGB32);
        // The rendered page is drawn over white, so any pixel the render leaves transparent reads
        // as white paper rather than as dark.
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, document.render(page, size.toSize()));
        pages.append(paper);
    }
    return pages;
}

bool isDark(const QImage &image, int x, int y)
{
    // qGray maps a pixel to 0..255; below 80 counts as ink, so the black square (0) passes while
    // white paper (255) and light antialiased edges do not.
    return qGray(image.pixel(x, y)) < 80;
}

// Runs the action on the modal dialog of the given kind as soon as it is open.
template<class Dialog> void whenModalOpens(std::function<void(Dialog *)> action)
{
    // The timer has no parent because this function returns before the dialog exists; it polls
    // every 10 ms and deletes itself once it has found the dialog.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // activeModalWidget is set only while a modal dialog runs, so the check keeps failing
        // until the blocking call made after this setup has opened its dialog.
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            // The timer is stopped before the action runs so it cannot fire again while the action
            // is still closing the dialog.
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

} // namespace

class TestDocumentOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setPrintingModuleFolder(QStringLiteral(RIBOLTA_DATA_DIR)); }

    void saveDialogStartsInDocuments()
    {
        // HOME and XDG_CONFIG_HOME are pointed into a temporary folder so the Documents folder is
        // looked for and created there; the saved values are put back at the end.
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
        {
            // The dialog lives in an inner block so it is gone before the environment is restored.
            QFileDialog dialog;
            // With the non-native dialog, directory() and selectedFiles() report the dialog's own
            // state.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            prepareSaveDialog(dialog, QStringLiteral("Fattura_AB123CD.pdf"));
            // The folder is made when missing, and the dialog opens in it with the name filled in.
            QVERIFY(QFileInfo(documents).isDir());
            QCOMPARE(dialog.directory().absolutePath(), documents);
            QCOMPARE(dialog.selectedFiles().value(0), QDir(documents).filePath(QStringLiteral("Fattura_AB123CD.pdf")));
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        }
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
        // qputenv with an empty value leaves the variable set but empty, so an empty saved value
        // is removed instead.
        if (savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
    }

    // Runs after every test function, so the next test finds no service left over from the one
    // before.
    void cleanup() { PlatformRegistry::instance().clear(); }

    void pluginsRegisterUnderTheirNames()
    {
        PlatformRegistry &registry = PlatformRegistry::instance();
        registerPrintingPlugin(registry);
        registerFileSaverPlugin(registry);
        QVERIFY(registry.lookup<DocumentPrinter>(QStringLiteral("printing")));
        QVERIFY(registry.lookup<FileSaver>(QStringLiteral("share_plus")));
        QCOMPARE(registry.names(), QStringList({QStringLiteral("printing"), QStringLiteral("share_plus")}));
    }

    void printsEveryPageOnItsOwnSheet_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("printedPages");
        // A from of 0 leaves the printer's range unset, which the test takes to mean all three
        // pages; the other rows use 1-based page numbers.
        QTest::newRow("all pages") << 0 << 0 << QList<int> {1, 2, 3};
        QTest::newRow("pages 2 to 3") << 2 << 3 << QList<int> {2, 3};
        QTest::newRow("page 2") << 2 << 2 << QList<int> {2};
    }

    void printsEveryPageOnItsOwnSheet()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, printedPages);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        // The sheet sizes are compared in points, so the printer's high resolution does not change
        // them.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // With full-page mode the printer's origin is the paper's corner, not its margin, so each
        // square should land at the same coordinates as in the source.
        printer.setFullPage(true);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        QString error;
        QVERIFY2(printPdfPages(pagesWithSquares(3), printer, &error), qPrintable(error));

        QList<QSizeF> sizes;
        const QList<QImage> pages = renderPages(output, &sizes);
        QCOMPARE(pages.size(), printedPages.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // A4 in points rounds to 595 by 842.
            QCOMPARE(sizes[i].toSize(), QSize(595, 842));
            // The square of the page printed, in its place on the sheet, and no other.
            const int square = 100 * printedPages[i];
            QVERIFY(isDark(pages[i], square + 25, 325));
            for (int other = 100; other <= 300; other += 100)
                if (other != square)
                    QVERIFY(!isDark(pages[i], other + 25, 325));
            // The point 10 units above the square's top must stay light, so the square is neither
            // moved upward nor grown on the sheet.
            QVERIFY(!isDark(pages[i], square + 25, 290));
        }
    }

    void unreadableDocumentIsNotPrinted()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        QString error;
        // The bytes begin with a PDF header but hold no document, so printing must fail and fill
        // in the error.
        QVERIFY(!printPdfPages(QByteArray("%PDF-1.4 non un documento"), printer, &error));
        QVERIFY(!error.isEmpty());

        registerPrintingPlugin(PlatformRegistry::instance());
        auto *service = PlatformRegistry::instance().lookup<DocumentPrinter>(QStringLiteral("printing"));
        // Through the registered service, empty bytes are reported as Failed.
        QCOMPARE(service->printPdf(QByteArray(), QStringLiteral("Fattura_AB123CD"), QPageSize(QPageSize::A4), nullptr),
            DocumentPrinter::Result::Failed);
    }

    void missingPrintingModuleFailsWithItsReason()
    {
        QTemporaryDir empty;
        // An empty folder as the module folder means the printing module cannot be found.
        setPrintingModuleFolder(empty.path());
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        QString error;
        QVERIFY(!printPdfPages(pagesWithSquares(1), printer, &error));
        QVERIFY2(error.contains(QStringLiteral("pdf_printing")), qPrintable(error));
        // A failed print leaves no output file behind.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("printed.pdf"))));

        registerPrintingPlugin(PlatformRegistry::instance());
        auto *service = PlatformRegistry::instance().lookup<DocumentPrinter>(QStringLiteral("printing"));
        QCOMPARE(service->printPdf(
                     pagesWithSquares(1), QStringLiteral("Fattura_AB123CD"), QPageSize(QPageSize::A4), nullptr),
            DocumentPrinter::Result::Failed);

        // With the module back where it lies, the same document prints.
        setPrintingModuleFolder(QStringLiteral(RIBOLTA_DATA_DIR));
        // The same printer and error string are used again, now with the module found.
        QVERIFY2(printPdfPages(pagesWithSquares(1), printer, &error), qPrintable(error));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("printed.pdf"))));
    }

    void savesWhereTheDialogSays()
    {
        QTemporaryDir dir;
        // The name contains spaces, so the saved path must carry them through unchanged.
        const QString target = dir.filePath(QStringLiteral("fattura di prova.pdf"));
        const QByteArray bytes = pagesWithSquares(1);
        registerFileSaverPlugin(PlatformRegistry::instance());
        auto *saver = PlatformRegistry::instance().lookup<FileSaver>(QStringLiteral("share_plus"));

        QString offered;
        bool acceptsSaving = false;
        // Installed before savePdf, which blocks inside the dialog: the action records the name
        // offered and whether the dialog is in save mode, then picks the target and accepts.
        whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            acceptsSaving = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->selectFile(target);
            static_cast<QDialog *>(dialog)->accept();
        });
        const FileSaver::Result result
            = saver->savePdf(bytes, QStringLiteral("Fattura_AB123CD.pdf"), QRect(0, 0, 20, 20), nullptr);
        QCOMPARE(offered, QStringLiteral("Fattura_AB123CD.pdf"));
        QVERIFY(acceptsSaving);
        QCOMPARE(result.status, FileSaver::Result::Status::Saved);
        QCOMPARE(result.path, target);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds exactly the bytes passed to savePdf.
        QCOMPARE(saved.readAll(), bytes);
    }

    void closedDialogSavesNothing()
    {
        QTemporaryDir dir;
        registerFileSaverPlugin(PlatformRegistry::instance());
        auto *saver = PlatformRegistry::instance().lookup<FileSaver>(QStringLiteral("share_plus"));
        whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
            // The dialog is pointed at the empty folder and then rejected; the folder must stay
            // empty.
            dialog->setDirectory(dir.path());
            dialog->reject();
        });
        const FileSaver::Result result = saver->savePdf(
            QByteArray("%PDF"), QStringLiteral("Preventivo_AB123CD.pdf"), QRect(0, 0, 20, 20), nullptr);
        QCOMPARE(result.status, FileSaver::Result::Status::Cancelled);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void writesWholeFilesOrReportsWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("documento.pdf"));
        // writeWholeFile returns an empty string on success and an error text otherwise. The long
        // content written first proves that the shorter second write truncates the file rather
        // than leaving a tail of old bytes.
        QCOMPARE(writeWholeFile(path, QByteArray("vecchio contenuto, più lungo del nuovo")), QString());
        QCOMPARE(writeWholeFile(path, QByteArray("nuovo")), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("nuovo"));

        // When the parent folder is missing, the write reports an error and does not create the
        // folder.
        QVERIFY(!writeWholeFile(dir.filePath(QStringLiteral("manca/documento.pdf")), QByteArray("x")).isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("manca"))));
    }
};

QTEST_MAIN(TestDocumentOutput)
#include "tst_document_output.moc"
