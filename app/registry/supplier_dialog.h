#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <optional>

class AppButton;
class AppTextField;
class QPushButton;

// "Nuovo Fornitore" / "Modifica Fornitore": the company name, the contact person and the phone. "SALVA" runs
// saveSupplier; for an existing supplier and an administrator, "Elimina" closes the dialog with the result
// DeleteRequested, after which the page asks for the delete confirmation.
class SupplierDialog : public FormDialog
{
    Q_OBJECT
public:
    static constexpr int DeleteRequested = 2;

    // `page`: the suppliers page the dialog is opened from (also its parent); `onSaved` reloads its list.
    SupplierDialog(const std::optional<Supplier> &supplier, QWidget *page, std::function<void()> onSaved);

    bool isNew() const { return !m_supplier.has_value(); }

    AppTextField *nameField() const { return m_name; }
    AppTextField *contactField() const { return m_contact; }
    AppTextField *phoneField() const { return m_phone; }
    // Null unless an administrator edits an existing supplier.
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // Checks and stores the supplier, reloads the suppliers of the invoice pages and the page's list, then
    // closes the dialog with a success bar on the page. An edited supplier keeps its stored e-mail, which no
    // field shows.
    void saveSupplier();

private:
    std::optional<Supplier> m_supplier;
    // The key a new supplier is stored under, fixed for the dialog: a second press after a failed reload meets
    // the stored row instead of storing the supplier twice.
    QString m_newSupplierId;
    QPointer<QWidget> m_page;
    std::function<void()> m_onSaved;
    AppTextField *m_name = nullptr;
    AppTextField *m_contact = nullptr;
    AppTextField *m_phone = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
