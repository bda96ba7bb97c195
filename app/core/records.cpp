/*
 * Database rows (ColumnMap) become record structs, and most records can also be turned back into
 * rows. Each fromMap builds a Fields reader that applies one rule per column and throws
 * ConversionError, naming record and column, when a value is missing, NULL where that is not
 * allowed, or of the wrong type. Optional texts read NULL either as empty or as none. Numbers are
 * read as any number, as REAL only, or as a whole number. toMap writes flags as 1 or 0 and absent
 * optionals as default QVariants.
 */
#include "records.h"

#include "clock.h"

#include <QMetaType>

#include <cmath>
#include <limits>

// The message is converted to UTF-8 for std::runtime_error, so what() returns it.
ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

// Signed and unsigned 32- and 64-bit integers count; Bool, Char and every other type do not.
bool isInteger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Float counts as well as Double, so a single-precision value is also taken as real.
bool isReal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isNumber(const QVariant &v)
{
    return isInteger(v) || isReal(v);
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// Used in messages such as "text expected, got qlonglong".
QString typeName(const QVariant &v)
{
    return QString::fromLatin1(v.typeName());
}

// The inverse of textOrNone: none becomes a default QVariant, which holds no value.
QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// Reads the columns of one row for one record type. Each method is one conversion rule and
// names the record and the column when the row breaks it.
class Fields
{
public:
    // Only a reference to the map is kept, so a Fields must not outlive the row it reads; `record`
    // serves only in messages.
    Fields(const ColumnMap &m, const char *record)
        : m_map(m)
        , m_record(record)
    {
    }

    QString requiredText(const QString &column) const
    {
        // A present, non-NULL value that is not a QString fails, so a number in a text column is
        // refused rather than converted.
        const QVariant v = present(column, "text");
        if (!isText(v))
            fail(column, QStringLiteral("text expected, got %1").arg(typeName(v)));
        return v.toString();
    }

    QString textOrEmpty(const QString &column) const
    {
        // Unlike requiredText, any type is accepted and converted with toString: an integer 42
        // becomes "42".
        return m_map.isNull(column) ? QStringLiteral("") : m_map.value(column).toString();
    }

    std::optional<QString> textOrNone(const QString &column) const
    {
        // NULL gives none, kept apart from an empty text; other types are converted with toString.
        if (m_map.isNull(column))
            return std::nullopt;
        return m_map.value(column).toString();
    }

    // Any numeric type, whole or not.
    double requiredNumber(const QString &column) const
    {
        // Whole and real values both pass and are widened to double: an integer 3 gives 3.0.
        const QVariant v = present(column, "number");
        if (!isNumber(v))
            fail(column, QStringLiteral("number expected, got %1").arg(typeName(v)));
        return v.toDouble();
    }

    double numberOrZero(const QString &column) const
    {
        // Only NULL becomes zero; a text or another non-number still fails through requiredNumber.
        if (m_map.isNull(column))
            return 0.0;
        return requiredNumber(column);
    }

    // Only a value stored as REAL; a whole-number type is refused.
    double requiredReal(const QString &column) const
    {
        // This is stricter than requiredNumber: an INTEGER 5 in the column fails with "real number
        // expected".
        const QVariant v = present(column, "real number");
        if (!isReal(v))
            fail(column, QStringLiteral("real number expected, got %1").arg(typeName(v)));
        return v.toDouble();
    }

    double realOrZero(const QString &column) const
    {
        // NULL is zero, but a whole number that is present still fails, unlike in numberOrZero.
        if (m_map.isNull(column))
            return 0.0;
        return requiredReal(column);
    }

    qint64 requiredWholeNumber(const QString &column) const
    {
        // Any of the four integer types passes; a real such as 3.0 is refused.
        const QVariant v = present(column, "whole number");
        if (!isInteger(v))
            fail(column, QStringLiteral("whole number expected, got %1").arg(typeName(v)));
        return v.toLongLong();
    }

    std::optional<qint64> wholeNumberOrNone(const QString &column) const
    {
        // A non-NULL value must still be an integer.
        if (m_map.isNull(column))
            return std::nullopt;
        return requiredWholeNumber(column);
    }

    // Any number with its fraction dropped (3.7 -> 3, -3.7 -> -3).
    qint64 truncatedOrZero(const QString &column) const
    {
        if (m_map.isNull(column))
            return 0;
        const QVariant v = m_map.value(column);
        // Integers pass through unchanged; only reals are truncated.
        if (isInteger(v))
            return v.toLongLong();
        if (!isReal(v))
            fail(column, QStringLiteral("number expected, got %1").arg(typeName(v)));
        const double d = std::trunc(v.toDouble());
        // Infinities and NaN fail. INT64_MAX converts to exactly 2^63 as a double, so the upper
        // test is `>=`. The lower bound −2^63 is exact and passes.
        if (!std::isfinite(d) || d < double(std::numeric_limits<qint64>::min())
            || d >= double(std::numeric_limits<qint64>::max()))
            fail(column, QStringLiteral("number out of range"));
        return qint64(d);
    }

    // A flag stored as INTEGER: true only for a whole number equal to 1 (or a bool true).
    // NULL, other numbers, reals and texts are false.
    bool oneIsTrue(const QString &column) const
    {
        // This never calls fail: anything other than an integer 1 or a bool true gives false.
        const QVariant v = m_map.value(column);
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        return isInteger(v) && v.toLongLong() == 1;
    }

    // ISO-8601 text, with or without milliseconds.
    QDateTime requiredDateTime(const QString &column) const
    {
        const QString text = requiredText(column);
        // Two Qt ISO formats are tried in turn; the read fails only when neither gives a valid
        // QDateTime, and the message quotes the text.
        QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid())
            fail(column, QStringLiteral("invalid date-time \"%1\"").arg(text));
        return dt;
    }

private:
    // The value of a column that must be there and must not be NULL.
    QVariant present(const QString &column, const char *what) const
    {
        // Missing and NULL are reported apart, so "Client.phone: required text is NULL" tells a
        // NULL value from a column the query lacks.
        if (!m_map.contains(column))
            fail(column, QStringLiteral("required %1 missing").arg(QLatin1String(what)));
        if (m_map.isNull(column))
            fail(column, QStringLiteral("required %1 is NULL").arg(QLatin1String(what)));
        return m_map.value(column);
    }

    [[noreturn]] void fail(const QString &column, const QString &problem) const
    {
        // The message has the form "Record.column: problem", for example "Quote.total: number
        // expected, got QString".
        throw ConversionError(QStringLiteral("%1.%2: %3").arg(QLatin1String(m_record), column, problem));
    }

    const ColumnMap &m_map;
    const char *m_record;
};

} // namespace

