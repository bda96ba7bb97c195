#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class CardColumnSync;
class AppButton;
class AppDialog;
class AppText;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SupplierCard;

// "Fornitori": every supplier, read directly from the database when the page is made and after each change,
// with the dialog to add or edit one, the administrator's delete, and the way to each supplier's invoices.
class SuppliersScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit SuppliersScreen(QWidget *parent = nullptr);

    const QList<Supplier> &suppliers() const { return m_suppliers; }
    QList<SupplierCard *> cards() const { return m_cards; }
    // "Nessun fornitore registrato." while the list is empty, else an empty text.
    QString emptyText() const;
    AppButton *newSupplierButton() const { return m_newSupplier; }

    // Reads every supplier, by name, and shows them.
    void loadSuppliers();
    // Opens SupplierDialog for a new supplier (none given) or for the given one.
    void openSupplierDialog(const std::optional<Supplier> &supplier = std::nullopt);
    // Pushes the supplier's invoices; coming back shows the list as it was.
    void openSupplierInvoices(const Supplier &supplier);
    // The confirmation "Elimina Fornitore"; its "ELIMINA" runs deleteSupplier.
    void confirmDeleteSupplier(const Supplier &supplier);
    void deleteSupplier(const Supplier &supplier, AppDialog *confirmation);

private:
    void rebuildList();

    QList<Supplier> m_suppliers;
    QStackedWidget *m_views = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<SupplierCard *> m_cards;
    CardColumnSync *m_sync = nullptr;
    AppButton *m_newSupplier = nullptr;
};
