#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class AppButton;
class AppText;
class DeleteSalaryRecordDialog;
class EmployeeSalaryHeader;
class EmployeeSalaryRow;
class RegisterSalaryPaymentDialog;
class SalaryPeriodChip;
class QStackedWidget;
class QVBoxLayout;

// One employee's salary sheet, titled with the name: the payments of the
// selected year or month read whole from the database (newest first) with their
// total, the period chip, "Registra Pagamento" and, for administrators, the
// delete of a payment. It opens on the whole current year and reads the list
// when it is made, after each payment, each delete and each change of the
// period.
class EmployeeSalaryScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit EmployeeSalaryScreen(const Employee &employee, QWidget *parent = nullptr);

    const Employee &employee() const { return m_employee; }
    const QList<SalaryRecord> &records() const { return m_records; }
    bool isLoading() const { return m_isLoading; }
    int selectedYear() const { return m_selectedYear; }
    std::optional<int> selectedMonth() const { return m_selectedMonth; }
    double totalPaid() const { return m_totalPaid; }

    EmployeeSalaryHeader *header() const { return m_header; }
    SalaryPeriodChip *periodChip() const { return m_chip; }
    QList<EmployeeSalaryRow *> rows() const { return m_rows; }
    // True while the page shows "Nessun stipendio erogato nel periodo." instead
    // of rows.
    bool isShowingEmptyView() const;
    AppText *emptyText() const { return m_emptyText; }
    AppButton *registerButton() const { return m_register; }

    // Reads the employee's payments of the selected period. A failed read is
    // logged and keeps the payments and total shown; it gives false.
    bool loadEmployeeSalaryRecords();
    void setPeriod(int year, std::optional<int> month);
    RegisterSalaryPaymentDialog *openRegisterSalaryPaymentDialog();
    DeleteSalaryRecordDialog *confirmDeleteSalaryRecord(const SalaryRecord &record);

private:
    void deleteSalaryRecord(const SalaryRecord &record, DeleteSalaryRecordDialog *confirmation);
    void rebuild();

    Employee m_employee;
    QList<SalaryRecord> m_records;
    bool m_isLoading = true;
    int m_selectedYear;
    std::optional<int> m_selectedMonth;
    double m_totalPaid = 0.0;

    EmployeeSalaryHeader *m_header = nullptr;
    SalaryPeriodChip *m_chip = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_progressView = nullptr;
    QWidget *m_emptyView = nullptr;
    AppText *m_emptyText = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<EmployeeSalaryRow *> m_rows;
    AppButton *m_register = nullptr;
};
