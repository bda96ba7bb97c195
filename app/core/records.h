#pragma once

#include "column_map.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

// The record types the program works with, one per table, and their conversion from and to
// database rows. fromMap() reads a row as SQLite gives it (INTEGER as qlonglong, REAL as double,
// TEXT as QString, NULL as an invalid QVariant) and also accepts maps built in code.
// toMap() always writes every column, in table order, with NULL as an invalid QVariant.

// Thrown when a row cannot become a record; the message names record, column and problem,
// e.g. "Quote.total: required number missing".
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);
};

// Table "clients".
struct Client
{
    QString id;
    QString name;
    QString phone;
    QString email;
    QString address;
    QString taxCode;

    static Client fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const Client &) const = default;
};

// Table "vehicles". The year is kept as text, as entered.
struct Vehicle
{
    QString id;
    QString clientId;
    QString plate;
    QString brand;
    QString model;
    QString year;
    QString vin;

    static Vehicle fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const Vehicle &) const = default;
};

// Table "quotes". A quote turned into an invoice has isInvoice set and, usually, a number.
// Rows joined with client and vehicle columns convert too; the extra columns are ignored.
struct Quote
{
    QString id;
    QString vehicleId;
    QString date;
    QString status;
    double total = 0.0;
    QString notes;
    double paidAmount = 0.0;
    bool isInvoice = false;
    std::optional<QString> invoiceNumber;
    std::optional<QString> paymentMethod;
    std::optional<QString> deliveryDate;

    static Quote fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const Quote &) const = default;
};

// Table "quote_items". Only read here; items are written by the database layer itself.
struct QuoteItem
{
    QString id;
    QString quoteId;
    std::optional<QString> sparePartId;
    QString description;
    double quantity = 0.0;
    double unitPrice = 0.0;

    static QuoteItem fromMap(const ColumnMap &m);
    bool operator==(const QuoteItem &) const = default;
};

// Table "spare_parts". The stock quantity is a whole number; a fractional value is cut.
struct SparePart
{
    QString id;
    QString name;
    QString code;
    QString brand;
    double priceBuy = 0.0;
    double priceSell = 0.0;
    qint64 quantity = 0;

    static SparePart fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const SparePart &) const = default;
};

// Table "standard_jobs".
struct StandardJob
{
    QString id;
    QString name;

    static StandardJob fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const StandardJob &) const = default;
};

// Table "standard_job_items".
struct StandardJobItem
{
    QString id;
    QString jobId;
    QString name;
    double price = 0.0;
    double quantity = 0.0;

    static StandardJobItem fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const StandardJobItem &) const = default;
};

// Table "suppliers".
struct Supplier
{
    QString id;
    QString name;
    QString phone;
    QString contactPerson;
    QString email;

    static Supplier fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const Supplier &) const = default;
};

// Table "purchase_invoices".
struct PurchaseInvoice
{
    QString id;
    QString supplierId;
    QString invoiceNumber;
    QString date;
    QString dueDate;
    double totalAmount = 0.0;
    double paidAmount = 0.0;
    QString notes;

    static PurchaseInvoice fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const PurchaseInvoice &) const = default;
};

// Table "employees".
struct Employee
{
    QString id;
    QString name;
    QString role;
    QString phone;
    double baseSalary = 0.0;

    static Employee fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const Employee &) const = default;
};

// Table "salary_records".
struct SalaryRecord
{
    QString id;
    QString employeeId;
    QString monthYear;
    double totalAmount = 0.0;
    double paidAmount = 0.0;
    QString notes;
    double workedHours = 0.0;
    QString dueDate;

    static SalaryRecord fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const SalaryRecord &) const = default;
};

// Table "settings": the single row describing the shop.
struct ShopSettings
{
    int id = 1;
    QString shopName;
    QString address;
    QString phone;
    QString email;
    double vatRate = 22.0;
    QString taxCode;
    bool requireLogin = true;
    QString logoPath;

    // The settings a fresh shop starts from: row 1, empty texts, 22% VAT, login required.
    static ShopSettings initial();
    static ShopSettings fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const ShopSettings &) const = default;
};

// Table "appointment". A new appointment has no id until the database assigns one.
struct Appointment
{
    std::optional<qint64> id;
    QDateTime dateTime;
    QString text;
    QString timeRemainder;

    static Appointment fromMap(const ColumnMap &m);
    ColumnMap toMap() const;
    bool operator==(const Appointment &) const = default;
};
