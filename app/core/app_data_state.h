#pragma once

#include "column_map.h"
#include "records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// One list that screens load a page (50 rows) at a time.
template<class Row> struct PagedList
{
    QList<Row> rows; // the rows loaded so far, in query order
    bool isLoading = false; // a page is being fetched
    bool hasMore = true; // false once a page brought fewer than 50 rows
    int offset = 0; // the offset of the next page
    QString search; // the search text of the current load

    // A load has started over and its first page is not in yet (the rows emptied, a page to come or on its way).
    bool isStartingOver() const { return rows.isEmpty() && (isLoading || hasMore); }
};

// The filters of the completed-jobs list; a field left empty keeps the filter as it is.
struct CompletedJobsFilter
{
    std::optional<QString> paymentMethod; // "Tutti" clears the filter
    std::optional<int> year; // 0 clears the filter
    std::optional<int> month; // 0 clears the filter
    std::optional<QString> search;
};

// Parts of AppDataState that a change of a quote can leave to be loaded later, when a screen that shows
// them is on screen again.
enum class DataView : unsigned {
    JobsInProgress = 0x1, // jobsInProgress
    CompletedJobs = 0x2, // completedJobs with totalBilled and totalCollected
    Figures = 0x4, // billed, collected, salaries, otherExpenses, totalInvoices, paidInvoices
};
Q_DECLARE_FLAGS(DataViews, DataView)
Q_DECLARE_OPERATORS_FOR_FLAGS(DataViews)
constexpr DataViews kAllDataViews = DataViews(DataView::JobsInProgress) | DataView::CompletedJobs | DataView::Figures;

// The data most screens show: the paged lists, the completed-jobs filters and sums, the quotes of the
// vehicle last opened, the suppliers and employees of the pickers, and the figures of the selected year or
// month. Screens read it, call its operations and rebuild on changed(); they never keep their own copy.
// Errors of the database reach the caller; a write that fails skips the reloads after it.
class AppDataState : public QObject
{
    Q_OBJECT
public:
    explicit AppDataState(QObject *parent = nullptr);

    const PagedList<Client> &clients() const { return m_clients.list; }
    const PagedList<SparePart> &spareParts() const { return m_spareParts.list; }
    const PagedList<ColumnMap> &jobsInProgress() const { return m_jobsInProgress.list; }
    const PagedList<ColumnMap> &completedJobs() const { return m_completedJobs.list; }
    std::optional<int> completedMonth() const { return m_completedMonth; }
    std::optional<int> completedYear() const { return m_completedYear; }
    const std::optional<QString> &completedPaymentMethod() const { return m_completedPaymentMethod; }
    double totalBilled() const { return m_totalBilled; }
    double totalCollected() const { return m_totalCollected; }
    const QList<Quote> &vehicleQuotes() const { return m_vehicleQuotes; }
    double billed() const { return m_billed; }
    double collected() const { return m_collected; }
    double salaries() const { return m_salaries; }
    double otherExpenses() const { return m_otherExpenses; }
    int selectedYear() const { return m_selectedYear; }
    double totalInvoices() const { return m_totalInvoices; }
    double paidInvoices() const { return m_paidInvoices; }
    std::optional<int> selectedMonth() const { return m_selectedMonth; }
    const PagedList<ColumnMap> &purchaseInvoices() const { return m_purchaseInvoices.list; }
    const QList<Supplier> &suppliers() const { return m_suppliers; }
    const PagedList<ColumnMap> &salaryRecords() const { return m_salaryRecords.list; }
    const QList<Employee> &employees() const { return m_employees; }

    // Paged lists: a reload starts again from the first page with the given search; the next-page call
    // does nothing while a page is loading or when the list is complete.
    void loadClients(const QString &search = QString());
    void loadMoreClients();
    void loadSpareParts(const QString &search = QString());
    void loadMoreSpareParts();
    void loadJobsInProgress(const QString &search = QString());
    void loadMoreJobsInProgress();
    void reloadCompletedJobs();
    void loadMoreCompletedJobs();
    void loadPurchaseInvoices(const QString &search = QString());
    void loadMorePurchaseInvoices();
    void loadSalaryRecords(const QString &search = QString());
    void loadMoreSalaryRecords();

