/*
 * Helpers for supplier tests that write Supplier and PurchaseInvoice records straight into a
 * ShopWindow's test database, read invoices back with raw SQL, and drive an invoice date field
 * through its picker dialog. Each helper takes the ShopWindow so that it works on that window's
 * database and finds dialogs opened over that window. Records get fresh ids from newUuid, and the
 * returned struct matches the row as inserted.
 */
#pragma once

#include "database_helper.h"
#include "invoice_form_fields.h"
#include "records.h"
#include "shop_window.h"
#include "uuid.h"

#include <QCalendarWidget>
#include <QTest>

// Suppliers and their invoices stored straight into the test database.
inline Supplier addSupplier(ShopWindow &w, const QString &name, const QString &phone = QString(),
    const QString &contact = QString(), const QString &email = QString())
{
    Supplier s {newUuid(), name, phone, contact, email};
    w.db().insertSupplierRow(s.toMap());
    return s;
}

inline PurchaseInvoice addInvoice(ShopWindow &w, const Supplier &supplier, const QString &number, double total,
    double paid = 0.0, const QString &date = QStringLiteral("10/03/2026"),
    const QString &dueDate = QStringLiteral("09/04/2026"))
{
    PurchaseInvoice p;
    p.id = newUuid();
    p.supplierId = supplier.id;
    p.invoiceNumber = number;
    p.date = date;
    p.dueDate = dueDate;
    p.totalAmount = total;
    p.paidAmount = paid;
    w.db().insertPurchaseInvoiceRow(p.toMap());
    return p;
}

// Yields nullopt when no row has the id; otherwise the first row is turned into a PurchaseInvoice
// with fromMap, so callers see the stored values rather than the ones they inserted.
inline std::optional<PurchaseInvoice> storedInvoice(ShopWindow &w, const QString &id)
{
    const Rows rows = w.db().database().rawQuery(QStringLiteral("SELECT * FROM purchase_invoices WHERE id = ?"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return PurchaseInvoice::fromMap(rows.first());
}

inline Rows storedInvoices(ShopWindow &w)
{
    // Rows come back in rowid order, so tests can index them by the order the helpers added them.
    return w.db().database().rawQuery(QStringLiteral("SELECT * FROM purchase_invoices ORDER BY rowid"), {});
}

// Taps the date field, picks `date` in its calendar and presses "OK".
inline void pickDate(ShopWindow &w, InvoiceDateField *field, const QDate &date)
{
    // A QVERIFY failure here returns only from this helper, so the calling test keeps running
    // unless it checks for failure itself.
    QTest::mouseClick(field, Qt::LeftButton);
    DatePickerDialog *picker = w.openDialog<DatePickerDialog>();
    QVERIFY(picker);
    picker->calendar()->setSelectedDate(date);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    // The picker must be gone after OK; a still-open picker means the selection was not accepted.
    QVERIFY(!w.openDialog<DatePickerDialog>());
}
