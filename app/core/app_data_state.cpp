/*
 * Holds the data that screens show and keeps it in step with the database through DatabaseHelper.
 * Each paged list is restarted with a new generation, emptied, and then fed one page at a time by
 * fetchNextPage, which drops a page that arrives after a newer restart. Each write stores one row
 * and then reloads the lists and figures it touches, emitting changed() so screens rebuild. After
 * a quote changes, the shown counters decide which views reload at once; the others are flagged in
 * m_stale until showing() or ensureFresh() loads them.
 */
#include "app_data_state.h"

#include "clock.h"
#include "database_helper.h"
#include "uuid.h"

#include <algorithm>

namespace {

DatabaseHelper &db()
{
    return DatabaseHelper::instance();
}

// Converts rows in query order through Record::fromMap; no rows gives an empty list.
template<class Record> QList<Record> toRecords(const Rows &rows)
{
    QList<Record> records;
    records.reserve(rows.size());
    for (const ColumnMap &row : rows)
        records.append(Record::fromMap(row));
    return records;
}

} // namespace

// The year comes from Clock::now, so a test that fixes the clock also fixes the starting year. The
// selected month starts empty, which means the whole year.
AppDataState::AppDataState(QObject *parent)
    : QObject(parent)
    , m_selectedYear(Clock::now().date().year())
{
}

// ---- the paged lists

template<class Row> void AppDataState::restart(Paged<Row> &paged, const QString &search)
{
    // isLoading stays as it is: a fetch still running for the old load finds a newer generation and
    // leaves its rows out.
    ++paged.generation;
    // Offset 0 and hasMore true let the next fetchNextPage run, and the emptied rows make
    // isStartingOver() true until the first page is in.
    paged.list.search = search;
    paged.list.offset = 0;
    paged.list.hasMore = true;
    paged.list.rows.clear();
}

template<class Row, class Fetch> void AppDataState::fetchNextPage(Paged<Row> &paged, const Fetch &fetch)
{
    // With a page size of 50 and 120 matching rows, the fetches use offsets 0, 50 and 100 and
    // return 50, 50 and 20 rows; the short page ends the list. With exactly 100 rows, a third
    // fetch returns none and only then sets hasMore to false.
    PagedList<Row> &list = paged.list;
    if (list.isLoading || !list.hasMore)
        return;
    // isLoading is set before changed() is emitted, so a view that answers the signal by asking
    // for more returns early at the guard above.
    list.isLoading = true;
    // The page asked for is the one of the load that is current now.
    const quint64 generation = paged.generation;
    // Offset and search are copied now because a restart during the fetch changes them.
    const int offset = list.offset;
    const QString search = list.search;
    emit changed();

    QList<Row> page;
    try {
        page = fetch(offset, search);
    } catch (...) {
        // A failed page leaves the list ready for the next attempt.
        list.isLoading = false;
        emit changed();
        throw;
    }
    list.isLoading = false;
    // isLoading is already false here, so the recursive call passes the guard and fetches the
    // first page of the newer load with its own offset and search.
    if (generation != paged.generation) {
        // The list was reloaded while this page was on its way (from a view answering the notification
        // above): the page belongs to the old load, and the new load's first page is still to come.
        fetchNextPage(paged, fetch);
        return;
    }
    if (page.size() < DatabaseHelper::kPageSize)
        list.hasMore = false;
    list.rows += page;
    // The offset moves by the page size, not by the rows received; after a short page hasMore is
    // false and no further fetch reads it.
    list.offset += DatabaseHelper::kPageSize;
    emit changed();
}

void AppDataState::loadClients(const QString &search)
{
    restart(m_clients, search);
    // The empty list is announced before the first page is fetched, so screens drop the old rows
    // at once.
    emit changed();
    loadMoreClients();
}

void AppDataState::loadMoreClients()
{
    fetchNextPage(m_clients, [](int offset, const QString &search) {
        // This query takes the page size, the search and then the offset, unlike the other page
        // queries here.
        return toRecords<Client>(db().queryClientsPage(DatabaseHelper::kPageSize, search, offset));
    });
}

void AppDataState::loadSpareParts(const QString &search)
{
    restart(m_spareParts, search);
    emit changed();
    loadMoreSpareParts();
}

void AppDataState::loadMoreSpareParts()
{
    fetchNextPage(m_spareParts, [](int offset, const QString &search) {
        return toRecords<SparePart>(db().querySparePartsPage(offset, search));
    });
}

void AppDataState::loadJobsInProgress(const QString &search)
{
    // The flag is cleared before loading. If the load throws while ensureFresh runs it,
    // ensureFresh sets the flag again.
    m_stale &= ~DataViews(DataView::JobsInProgress);
    restart(m_jobsInProgress, search);
    emit changed();
    loadMoreJobsInProgress();
}

