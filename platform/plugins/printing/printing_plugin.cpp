#include "printing_plugin.h"

#include "document_printer.h"
#include "platform_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <memory>

namespace {

using PrintPdf = int (*)(const QByteArray *, const QString *, const QPageSize *, QWidget *);
using PrintPdfPages = bool (*)(const QByteArray *, QPrinter *, QString *);

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// The printing module, loaded the first time something is printed and kept for the rest of the process (loaded
// again from another folder once one is set); nullptr, with the reason in error, when it cannot be loaded.
QLibrary *printingModule(QString *error)
{
    static QLibrary *loaded = nullptr;
    static QString loadedPath;
    const QString folder = folderOverride().isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"))
        : folderOverride();
    const QString path = QDir(folder).filePath(QStringLiteral("pdf_printing.so"));
    if (loaded && loadedPath == path)
        return loaded;
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        if (error)
            *error = library->errorString();
        return nullptr;
    }
    // The module loaded before stays in the process: only the handle is let go.
    delete loaded;
    loaded = library.release();
    loadedPath = path;
    return loaded;
}

template<typename Entry> Entry entry(const char *name, QString *error)
{
    QLibrary *module = printingModule(error);
    if (!module)
        return nullptr;
    const auto found = reinterpret_cast<Entry>(module->resolve(name));
    if (!found && error)
        *error = module->errorString();
    return found;
}

class DialogDocumentPrinter : public DocumentPrinter
{
public:
    Result printPdf(const QByteArray &pdf, const QString &jobName, const QPageSize &pageSize, QWidget *parent) override
    {
        const auto print = entry<PrintPdf>("ribolta_print_pdf", nullptr);
        if (!print)
            return Result::Failed;
        return static_cast<Result>(print(&pdf, &jobName, &pageSize, parent));
    }
};

} // namespace

bool printPdfPages(const QByteArray &pdf, QPrinter &printer, QString *error)
{
    const auto print = entry<PrintPdfPages>("ribolta_print_pdf_pages", error);
    return print && print(&pdf, &printer, error);
}

void registerPrintingPlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(DocumentPrinter::interfaceName), new DialogDocumentPrinter);
}

void setPrintingModuleFolder(const QString &folder)
{
    folderOverride() = folder;
}
