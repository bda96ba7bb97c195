/*
 * Provides the save side of the platform: both dialog-based methods go through askForSavePath,
 * which prepareSaveDialog sets up in Documents. savePdf then writes the bytes with writeWholeFile
 * and turns the outcome into Cancelled, Saved or Failed, with the path and error filled in.
 * askSavePath only returns the path and writes nothing. writeWholeFile goes through QSaveFile, so
 * the target changes only on a complete commit.
 */
#include "file_saver_plugin.h"

#include "file_saver.h"
#include "platform_registry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The system's save dialog, in the Documents folder with the default name filled in; the chosen path, or an empty
// text when it was closed.
QString askForSavePath(QWidget *parent, const QString &title, const QString &nameFilter, const QString &defaultSuffix,
    const QString &defaultFileName)
{
    QFileDialog dialog(parent, title);
    prepareSaveDialog(dialog, defaultFileName, nameFilter, defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

class DialogFileSaver : public FileSaver
{
public:
    Result savePdf(const QByteArray &bytes, const QString &defaultFileName, const QRect &, QWidget *parent) override
    {
        Result result;
        result.path
            = askForSavePath(parent, QString(), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), defaultFileName);
        if (result.path.isEmpty()) {
            result.status = Result::Status::Cancelled;
            return result;
        }
        // An empty error text means the file was written and committed.
        result.error = writeWholeFile(result.path, bytes);
        result.status = result.error.isEmpty() ? Result::Status::Saved : Result::Status::Failed;
        return result;
    }

    QString askSavePath(
        const QString &title, const QString &defaultFileName, const QStringList &extensions, QWidget *parent) override
    {
        QStringList patterns;
        for (const QString &extension : extensions)
            patterns << QStringLiteral("*.") + extension;
        // Example: {"csv", "txt"} gives the filter "*.csv *.txt" and the default suffix "csv". An
        // empty list gives no filter and value(0) gives an empty suffix.
        const QString filter = patterns.isEmpty() ? QString() : patterns.join(QLatin1Char(' '));
        return askForSavePath(parent, title, filter, extensions.value(0), defaultFileName);
    }
};

} // namespace

void prepareSaveDialog(
    QFileDialog &dialog, const QString &fileName, const QString &nameFilter, const QString &defaultSuffix)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter);
    dialog.setDefaultSuffix(defaultSuffix);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also creates a missing Documents folder. The home folder is used when there is no
    // location or it cannot be made.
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
    // After a short write, cancelWriting discards the partial data, so an existing file at the
    // path is left as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Only commit replaces the target. If it fails, the error text is returned and the earlier
    // file stays.
    if (!file.commit())
        return file.errorString();
    return QString();
}

void registerFileSaverPlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(FileSaver::interfaceName), new DialogFileSaver);
}
