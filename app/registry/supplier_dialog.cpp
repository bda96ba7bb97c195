/*
 * Builds and saves the supplier form. The constructor fills three fields from the given supplier,
 * or from an empty one, lays them out for the window width and takes its buttons from
 * setEditDialogActions. saveSupplier checks the name, writes the row through DatabaseHelper,
 * reloads AppDataState's purchase invoices, calls onSaved and then closes with a success bar.
 * Because those callbacks can take away the page or this dialog, it checks both before touching
 * them again.
 */
#include "supplier_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "invoice_form_fields.h"
#include "message_bars.h"
#include "navigator.h"
#include "session_state.h"
#include "uuid.h"

#include <QPushButton>

SupplierDialog::SupplierDialog(const std::optional<Supplier> &supplier, QWidget *page, std::function<void()> onSaved)
    : FormDialog(supplier ? QStringLiteral("Modifica Fornitore") : QStringLiteral("Nuovo Fornitore"),
        formDialogWidth(page), page)
    , m_supplier(supplier)
    , m_newSupplierId(supplier ? QString() : newUuid())
    , m_page(page)
    , m_onSaved(std::move(onSaved))
{
    setObjectName(QStringLiteral("supplierDialog"));
    const Supplier shown = supplier.value_or(Supplier {});
    auto *content = new QWidget;
    m_name = makeIconField(QStringLiteral("Nome Azienda *"), QStringLiteral("business"), shown.name, content);
    m_name->setTextCapitalization(AppTextField::Capitalization::Words);
    m_contact
        = makeIconField(QStringLiteral("Referente (Opz)"), QStringLiteral("person"), shown.contactPerson, content);
    m_contact->setTextCapitalization(AppTextField::Capitalization::Words);
    m_phone = makeIconField(QStringLiteral("Telefono (Opz)"), QStringLiteral("phone"), shown.phone, content);
    m_phone->setKeyboardType(AppTextField::KeyboardType::Phone);

    // Wide: name and contact side by side, the phone in the left half of the second row.
    layOutFormFields(content, isWideWindow(page), {{m_name, m_contact}, {m_phone, nullptr}});
    setContent(content);

    const SessionState *session = holder<SessionState>();
    // The second argument decides whether a delete button exists, so without a session none is
    // offered; the third is the result that button ends the dialog with.
    const FormActions actions = setEditDialogActions(this, supplier && session && session->isAdmin(), DeleteRequested);
    m_delete = actions.remove;
    m_cancel = actions.cancel;
    m_save = actions.save;
    connect(m_save, &QPushButton::clicked, this, &SupplierDialog::saveSupplier);
    m_name->setTakeFocus(true);
}

void SupplierDialog::saveSupplier()
{
    // Only the name is required; a name of spaces alone counts as empty.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        showErrorSnack(this, QStringLiteral("Il Nome Azienda è obbligatorio!"));
        return;
    }
    Supplier supplier;
    // An edit keeps the stored id so the update reaches the same row; a new supplier uses the id
    // fixed at construction.
    supplier.id = m_supplier ? m_supplier->id : m_newSupplierId;
    supplier.name = name;
    supplier.phone = m_phone->text().trimmed();
    supplier.contactPerson = m_contact->text().trimmed();
    // No field shows the e-mail: an edit keeps the stored one.
    supplier.email = m_supplier ? m_supplier->email : QString();

    const bool stored = runOrLogFailure(QStringLiteral("Errore nel salvataggio del fornitore: "), [&] {
        DatabaseHelper &db = DatabaseHelper::instance();
        if (m_supplier)
            db.updateSupplierRow(supplier.toMap());
        else
            db.insertSupplierRow(supplier.toMap());
    });
    // On a failure the dialog stays as it is, with what was typed.
    if (!stored)
        return;
    // self tells whether the dialog still exists after the callbacks below, which may close the
    // page and, with it, this child dialog.
    const QPointer<SupplierDialog> self(this);
    // The invoice pages are reloaded only while the page is shown; a failure there is logged and
    // the save still counts.
    if (stillShown(m_page))
        runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "),
            [] { holder<AppDataState>()->loadPurchaseInvoices(); });
    if (m_onSaved)
        m_onSaved();
    if (!self || !stillShown(m_page))
        return;
    const bool added = !m_supplier;
    // The page is kept in a local because the bar goes on the page while this dialog closes.
    QWidget *page = m_page;
    accept();
    showSuccessSnack(page, added ? QStringLiteral("Fornitore salvato!") : QStringLiteral("Fornitore aggiornato!"));
}
