/*
 * Renames or deletes a standard-job kit from the kit-name dialog. renameKit takes the name through
 * nameOrWarn and stores the kit's old id with the new name through writeAndClose. deleteKit opens
 * a confirmation, and its yes deletes the kit row the same way. Both keep the page in a local
 * guard before writing, so the success message can still reach the page after the dialog has
 * closed.
 */
#include "rename_kit_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "confirmation_dialog.h"
#include "database_helper.h"
#include "dialog_helpers.h"
#include "message_bars.h"
#include "standard_jobs_screen.h"

#include <QPushButton>

RenameKitDialog::RenameKitDialog(const StandardJob &kit, StandardJobsScreen *page)
    : KitNameDialog(QStringLiteral("Modifica Nome Kit"), QStringLiteral("Nome Kit *"), kit.name, page)
    , m_kit(kit)
{
    setObjectName(QStringLiteral("renameKitDialog"));
    m_delete = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
    connect(m_delete, &QPushButton::clicked, this, &RenameKitDialog::deleteKit);
    m_save = new AppButton(QStringLiteral("SALVA"));
    connect(m_save, &QPushButton::clicked, this, &RenameKitDialog::renameKit);
    setActions({m_delete, nullptr, cancelButton(), m_save});
}

void RenameKitDialog::renameKit()
{
    const QString name = nameOrWarn(QStringLiteral("Il nome non può essere vuoto!"));
    // An empty result means nameOrWarn has already shown its warning.
    if (name.isEmpty())
        return;
    // The renamed kit keeps the old id, and only the name changes.
    const StandardJob renamed {m_kit.id, name};
    QPointer<StandardJobsScreen> page = m_page;
    if (writeAndClose(QStringLiteral("Errore nella modifica del kit: "),
            [&] { DatabaseHelper::instance().updateStandardJobRow(renamed.toMap()); }))
        showSuccessSnack(page, QStringLiteral("Nome modificato con successo"));
}

void RenameKitDialog::deleteKit()
{
    // A second tap while the confirmation is showing is ignored, so only one confirmation is open
    // at a time.
    if (m_confirmation && m_confirmation->isVisible())
        return;
    m_confirmation = openDeleteConfirmation(this, QStringLiteral("Elimina Kit"),
        QStringLiteral("Sei sicuro di voler eliminare questo lavoro standard e tutti i suoi ricambi?"),
        QStringLiteral("ELIMINA"), [this] {
            QPointer<StandardJobsScreen> page = m_page;
            if (writeAndClose(QStringLiteral("Errore nell'eliminazione del kit: "),
                    [&] { DatabaseHelper::instance().deleteStandardJobRow(m_kit.id); }))
                showSuccessSnack(page, QStringLiteral("Kit eliminato."));
        });
    m_confirmation->setObjectName(QStringLiteral("deleteKitConfirmation"));
}
