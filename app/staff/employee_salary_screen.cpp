/*
 * Builds one employee's salary sheet and keeps it in step with the database. Every read goes
 * through loadEmployeeSalaryRecords. It switches to the progress page through rebuild and queries
 * the selected year and month. On success it replaces the records and their total, then rebuilds
 * the rows. setPeriod moves the period and the chip first and restores both when the read fails.
 * The register and delete dialogs both end in that same reload, the register one through a
 * callback guarded against a destroyed page.
 */
#include "employee_salary_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "delete_salary_record_dialog.h"
#include "employee_salary_header.h"
#include "employee_salary_row.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "paged_list_view.h"
#include "register_salary_payment_dialog.h"
#include "salary_helpers.h"
#include "salary_period_chip.h"
#include "session_state.h"
#include "staff_view_helpers.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// No month is set, so std::nullopt selects the whole year of the clock's current date.
EmployeeSalaryScreen::EmployeeSalaryScreen(const Employee &employee, QWidget *parent)
    : Scaffold(employee.name, parent)
    , m_employee(employee)
    , m_selectedYear(Clock::now().date().year())
{
    setObjectName(QStringLiteral("employeeSalaryScreen"));
    setLeading(Leading::Back);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new EmployeeSalaryHeader(body);
    layout->addWidget(m_header);
    m_chip = new SalaryPeriodChip(m_selectedYear, m_selectedMonth, body);
    connect(m_chip, &SalaryPeriodChip::periodApplied, this, &EmployeeSalaryScreen::setPeriod);
    layout->addWidget(m_chip, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    m_views = new QStackedWidget(body);
    m_progressView = makeProgressIndicator(m_views);
    // rebuild relies on this order of pages: progress is index 0, the empty page 1 and the card
    // list 2.
    m_views->addWidget(m_progressView);
    m_emptyView = makeEmptyListPage(QStringLiteral("Nessun stipendio erogato nel periodo."), &m_emptyText, m_views);
    m_views->addWidget(m_emptyView);
    m_views->addWidget(makeCardList(QStringLiteral("employeeSalaryList"), 0, &m_listLayout, m_views));
    layout->addWidget(m_views, 1);
    setBody(body);

    m_register = new AppButton(QStringLiteral("Registra Pagamento"), QStringLiteral("add_card"));
    m_register->setObjectName(QStringLiteral("registerSalaryPaymentButton"));
    connect(m_register, &QPushButton::clicked, this, [this] { openRegisterSalaryPaymentDialog(); });
    setFloatingButton(m_register);

    // The sheet opens on the whole current year, read when the page is made.
    loadEmployeeSalaryRecords();
}

bool EmployeeSalaryScreen::isShowingEmptyView() const
{
    return m_views->currentWidget() == m_emptyView;
}

bool EmployeeSalaryScreen::loadEmployeeSalaryRecords()
{
    m_isLoading = true;
    // With m_isLoading true, rebuild drops the rows and switches to the progress page before the
    // query runs; the header keeps the old figures.
    rebuild();
    const QString yearPart = QString::number(m_selectedYear);
    // With no month selected, the query gets an empty month string and the year as text, such as
    // "2025".
    const QString monthPart = m_selectedMonth ? SalaryHelpers::monthName(*m_selectedMonth) : QString();
    QList<SalaryRecord> records;
    // Rows are gathered in a local list, so a read that fails part way never leaves m_records half
    // filled.
    const bool loaded = runOrLogFailure(QStringLiteral("Errore nel caricamento degli stipendi: "), [&] {
        for (const ColumnMap &row :
            DatabaseHelper::instance().querySalaryRecordsOfEmployee(m_employee.id, monthPart, yearPart))
            records.append(SalaryRecord::fromMap(row));
    });
    // A failed read keeps the payments and the total shown until then.
    if (loaded) {
        m_records = records;
        // The total is summed afresh from the new records: payments of 1500.00 and 1620.50 give
        // 3120.50.
        m_totalPaid = 0.0;
        for (const SalaryRecord &record : std::as_const(m_records))
            m_totalPaid += record.totalAmount;
    }
    m_isLoading = false;
    rebuild();
    return loaded;
}

void EmployeeSalaryScreen::setPeriod(int year, std::optional<int> month)
{
    const int previousYear = m_selectedYear;
    const std::optional<int> previousMonth = m_selectedMonth;
    m_selectedYear = year;
    m_selectedMonth = month;
    // The chip is moved before the read, so it already names the period being loaded.
    m_chip->setPeriod(year, month);
    if (loadEmployeeSalaryRecords())
        return;
    // The payments shown are still those of the period before: the chip names that period, not one never read.
    m_selectedYear = previousYear;
    m_selectedMonth = previousMonth;
    m_chip->setPeriod(previousYear, previousMonth);
}

void EmployeeSalaryScreen::rebuild()
{
    m_header->setFigures(m_totalPaid, int(m_records.size()));
    dropCards(m_listLayout, m_rows);
    if (m_isLoading) {
        m_views->setCurrentWidget(m_progressView);
        return;
    }
    const SessionState *session = holder<SessionState>();
    // Without a session the rows get no delete button.
    const bool canDelete = session && session->isAdmin();
    for (const SalaryRecord &record : std::as_const(m_records)) {
        auto *row = new EmployeeSalaryRow(record, canDelete);
        // The record is captured by value, so each row's delete still names its own payment after
        // m_records is replaced.
        connect(row, &SalaryPaymentRow::deleteRequested, this, [this, record] { confirmDeleteSalaryRecord(record); });
        m_listLayout->insertWidget(int(m_rows.size()), row);
        m_rows.append(row);
    }
    m_views->setCurrentIndex(m_records.isEmpty() ? 1 : 2);
}

RegisterSalaryPaymentDialog *EmployeeSalaryScreen::openRegisterSalaryPaymentDialog()
{
    // The callback may run after the page is gone, so it reloads only through a QPointer that is
    // still set.
    const QPointer<EmployeeSalaryScreen> page(this);
    auto *dialog = new RegisterSalaryPaymentDialog(m_employee, this, [page] {
        if (page)
            page->loadEmployeeSalaryRecords();
    });
    // The dialog frees itself when closed; open() shows it window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

DeleteSalaryRecordDialog *EmployeeSalaryScreen::confirmDeleteSalaryRecord(const SalaryRecord &record)
{
    auto *confirmation
        = new DeleteSalaryRecordDialog(QStringLiteral("Sei sicuro di voler eliminare questo pagamento dallo storico? "
                                                      "L'operazione modificherà i totali del bilancio."),
            this);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is passed on so the delete can close it after the row is gone; a failed delete
    // leaves it open.
    connect(confirmation, &DeleteSalaryRecordDialog::confirmed, this,
        [this, record, confirmation] { deleteSalaryRecord(record, confirmation); });
    confirmation->open();
    return confirmation;
}

void EmployeeSalaryScreen::deleteSalaryRecord(const SalaryRecord &record, DeleteSalaryRecordDialog *confirmation)
{
    // The payment goes straight from the database: the figures of the balance and
    // the list of all salaries are read again only where they are shown next.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione dello stipendio: "),
            [&] { DatabaseHelper::instance().deleteSalaryRecordRow(record.id); }))
        return;
    // After the reload, the dialog is accepted only if the QPointer shows it still exists.
    const QPointer<DeleteSalaryRecordDialog> dialog(confirmation);
    loadEmployeeSalaryRecords();
    if (dialog)
        dialog->accept();
    showSuccessSnack(this, QStringLiteral("Registrazione eliminata."));
}
