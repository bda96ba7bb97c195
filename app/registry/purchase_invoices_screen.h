#pragma once

#include "column_map.h"
#include "records.h"
#include "scaffold.h"

#include <QList>

class CardColumnSync;
class ReloadHold;
class AppButton;
class AppDialog;
class AppText;
class AppTextField;
class ListScreenControllers;
class PurchaseInvoiceCard;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The search field of the purchase invoices: filled white, outlined with corner radius 15,
// "Cerca per Fornitore o N. Fattura..." with a search icon.
class PurchaseInvoiceSearchField : public QWidget
{
    Q_OBJECT
public:
    explicit PurchaseInvoiceSearchField(QWidget *parent = nullptr);
    AppTextField *field() const { return m_field; }
    QString text() const;

signals:
    void textChanged(const QString &text);

private:
    AppTextField *m_field = nullptr;
};

// "Fatture Fornitori": the invoices of every supplier, newest first, 50 at a time from AppDataState, searched
// by supplier name or number after a pause in the typing, with the dialogs to register, edit, pay and delete.
class PurchaseInvoicesScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit PurchaseInvoicesScreen(QWidget *parent = nullptr);
    ~PurchaseInvoicesScreen() override;

    PurchaseInvoiceSearchField *searchField() const { return m_search; }
    QScrollArea *listView() const { return m_scroll; }
    QList<PurchaseInvoiceCard *> cards() const { return m_cards; }
    // "Nessuna fattura trovata." while it shows, else an empty text.
    QString emptyText() const;
    bool isShowingProgress() const;
    bool isShowingMoreEntry() const;
    AppButton *newInvoiceButton() const { return m_newInvoice; }
    ListScreenControllers *controllers() const { return m_controllers; }

    // "Nuova Fattura": the dialog over the suppliers known now, or a warning when there is none.
    void openNewInvoiceDialog();
    void openEditDialog(const ColumnMap &row);
    void openPaymentDialog(const ColumnMap &row);
    // The confirmations before the invoice is deleted.
    void confirmDeleteInvoice(const PurchaseInvoice &invoice);

private:
    void onSearchChanged(const QString &text);
    void rebuildList();
    void deleteInvoice(const PurchaseInvoice &invoice, const QString &successText, AppDialog *dialog);

    PurchaseInvoiceSearchField *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_progressView = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_moreEntry = nullptr;
    QList<PurchaseInvoiceCard *> m_cards;
    CardColumnSync *m_sync = nullptr;
    ReloadHold *m_hold = nullptr;
    AppButton *m_newInvoice = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};

// The supplier's name of a row of the list, "Fornitore" when the row has none.
QString supplierNameOfRow(const ColumnMap &row);
