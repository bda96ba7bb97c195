// The printing itself, a module of its own ("pdf_printing.so") loaded when the program first prints: Qt PDF and
// Qt Print Support stay out of the program until then.

#include "document_printer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

// Pages are drawn as pictures of at most this resolution: sharp on paper, and an A4 page stays near 35 MB.
constexpr int kMaximumDotsPerInch = 300;

// A PDF document read from bytes; the buffer lives as long as the document reads from it.
struct LoadedPdf
{
    QBuffer buffer;
    QPdfDocument document;

    bool load(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
        return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
    }
};

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool printPages(QPdfDocument &document, QPrinter &printer, QString *error)
{
    const int pageCount = document.pageCount();
    int first = 0;
    int last = pageCount - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(printer.toPage() > 0 ? printer.toPage() - 1 : last, last);
    }
    if (first > last)
        return fail(error, QStringLiteral("The chosen pages are not in the document"));

    QPainter painter;
    if (!painter.begin(&printer))
        return fail(error, QStringLiteral("The printer could not be started"));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double dotsPerInch = std::min(printer.resolution(), kMaximumDotsPerInch);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) {
            painter.end();
            return fail(error, QStringLiteral("The printer refused a new page"));
        }
        const QSizeF points = document.pagePointSize(page);
        const QImage image = document.render(page, (points * dotsPerInch / 72.0).toSize());
        if (image.isNull()) {
            painter.end();
            return fail(error, QStringLiteral("Page %1 of the document could not be drawn").arg(page + 1));
        }
        // The document page fills the sheet (it carries its own margins), centred when the shapes differ.
        QSizeF size = points.scaled(paper.size(), Qt::KeepAspectRatio);
        const QRectF target(paper.x() + (paper.width() - size.width()) / 2.0,
            paper.y() + (paper.height() - size.height()) / 2.0, size.width(), size.height());
        painter.drawImage(target, image);
    }
    if (!painter.end())
        return fail(error, QStringLiteral("The printer could not finish the document"));
    return true;
}

DocumentPrinter::Result printWithDialog(
    const QByteArray &pdf, const QString &jobName, const QPageSize &pageSize, QWidget *parent)
{
    LoadedPdf loaded;
    if (!loaded.load(pdf))
        return DocumentPrinter::Result::Failed;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageSize(pageSize);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);

    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, loaded.document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return DocumentPrinter::Result::Cancelled;
    return printPages(loaded.document, printer, nullptr) ? DocumentPrinter::Result::Printed
                                                         : DocumentPrinter::Result::Failed;
}

} // namespace

// The module's entries, found by name by the printing plugin.
extern "C" Q_DECL_EXPORT int ribolta_print_pdf(
    const QByteArray *pdf, const QString *jobName, const QPageSize *pageSize, QWidget *parent)
{
    return static_cast<int>(printWithDialog(*pdf, *jobName, *pageSize, parent));
}

extern "C" Q_DECL_EXPORT bool ribolta_print_pdf_pages(const QByteArray *pdf, QPrinter *printer, QString *error)
{
    LoadedPdf loaded;
    if (!loaded.load(*pdf))
        return fail(error, QStringLiteral("The document is not a readable PDF file"));
    return printPages(loaded.document, *printer, error);
}