// Client

Client Client::fromMap(const ColumnMap &m)
{
    // id, name and phone must be non-NULL text. The other three read NULL as an empty text, so
    // toMap then hands back an empty text where the row had NULL.
    const Fields f(m, "Client");
    return Client {
        .id = f.requiredText("id"),
        .name = f.requiredText("name"),
        .phone = f.requiredText("phone"),
        .email = f.textOrEmpty("email"),
        .address = f.textOrEmpty("address"),
        .taxCode = f.textOrEmpty("taxCode"),
    };
}

ColumnMap Client::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"name", name},
        {"phone", phone},
        {"email", email},
        {"address", address},
        {"taxCode", taxCode},
    };
}

// Vehicle

Vehicle Vehicle::fromMap(const ColumnMap &m)
{
    const Fields f(m, "Vehicle");
    // year is required text, so a year stored as INTEGER fails the read.
    return Vehicle {
        .id = f.requiredText("id"),
        .clientId = f.requiredText("clientId"),
        .plate = f.requiredText("plate"),
        .brand = f.requiredText("brand"),
        .model = f.requiredText("model"),
        .year = f.requiredText("year"),
        .vin = f.textOrEmpty("vin"),
    };
}

ColumnMap Vehicle::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"clientId", clientId},
        {"plate", plate},
        {"brand", brand},
        {"model", model},
        {"year", year},
        {"vin", vin},
    };
}

// Quote

Quote Quote::fromMap(const ColumnMap &m)
{
    // total takes any number but must be present, and a NULL paidAmount reads as 0. isInvoice is
    // true only for an integer 1. The three optional texts keep NULL apart from empty.
    const Fields f(m, "Quote");
    return Quote {
        .id = f.requiredText("id"),
        .vehicleId = f.requiredText("vehicleId"),
        .date = f.requiredText("date"),
        .status = f.requiredText("status"),
        .total = f.requiredNumber("total"),
        .notes = f.textOrEmpty("notes"),
        .paidAmount = f.numberOrZero("paidAmount"),
        .isInvoice = f.oneIsTrue("isInvoice"),
        .invoiceNumber = f.textOrNone("invoiceNumber"),
        .paymentMethod = f.textOrNone("paymentMethod"),
        .deliveryDate = f.textOrNone("deliveryDate"),
    };
}