void AppDataState::loadMoreJobsInProgress()
{
    fetchNextPage(m_jobsInProgress,
        [](int offset, const QString &search) { return db().queryJobsInProgressPage(offset, search); });
}

void AppDataState::reloadCompletedJobs()
{
    // The search text of this list is the one set through setCompletedJobsFilter.
    m_stale &= ~DataViews(DataView::CompletedJobs);
    // Restarting with the list's own search keeps the text set through setCompletedJobsFilter.
    restart(m_completedJobs, m_completedJobs.list.search);
    emit changed();
    // The sums are read with the same month, payment method, search and year as the pages.
    loadCompletedJobsTotals();
    loadMoreCompletedJobs();
}

void AppDataState::loadMoreCompletedJobs()
{
    fetchNextPage(m_completedJobs, [this](int offset, const QString &search) {
        // The lambda reads the filter members when the page is fetched, so a page always follows
        // the filters in force at that moment.
        return db().queryCompletedJobsPage(offset, m_completedMonth, m_completedPaymentMethod, search, m_completedYear);
    });
}

void AppDataState::loadPurchaseInvoices(const QString &search)
{
    restart(m_purchaseInvoices, search);
    // Suppliers are reloaded with every restart of the list, before changed() is emitted, so the
    // list and its picker are announced together.
    m_suppliers = toRecords<Supplier>(db().querySuppliers());
    emit changed();
    loadMorePurchaseInvoices();
}

void AppDataState::loadMorePurchaseInvoices()
{
    fetchNextPage(m_purchaseInvoices,
        [](int offset, const QString &search) { return db().queryPurchaseInvoicesPage(offset, search); });
}

void AppDataState::loadSalaryRecords(const QString &search)
{
    restart(m_salaryRecords, search);
    // Employees are reloaded on each restart of the salary list, before the signal.
    m_employees = toRecords<Employee>(db().queryEmployees());
    emit changed();
    loadMoreSalaryRecords();
}

void AppDataState::loadMoreSalaryRecords()
{
    fetchNextPage(
        m_salaryRecords, [](int offset, const QString &search) { return db().querySalaryRecordsPage(offset, search); });
}

// ---- filters, sums and figures

void AppDataState::setCompletedJobsFilter(const CompletedJobsFilter &filter)
{
    // Only the fields that are present change. For example, {month: 0, year: 2024} clears the
    // month and sets the year, while the payment method and search stay as they were.
    if (filter.search)
        m_completedJobs.list.search = *filter.search;
    if (filter.month)
        m_completedMonth = *filter.month == 0 ? std::nullopt : filter.month;
    if (filter.year)
        m_completedYear = *filter.year == 0 ? std::nullopt : filter.year;
    if (filter.paymentMethod)
        m_completedPaymentMethod
            = *filter.paymentMethod == QLatin1String("Tutti") ? std::nullopt : filter.paymentMethod;
    reloadCompletedJobs();
}

void AppDataState::loadCompletedJobsTotals()
{
    const ColumnMap totals = db().queryCompletedJobsTotals(
        m_completedMonth, m_completedPaymentMethod, m_completedJobs.list.search, m_completedYear);
    // A NULL sum reads as 0.0.
    m_totalBilled = totals.value(QStringLiteral("totalBilled")).toDouble();
    m_totalCollected = totals.value(QStringLiteral("totalCollected")).toDouble();
    emit changed();
}

void AppDataState::loadDashboardTotals(int year, std::optional<int> month, bool keepMonth)
{
    // keepMonth true ignores `month` and keeps the current one. loadDashboardTotals(2024) alone
    // clears the month, giving the whole of 2024.
    m_stale &= ~DataViews(DataView::Figures);
    m_selectedYear = year;
    if (!keepMonth)
        m_selectedMonth = month;
    const ColumnMap totals = db().getDashboardTotals(m_selectedYear, m_selectedMonth);
    m_billed = totals.value(QStringLiteral("billed")).toDouble();
    m_collected = totals.value(QStringLiteral("collected")).toDouble();
    m_salaries = totals.value(QStringLiteral("salaries")).toDouble();
    m_otherExpenses = totals.value(QStringLiteral("otherExpenses")).toDouble();
    m_totalInvoices = totals.value(QStringLiteral("totalInvoices")).toDouble();
    m_paidInvoices = totals.value(QStringLiteral("paidInvoices")).toDouble();
    emit changed();
}

void AppDataState::loadVehicleQuotes(const QString &vehicleId)
{
    // Emptying and announcing first keeps the previous vehicle's quotes off screen while the query
    // runs. If the query throws, the list stays empty.
    m_vehicleQuotes.clear();
    emit changed();
    m_vehicleQuotes = toRecords<Quote>(db().queryQuotesOfVehicle(vehicleId));
    emit changed();
}

