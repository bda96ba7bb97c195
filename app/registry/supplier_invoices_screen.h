#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class CardColumnSync;
class AppButton;
class AppDialog;
class AppText;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SupplierInvoiceCard;
class SupplierTotalsHeader;

// One supplier's invoices of a month or a year (the current month when the page opens), with what they total
// and what is still to pay, and the dialogs to register an invoice with its own date, edit it, pay it and, for
// administrators, delete it. The page keeps its own list; each change also restarts the list of all invoices.
class SupplierInvoicesScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit SupplierInvoicesScreen(const Supplier &supplier, QWidget *parent = nullptr);

    const Supplier &supplier() const { return m_supplier; }
    const QList<PurchaseInvoice> &invoices() const { return m_invoices; }
    bool isLoading() const { return m_isLoading; }
    double totalSpent() const { return m_totalSpent; }
    double toPay() const { return m_toPay; }
    int selectedYear() const { return m_selectedYear; }
    std::optional<int> selectedMonth() const { return m_selectedMonth; }

    SupplierTotalsHeader *totalsHeader() const { return m_header; }
    QPushButton *periodChip() const { return m_chip; }
    // The chip's label: "ANNO 2026" or "MARZO 2026".
    QString periodLabel() const;
    QList<SupplierInvoiceCard *> cards() const { return m_cards; }
    // "Nessuna spesa nel periodo selezionato." while it shows, else an empty text.
    QString emptyText() const;
    AppButton *newInvoiceButton() const { return m_newInvoice; }

    // Reads the supplier's invoices of the chosen period and their sums.
    void loadSupplierInvoices();
    void openPeriodFilter();
    void openNewInvoiceDialog();
    void openEditDialog(const PurchaseInvoice &invoice);
    void openPaymentDialog(const PurchaseInvoice &invoice);

private:
    void rebuild();
    void deleteInvoice(const PurchaseInvoice &invoice, const QString &successText, AppDialog *dialog);

    Supplier m_supplier;
    QList<PurchaseInvoice> m_invoices;
    bool m_isLoading = true;
    double m_totalSpent = 0.0;
    double m_toPay = 0.0;
    int m_selectedYear;
    std::optional<int> m_selectedMonth;

    SupplierTotalsHeader *m_header = nullptr;
    QPushButton *m_chip = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_progressView = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<SupplierInvoiceCard *> m_cards;
    CardColumnSync *m_sync = nullptr;
    AppButton *m_newInvoice = nullptr;
};