    void setCompletedJobsFilter(const CompletedJobsFilter &filter);
    void loadCompletedJobsTotals();
    void loadDashboardTotals(int year, std::optional<int> month = std::nullopt, bool keepMonth = false);
    void loadVehicleQuotes(const QString &vehicleId);
    QList<QuoteItem> fetchQuoteItems(const QString &quoteId);

    void addClient(const Client &client);
    // False, and nothing changes, while the customer still has vehicles.
    bool removeClient(const QString &id);
    // False, and nothing is deleted, while the vehicle has quotes.
    bool deleteVehicleIfNoQuotes(const QString &id);
    void addSparePart(const SparePart &part);
    void updateSparePart(const SparePart &part);
    void removeSparePart(const QString &id);
    void addPurchaseInvoice(const PurchaseInvoice &invoice);
    void applyPurchaseInvoicePayment(const PurchaseInvoice &invoice, double amount);
    void addSalaryRecord(const SalaryRecord &record);
    // The salary page of one employee: the figures follow, the salary list is left as it is.
    void addEmployeeSalaryRecord(const SalaryRecord &record);
    void removeSalaryRecord(const QString &id);
    void storeEmployee(const Employee &employee, bool isNew);
    // `id`: the key of the new row, a new UUID when empty. A dialog that keeps its key meets the stored row on a
    // second press after a failed reload, instead of registering the expense twice.
    void addOtherExpense(
        const QString &description, const QDateTime &date, double amount, const QString &id = QString());
    // Adds the amount (negative for a refund) to what was paid on the quote.
    void applyQuotePayment(const Quote &quote, const QString &paymentMethod, double amount);
    void markQuoteDelivered(const Quote &quote, const QString &paymentMethod, double paidAmount);
    void removeQuote(const QString &quoteId, const QString &vehicleId);

    // Loads on demand. A change of a quote (a payment, a refund, a delivery, a removal) reloads at once only
    // the parts that a screen on screen shows and marks the others stale; a stale part is loaded when a
    // screen that shows it comes on screen, or when someone asks for it to be fresh. Any reload of a part
    // (loadJobsInProgress, reloadCompletedJobs, setCompletedJobsFilter, loadDashboardTotals) makes it fresh.
    //
    // A screen that shows some of these parts calls showing() when it comes on screen (its show event) and
    // notShowing() when it leaves it (its hide event or its end); ShownDataViews in the view library does both
    // for a widget. Calls are counted, so two screens may show the same part.
    void showing(DataViews views);
    void notShowing(DataViews views);
    // Loads now whichever of the parts is stale, in the order jobs, completed jobs, figures.
    void ensureFresh(DataViews views);
    DataViews staleViews() const { return m_stale; }
    DataViews shownViews() const;

signals:
    void changed();

private:
    // A paged list with the generation of its latest reload: a page fetched for an older reload is
    // never appended to a newer one.
    template<class Row> struct Paged
    {
        PagedList<Row> list;
        quint64 generation = 0;
    };

    template<class Row> void restart(Paged<Row> &paged, const QString &search);
    template<class Row, class Fetch> void fetchNextPage(Paged<Row> &paged, const Fetch &fetch);
    void reloadAfterQuoteChange(const QString &vehicleId, bool vehicleFirst);
    // The change of a quote: reloads what is shown, marks the rest stale (the figures then stand for the
    // whole selected year).
    void reloadOrMarkStale(DataViews views);

    Paged<Client> m_clients;
    Paged<SparePart> m_spareParts;
    Paged<ColumnMap> m_jobsInProgress;
    Paged<ColumnMap> m_completedJobs;
    std::optional<int> m_completedMonth;
    std::optional<int> m_completedYear;
    std::optional<QString> m_completedPaymentMethod;
    double m_totalBilled = 0.0;
    double m_totalCollected = 0.0;
    QList<Quote> m_vehicleQuotes;
    double m_billed = 0.0;
    double m_collected = 0.0;
    double m_salaries = 0.0;
    double m_otherExpenses = 0.0;
    int m_selectedYear;
    double m_totalInvoices = 0.0;
    double m_paidInvoices = 0.0;
    std::optional<int> m_selectedMonth;
    Paged<ColumnMap> m_purchaseInvoices;
    QList<Supplier> m_suppliers;
    Paged<ColumnMap> m_salaryRecords;
    QList<Employee> m_employees;
    DataViews m_stale;
    int m_shownJobs = 0;
    int m_shownCompleted = 0;
    int m_shownFigures = 0;
};