QList<QuoteItem> AppDataState::fetchQuoteItems(const QString &quoteId)
{
    return toRecords<QuoteItem>(db().queryQuoteItems(quoteId));
}

// ---- changes

void AppDataState::addClient(const Client &client)
{
    db().insertClientRow(client.toMap());
    loadClients(m_clients.list.search);
}

bool AppDataState::removeClient(const QString &id)
{
    // Nothing is deleted and no list reloads while the customer has vehicles.
    if (db().countVehiclesOfClient(id) > 0)
        return false;
    db().deleteClientRow(id);
    // The customer list starts again without its search text.
    loadClients(QString());
    return true;
}

bool AppDataState::deleteVehicleIfNoQuotes(const QString &id)
{
    return db().deleteVehicleIfNoQuotes(id);
}

void AppDataState::addSparePart(const SparePart &part)
{
    db().insertSparePartRow(part.toMap());
    loadSpareParts(m_spareParts.list.search);
}

void AppDataState::updateSparePart(const SparePart &part)
{
    db().updateSparePartRow(part.toMap());
    loadSpareParts(m_spareParts.list.search);
}

void AppDataState::removeSparePart(const QString &id)
{
    db().deleteSparePartRow(id);
    loadSpareParts(m_spareParts.list.search);
}

void AppDataState::addPurchaseInvoice(const PurchaseInvoice &invoice)
{
    db().insertPurchaseInvoiceRow(invoice.toMap());
    loadPurchaseInvoices(m_purchaseInvoices.list.search);
    // The figures keep the month currently selected.
    loadDashboardTotals(m_selectedYear, std::nullopt, true);
}

void AppDataState::applyPurchaseInvoicePayment(const PurchaseInvoice &invoice, double amount)
{
    PurchaseInvoice paid = invoice;
    // The amount is added to the paid amount of the invoice as the caller passed it, not to a
    // value read again from the database.
    paid.paidAmount = invoice.paidAmount + amount;
    db().updatePurchaseInvoiceRow(paid.toMap());
    loadPurchaseInvoices(m_purchaseInvoices.list.search);
    // With keepMonth left false, this call clears the selected month, so the figures show the
    // whole year.
    loadDashboardTotals(m_selectedYear);
}

void AppDataState::addSalaryRecord(const SalaryRecord &record)
{
    db().insertSalaryRecordRow(record.toMap());
    loadSalaryRecords(m_salaryRecords.list.search);
    loadDashboardTotals(m_selectedYear, std::nullopt, true);
}

void AppDataState::addEmployeeSalaryRecord(const SalaryRecord &record)
{
    db().insertSalaryRecordRow(record.toMap());
    loadDashboardTotals(m_selectedYear, std::nullopt, true);
    emit changed();
}

void AppDataState::removeSalaryRecord(const QString &id)
{
    db().deleteSalaryRecordRow(id);
    loadSalaryRecords(m_salaryRecords.list.search);
    loadDashboardTotals(m_selectedYear, std::nullopt, true);
}

void AppDataState::storeEmployee(const Employee &employee, bool isNew)
{
    if (isNew)
        db().insertEmployeeRow(employee.toMap());
    else
        db().updateEmployeeRow(employee.toMap());
    m_employees = toRecords<Employee>(db().queryEmployees());
    emit changed();
}

void AppDataState::addOtherExpense(const QString &description, const QDateTime &date, double amount, const QString &id)
{
    // The date is stored as local ISO text through toIsoText, the form used by the date columns.
    db().insertOtherExpenseRow(ColumnMap {
        {QStringLiteral("id"), id.isEmpty() ? newUuid() : id},
        {QStringLiteral("date"), toIsoText(date)},
        {QStringLiteral("description"), description},
        {QStringLiteral("amount"), amount},
    });
    loadDashboardTotals(m_selectedYear, std::nullopt, true);
}

void AppDataState::reloadAfterQuoteChange(const QString &vehicleId, bool vehicleFirst)
{
    // The history of the vehicle is where the change was made: it reloads at once (a lookup by index).
    if (vehicleFirst)
        loadVehicleQuotes(vehicleId);
    // With vehicleFirst false, the job lists and figures reload before the vehicle's quotes;
    // removeQuote passes true.
    reloadOrMarkStale(DataView::JobsInProgress | DataView::CompletedJobs);
    if (!vehicleFirst)
        loadVehicleQuotes(vehicleId);
    // The figures of the whole year: the balance page shows the year after a payment or a delivery.
    m_selectedMonth.reset();
    reloadOrMarkStale(DataView::Figures);
}

