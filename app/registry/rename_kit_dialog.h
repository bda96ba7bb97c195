#pragma once

#include "app_dialog.h"
#include "kit_name_dialog.h"
#include "records.h"

// "Modifica Nome Kit": the kit's name; "SALVA" runs renameKit and the red "Elimina" deleteKit.
class RenameKitDialog : public KitNameDialog
{
    Q_OBJECT
public:
    RenameKitDialog(const StandardJob &kit, StandardJobsScreen *page);

    const StandardJob &kit() const { return m_kit; }
    QPushButton *deleteButton() const { return m_delete; }
    AppButton *saveButton() const { return m_save; }
    // The confirmation "Elimina Kit" while it is open.
    AppDialog *confirmation() const { return m_confirmation; }

    // Stores the typed name (a name of blanks only is refused with a warning), reloads the kits, closes the dialog
    // and shows "Nome modificato con successo".
    void renameKit();
    // Asks "Elimina Kit" over this dialog; a yes deletes the kit with its items, reloads the kits, closes the dialog
    // and shows "Kit eliminato.".
    void deleteKit();

private:
    StandardJob m_kit;
    QPushButton *m_delete = nullptr;
    AppButton *m_save = nullptr;
    QPointer<AppDialog> m_confirmation;
};
