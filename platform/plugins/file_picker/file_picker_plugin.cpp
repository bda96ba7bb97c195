/*
 * Registers a file picker that runs a modal open dialog for one existing file. The dialog's filter
 * is built from the given extensions when any are given. The chosen path comes back, or empty text
 * when the dialog is closed.
 */
#include "file_picker_plugin.h"

#include "file_picker.h"
#include "platform_registry.h"

#include <QFileDialog>

namespace {

class DialogFilePicker : public FilePicker
{
public:
    QString pickFile(const QString &title, const QStringList &extensions, QWidget *parent) override
    {
        QFileDialog dialog(parent, title);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!extensions.isEmpty()) {
            // Both letter cases: "logo.JPG" is offered as well as "logo.jpg".
            QStringList patterns;
            for (const QString &extension : extensions)
                patterns << QStringLiteral("*.") + extension.toLower() << QStringLiteral("*.") + extension.toUpper();
            dialog.setNameFilter(patterns.join(QLatin1Char(' ')));
        }
        // A dialog closed or accepted with no selection both give empty text.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

} // namespace

void registerFilePickerPlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(FilePicker::interfaceName), new DialogFilePicker);
}