void AppDataState::reloadOrMarkStale(DataViews views)
{
    // Suppose `views` is JobsInProgress and Figures, and only the figures are on screen. Then the
    // jobs are flagged stale and the figures reload now.
    const DataViews shown = shownViews() & views;
    const DataViews hidden = views & ~shown;
    if (hidden) {
        m_stale |= hidden;
        // The signal is emitted for the new stale flags alone, because nothing may reload below.
        emit changed();
    }
    if (shown & DataView::JobsInProgress)
        loadJobsInProgress(QString());
    if (shown & DataView::CompletedJobs)
        reloadCompletedJobs();
    if (shown & DataView::Figures)
        loadDashboardTotals(m_selectedYear, m_selectedMonth, true);
}

DataViews AppDataState::shownViews() const
{
    DataViews shown;
    if (m_shownJobs > 0)
        shown |= DataView::JobsInProgress;
    if (m_shownCompleted > 0)
        shown |= DataView::CompletedJobs;
    if (m_shownFigures > 0)
        shown |= DataView::Figures;
    return shown;
}

void AppDataState::showing(DataViews views)
{
    m_shownJobs += views.testFlag(DataView::JobsInProgress) ? 1 : 0;
    m_shownCompleted += views.testFlag(DataView::CompletedJobs) ? 1 : 0;
    m_shownFigures += views.testFlag(DataView::Figures) ? 1 : 0;
    // A part that went stale while it was hidden loads as soon as a screen shows it.
    ensureFresh(views);
}

void AppDataState::notShowing(DataViews views)
{
    // An unmatched notShowing leaves the count at zero rather than below it, so the next showing
    // still marks the part as shown.
    const auto down = [](int &count) { count = std::max(0, count - 1); };
    if (views.testFlag(DataView::JobsInProgress))
        down(m_shownJobs);
    if (views.testFlag(DataView::CompletedJobs))
        down(m_shownCompleted);
    if (views.testFlag(DataView::Figures))
        down(m_shownFigures);
}

void AppDataState::ensureFresh(DataViews views)
{
    // The due set is taken before loading because each load clears its own flag. On a failure,
    // every part in it is flagged again, including the parts that loaded before the failure.
    const DataViews due = m_stale & views;
    try {
        if (due & DataView::JobsInProgress)
            loadJobsInProgress(QString());
        if (due & DataView::CompletedJobs)
            reloadCompletedJobs();
        if (due & DataView::Figures)
            loadDashboardTotals(m_selectedYear, m_selectedMonth, true);
    } catch (...) {
        // What failed to load is still to be loaded at the next chance.
        m_stale |= due;
        throw;
    }
}

void AppDataState::applyQuotePayment(const Quote &quote, const QString &paymentMethod, double amount)
{
    // The payment is added to the paid amount held by the caller's copy, and the payment method is
    // replaced by the one given.
    Quote paid = quote;
    paid.paidAmount = quote.paidAmount + amount;
    paid.paymentMethod = paymentMethod;
    db().updateQuoteRow(paid.toMap());
    reloadAfterQuoteChange(quote.vehicleId, false);
}

void AppDataState::markQuoteDelivered(const Quote &quote, const QString &paymentMethod, double paidAmount)
{
    const QDateTime now = Clock::now();
    // The delivered quote is built field by field; any field not set here keeps the value of a
    // default-constructed Quote.
    Quote delivered;
    delivered.id = quote.id;
    delivered.vehicleId = quote.vehicleId;
    delivered.date = quote.date;
    delivered.total = quote.total;
    delivered.notes = quote.notes;
    delivered.status = QStringLiteral("Completato");
    delivered.isInvoice = true;
    // A quote that never had a number gets one from the clock: the last five digits of the milliseconds since the
    // epoch, stepped on to the next number that no other quote holds. The number is chosen and stored in one
    // transaction, so two deliveries cannot take the same one.
    const bool hasNumber = quote.invoiceNumber && !quote.invoiceNumber->isEmpty();
    if (hasNumber)
        delivered.invoiceNumber = *quote.invoiceNumber;
    delivered.paidAmount = paidAmount;
    delivered.paymentMethod = paymentMethod;
    delivered.deliveryDate = toIsoText(now);
    db().database().transaction([&] {
        if (!hasNumber)
            delivered.invoiceNumber = db().firstFreeInvoiceNumber(int(now.toMSecsSinceEpoch() % 100000), quote.id);
        db().updateQuoteRow(delivered.toMap());
    });
    reloadAfterQuoteChange(quote.vehicleId, false);
}

void AppDataState::removeQuote(const QString &quoteId, const QString &vehicleId)
{
    db().deleteQuoteRow(quoteId);
    reloadAfterQuoteChange(vehicleId, true);
}
