#include "pdf_preview_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

using CreateView = QWidget *(*)(QIODevice *, QWidget *);

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// The folder of the file that holds this code: the program's module in the data folder.
QString ownFolder()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&PdfPreviewModule::createView), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The module's entry, loaded on first use and kept for the rest of the process.
CreateView entry(QString *error)
{
    static CreateView create = nullptr;
    if (!create) {
        const QString folder = folderOverride().isEmpty() ? ownFolder() : folderOverride();
        QLibrary library(QDir(folder).filePath(QStringLiteral("pdf_preview.so")));
        create = reinterpret_cast<CreateView>(library.resolve("ribolta_pdf_preview"));
        if (!create && error)
            *error = library.errorString();
    }
    return create;
}

} // namespace

QWidget *PdfPreviewModule::createView(QIODevice *pdf, QWidget *parent, QString *error)
{
    const CreateView create = entry(error);
    return create ? create(pdf, parent) : nullptr;
}

void PdfPreviewModule::setFolder(const QString &folder)
{
    folderOverride() = folder;
}