ColumnMap Quote::toMap() const
{
    // isInvoice goes back as 1 or 0, so a stored 2, read as false, is written as 0.
    return ColumnMap {
        {"id", id},
        {"vehicleId", vehicleId},
        {"date", date},
        {"status", status},
        {"total", total},
        {"notes", notes},
        {"paidAmount", paidAmount},
        {"isInvoice", isInvoice ? 1 : 0},
        {"invoiceNumber", textOrNull(invoiceNumber)},
        {"paymentMethod", textOrNull(paymentMethod)},
        {"deliveryDate", textOrNull(deliveryDate)},
    };
}

// QuoteItem

QuoteItem QuoteItem::fromMap(const ColumnMap &m)
{
    // sparePartId is the only optional column; quantity and unitPrice accept whole or real
    // numbers.
    const Fields f(m, "QuoteItem");
    return QuoteItem {
        .id = f.requiredText("id"),
        .quoteId = f.requiredText("quoteId"),
        .sparePartId = f.textOrNone("sparePartId"),
        .description = f.requiredText("description"),
        .quantity = f.requiredNumber("quantity"),
        .unitPrice = f.requiredNumber("unitPrice"),
    };
}

// SparePart

SparePart SparePart::fromMap(const ColumnMap &m)
{
    // quantity drops its fraction, so 2.9 gives 2; NULL prices and a NULL quantity read as zero.
    const Fields f(m, "SparePart");
    return SparePart {
        .id = f.requiredText("id"),
        .name = f.requiredText("name"),
        .code = f.textOrEmpty("code"),
        .brand = f.textOrEmpty("brand"),
        .priceBuy = f.numberOrZero("priceBuy"),
        .priceSell = f.numberOrZero("priceSell"),
        .quantity = f.truncatedOrZero("quantity"),
    };
}

ColumnMap SparePart::toMap() const
{
    // qlonglong keeps quantity a 64-bit integer, which truncatedOrZero reads back unchanged.
    return ColumnMap {
        {"id", id},
        {"name", name},
        {"code", code},
        {"brand", brand},
        {"priceBuy", priceBuy},
        {"priceSell", priceSell},
        {"quantity", qlonglong(quantity)},
    };
}

// StandardJob

StandardJob StandardJob::fromMap(const ColumnMap &m)
{
    const Fields f(m, "StandardJob");
    return StandardJob {
        .id = f.requiredText("id"),
        .name = f.requiredText("name"),
    };
}

ColumnMap StandardJob::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"name", name},
    };
}

// StandardJobItem

StandardJobItem StandardJobItem::fromMap(const ColumnMap &m)
{
    const Fields f(m, "StandardJobItem");
    // price and quantity must be stored as REAL: an integer price of 10 fails here, while
    // QuoteItem would accept it.
    return StandardJobItem {
        .id = f.requiredText("id"),
        .jobId = f.requiredText("jobId"),
        .name = f.requiredText("name"),
        .price = f.requiredReal("price"),
        .quantity = f.requiredReal("quantity"),
    };
}

ColumnMap StandardJobItem::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"jobId", jobId},
        {"name", name},
        {"price", price},
        {"quantity", quantity},
    };
}

// Supplier

Supplier Supplier::fromMap(const ColumnMap &m)
{
    const Fields f(m, "Supplier");
    // Only id and name are required.
    return Supplier {
        .id = f.requiredText("id"),
        .name = f.requiredText("name"),
        .phone = f.textOrEmpty("phone"),
        .contactPerson = f.textOrEmpty("contactPerson"),
        .email = f.textOrEmpty("email"),
    };
}

ColumnMap Supplier::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"name", name},
        {"phone", phone},
        {"contactPerson", contactPerson},
        {"email", email},
    };
}

// PurchaseInvoice

PurchaseInvoice PurchaseInvoice::fromMap(const ColumnMap &m)
{
    const Fields f(m, "PurchaseInvoice");
    // totalAmount must be present and REAL; a NULL paidAmount is 0, but an integer paidAmount
    // still fails.
    return PurchaseInvoice {
        .id = f.requiredText("id"),
        .supplierId = f.requiredText("supplierId"),
        .invoiceNumber = f.requiredText("invoiceNumber"),
        .date = f.requiredText("date"),
        .dueDate = f.requiredText("dueDate"),
        .totalAmount = f.requiredReal("totalAmount"),
        .paidAmount = f.realOrZero("paidAmount"),
        .notes = f.textOrEmpty("notes"),
    };
}

