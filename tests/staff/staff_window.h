#pragma once

#include "app_button.h"
#include "app_text.h"
#include "choice_box.h"
#include "clock.h"
#include "salary_period_chip.h"
#include "salary_period_filter_dialog.h"
#include "shop_window.h"

#include <QDate>

// The shop window of the registry tests with employees and salary payments written straight into the database,
// and the clock held at a fixed day.
struct StaffWindow : ShopWindow
{
    explicit StaffWindow(const QString &role = QStringLiteral("admin"), QSize size = QSize(1280, 720))
        : ShopWindow(role, size)
    {
        Clock::setSource([] { return QDateTime(QDate(2025, 3, 15), QTime(10, 0)); });
    }
    ~StaffWindow() { Clock::setSource({}); }

    Employee addEmployee(
        const QString &name, double baseSalary = 1500.0, const QString &role = QStringLiteral("Meccanico"))
    {
        Employee e {newUuid(), name, role, QString(), baseSalary};
        db().insertEmployeeRow(e.toMap());
        return e;
    }
    SalaryRecord addSalary(
        const Employee &employee, const QString &monthYear, double amount = 1500.0, double hours = 160.0)
    {
        return addSalary(employee.id, monthYear, amount, hours);
    }
    SalaryRecord addSalary(
        const QString &employeeId, const QString &monthYear, double amount = 1500.0, double hours = 160.0)
    {
        SalaryRecord r {
            newUuid(), employeeId, monthYear, amount, amount, QString(), hours, QStringLiteral("01/03/2025")};
        db().insertSalaryRecordRow(r.toMap());
        return r;
    }
    // Picks the period in the dialog of the page's chip and applies it (month 0: the whole year).
    template<class Page> void applyPeriod(Page *page, int year, int month)
    {
        QTest::mouseClick(page->periodChip(), Qt::LeftButton);
        auto *dialog = openDialog<SalaryPeriodFilterDialog>();
        QVERIFY(dialog);
        dialog->yearChoice()->setCurrentIndex(dialog->yearChoice()->findData(year));
        dialog->monthChoice()->setCurrentIndex(dialog->monthChoice()->findData(month));
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }
    // The titles of the payment rows a salary page shows, top to bottom.
    template<class Page> static QStringList rowTitles(Page *page)
    {
        QStringList titles;
        for (auto *row : page->rows())
            titles << row->titleView()->text();
        return titles;
    }
    int salaryCount() { return db().database().scalar("SELECT COUNT(*) FROM salary_records").toInt(); }
    QList<SalaryRecord> storedSalaries()
    {
        QList<SalaryRecord> records;
        for (const ColumnMap &row : db().database().rawQuery("SELECT * FROM salary_records ORDER BY rowid"))
            records.append(SalaryRecord::fromMap(row));
        return records;
    }
};
