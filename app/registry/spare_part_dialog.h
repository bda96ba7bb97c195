#pragma once

#include "app_dialog.h"
#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <optional>

class AppButton;

class AppTextField;
class QPushButton;

// "Nuovo Ricambio" / "Modifica Ricambio": the part's description, code, cost and sale price. "SALVA" (new part) or
// "AGGIORNA" (edited part) runs saveSparePart; for an edited part, and for every role, "Elimina" asks for the delete
// confirmation over this dialog and then deletes the part.
class SparePartDialog : public FormDialog
{
    Q_OBJECT
public:
    // `page`: the catalogue page the dialog is opened from (also its parent).
    SparePartDialog(const std::optional<SparePart> &part, QWidget *page);

    bool isNew() const { return !m_part.has_value(); }
    const std::optional<SparePart> &editedPart() const { return m_part; }
    bool isTwoColumn() const { return m_twoColumn; }

    AppTextField *descriptionField() const { return m_description; }
    AppTextField *codeField() const { return m_code; }
    AppTextField *costField() const { return m_cost; }
    AppTextField *priceField() const { return m_price; }
    // Null for a new part.
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }
    // The delete confirmation while it is open.
    AppDialog *confirmation() const { return m_confirmation; }

    // Checks description, cost and sale price in this order (the first failure shows its bar and leaves the dialog
    // open), stores the part through AppDataState, then closes the dialog with a success bar on the page. An edited
    // part keeps its stored brand and quantity; a new one gets the empty brand and quantity 1.
    void saveSparePart();
    // The confirmation "Sei sicuro?"; its "SI, ELIMINA" deletes the part and closes this dialog.
    void deleteSparePart();

private:
    void deleteConfirmed();

    std::optional<SparePart> m_part;
    // The key a new part is stored under, fixed for the dialog: a second press after a save whose list reload
    // failed meets the stored row instead of storing the part twice.
    QString m_newPartId;
    QPointer<QWidget> m_page;
    bool m_twoColumn = false;
    AppTextField *m_description = nullptr;
    AppTextField *m_code = nullptr;
    AppTextField *m_cost = nullptr;
    AppTextField *m_price = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
    QPointer<AppDialog> m_confirmation;
};
