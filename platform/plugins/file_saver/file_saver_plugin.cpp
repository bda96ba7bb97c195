#include "file_saver_plugin.h"

#include "file_saver.h"
#include "platform_registry.h"

#include <QDir>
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
        prepareSaveDialog(dialog, defaultFileName);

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

void prepareSaveDialog(QFileDialog &dialog, const QString &fileName)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    dialog.setDirectory(folder);
    // A full path: the native dialogs, too, open in that folder with the name filled in.
    dialog.selectFile(QDir(folder).filePath(fileName));
}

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