ColumnMap PurchaseInvoice::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"supplierId", supplierId},
        {"invoiceNumber", invoiceNumber},
        {"date", date},
        {"dueDate", dueDate},
        {"totalAmount", totalAmount},
        {"paidAmount", paidAmount},
        {"notes", notes},
    };
}

// Employee

Employee Employee::fromMap(const ColumnMap &m)
{
    const Fields f(m, "Employee");
    // A NULL baseSalary reads as 0.0; a NULL role or phone reads as empty.
    return Employee {
        .id = f.requiredText("id"),
        .name = f.requiredText("name"),
        .role = f.textOrEmpty("role"),
        .phone = f.textOrEmpty("phone"),
        .baseSalary = f.realOrZero("baseSalary"),
    };
}

ColumnMap Employee::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"name", name},
        {"role", role},
        {"phone", phone},
        {"baseSalary", baseSalary},
    };
}

// SalaryRecord

SalaryRecord SalaryRecord::fromMap(const ColumnMap &m)
{
    const Fields f(m, "SalaryRecord");
    // monthYear is required, while a NULL dueDate reads as an empty text.
    return SalaryRecord {
        .id = f.requiredText("id"),
        .employeeId = f.requiredText("employeeId"),
        .monthYear = f.requiredText("monthYear"),
        .totalAmount = f.requiredReal("totalAmount"),
        .paidAmount = f.realOrZero("paidAmount"),
        .notes = f.textOrEmpty("notes"),
        .workedHours = f.realOrZero("workedHours"),
        .dueDate = f.textOrEmpty("dueDate"),
    };
}

ColumnMap SalaryRecord::toMap() const
{
    return ColumnMap {
        {"id", id},
        {"employeeId", employeeId},
        {"monthYear", monthYear},
        {"totalAmount", totalAmount},
        {"paidAmount", paidAmount},
        {"notes", notes},
        {"workedHours", workedHours},
        {"dueDate", dueDate},
    };
}

// ShopSettings

ShopSettings ShopSettings::initial()
{
    // The values for a new shop: row id 1, a VAT rate of 22.0, login required and every text
    // empty.
    return ShopSettings {
        .id = 1,
        .shopName = QStringLiteral(""),
        .address = QStringLiteral(""),
        .phone = QStringLiteral(""),
        .email = QStringLiteral(""),
        .vatRate = 22.0,
        .taxCode = QStringLiteral(""),
        .requireLogin = true,
        .logoPath = QStringLiteral(""),
    };
}

ShopSettings ShopSettings::fromMap(const ColumnMap &m)
{
    const Fields f(m, "ShopSettings");
    const qint64 id = f.requiredWholeNumber("id");
    // id is read as qint64 and then narrowed to int; a value outside the int range, such as 2^31,
    // throws instead of wrapping.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        throw ConversionError(QStringLiteral("ShopSettings.id: whole number out of range"));
    // Unlike in Client, shopName, address, phone and email are all required, so a NULL in any of
    // them refuses the row.
    return ShopSettings {
        .id = int(id),
        .shopName = f.requiredText("shopName"),
        .address = f.requiredText("address"),
        .phone = f.requiredText("phone"),
        .email = f.requiredText("email"),
        .vatRate = f.requiredReal("vatRate"),
        .taxCode = f.textOrEmpty("taxCode"),
        .requireLogin = f.oneIsTrue("requireLogin"),
        .logoPath = f.textOrEmpty("logoPath"),
    };
}

ColumnMap ShopSettings::toMap() const
{
    // requireLogin is written as 1 or 0, the only forms oneIsTrue reads as intended.
    return ColumnMap {
        {"id", id},
        {"shopName", shopName},
        {"address", address},
        {"phone", phone},
        {"email", email},
        {"vatRate", vatRate},
        {"taxCode", taxCode},
        {"requireLogin", requireLogin ? 1 : 0},
        {"logoPath", logoPath},
    };
}

// Appointment

Appointment Appointment::fromMap(const ColumnMap &m)
{
    const Fields f(m, "Appointment");
    // id may be NULL, giving none; date_time must be ISO text that Qt can parse, and both text
    // columns are required.
    return Appointment {
        .id = f.wholeNumberOrNone("id"),
        .dateTime = f.requiredDateTime("date_time"),
        .text = f.requiredText("text"),
        .timeRemainder = f.requiredText("time_remainder"),
    };
}

ColumnMap Appointment::toMap() const
{
    // A missing id is written as a default QVariant.
    return ColumnMap {
        {"id", id ? QVariant(qlonglong(*id)) : QVariant()},
        {"date_time", toIsoText(dateTime)},
        {"text", text},
        {"time_remainder", timeRemainder},
    };
}
