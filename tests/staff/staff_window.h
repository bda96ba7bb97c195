#pragma once

#include "clock.h"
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
    int salaryCount() { return db().database().scalar("SELECT COUNT(*) FROM salary_records").toInt(); }
    QList<SalaryRecord> storedSalaries()
    {
        QList<SalaryRecord> records;
        for (const ColumnMap &row : db().database().rawQuery("SELECT * FROM salary_records ORDER BY rowid"))
            records.append(SalaryRecord::fromMap(row));
        return records;
    }
};
