#include "file_saver_plugin.h"

#include "file_saver.h"
#include "platform_registry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

class DialogFileSaver : public FileSaver
{
public:
    Result savePdf(const QByteArray &bytes, const QString &defaultFileName, const QRect &, QWidget *parent) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!documents.isEmpty() && QFileInfo(documents).isDir())
            dialog.setDirectory(documents);
        dialog.selectFile(defaultFileName);

        Result result;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            result.status = Result::Status::Cancelled;
            return result;
        }
        result.path = dialog.selectedFiles().constFirst();
        result.error = writeWholeFile(result.path, bytes);
        result.status = result.error.isEmpty() ? Result::Status::Saved : Result::Status::Failed;
        return result;
    }
};

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

void registerFileSaverPlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(FileSaver::interfaceName), new DialogFileSaver);
}
