/*
 * Checks how each stored record type converts between a column map and its struct: fromMap reads
 * rows shaped like SQLite results, toMap writes them back, and the tests pin which values are
 * accepted, defaulted or rejected with a ConversionError. validRow supplies one complete sample
 * row per record name, and ops supplies type-erased conversions for the same names, so data-driven
 * rows can pick a record by a string. Each test starts from a sample row, changes or removes one
 * column, and compares the result. The rule tests first confirm that the untouched row converts,
 * so any failure points at the altered column.
 */
#include "records.h"

#include <QHash>
#include <QTest>

#include <functional>

namespace {

// A default QVariant is invalid. The tests use it as the NULL a database column yields, and
// isNullValue recognises written NULLs the same way.
const QVariant Null;

// Rows shaped as SQLite gives them: INTEGER as qlonglong, REAL as double, TEXT as QString.
ColumnMap validRow(const QString &record)
{
    // Built once, on the first call. Each row holds every column its record writes, in the order
    // toMap writes them, and toMapKeyOrder depends on that order, so a new column must go in its
    // write position here too. Some values are not the type their name suggests: year is text, and
    // paidAmount is a real.
    static const QHash<QString, ColumnMap> rows {
        {"Client",
            {{"id", "c1"}, {"name", "Mario Rossi"}, {"phone", "333 1234567"}, {"email", "mario@rossi.it"},
                {"address", "Via Roma 1, Trento"}, {"taxCode", "RSSMRA70A01L378X"}}},
        {"Vehicle",
            {{"id", "v1"}, {"clientId", "c1"}, {"plate", "AB123CD"}, {"brand", "Fiat"}, {"model", "Panda"},
                {"year", "2015"}, {"vin", "ZFA31200000123456"}}},
        {"Quote",
            {{"id", "q1"}, {"vehicleId", "v1"}, {"date", "2025-03-14"}, {"status", "open"}, {"total", 150.5},
                {"notes", "tagliando"}, {"paidAmount", 50.0}, {"isInvoice", qlonglong(1)}, {"invoiceNumber", "12/2025"},
                {"paymentMethod", Null}, {"deliveryDate", "2025-03-20"}}},
        {"QuoteItem",
            {{"id", "i1"}, {"quoteId", "q1"}, {"sparePartId", Null}, {"description", "Manodopera"}, {"quantity", 1.5},
                {"unitPrice", 40.0}}},
        {"SparePart",
            {{"id", "p1"}, {"name", "Filtro olio"}, {"code", "FO-12"}, {"brand", "Bosch"}, {"priceBuy", 5.0},
                {"priceSell", 8.5}, {"quantity", qlonglong(4)}}},
        {"StandardJob", {{"id", "j1"}, {"name", "Tagliando"}}},
        {"StandardJobItem",
            {{"id", "ji1"}, {"jobId", "j1"}, {"name", "Olio motore"}, {"price", 12.0}, {"quantity", 4.0}}},
        {"Supplier",
            {{"id", "s1"}, {"name", "Ricambi Nord"}, {"phone", "0461 000000"}, {"contactPerson", "Luca"},
                {"email", "ordini@ricambinord.it"}}},
        {"PurchaseInvoice",
            {{"id", "pi1"}, {"supplierId", "s1"}, {"invoiceNumber", "F-77"}, {"date", "2025-03-01"},
                {"dueDate", "2025-03-31"}, {"totalAmount", 300.0}, {"paidAmount", 100.0}, {"notes", ""}}},
        {"Employee",
            {{"id", "e1"}, {"name", "Giulia Bianchi"}, {"role", "meccanico"}, {"phone", "340 7654321"},
                {"baseSalary", 1500.0}}},
        {"SalaryRecord",
            {{"id", "sr1"}, {"employeeId", "e1"}, {"monthYear", "2025-03"}, {"totalAmount", 1500.0},
                {"paidAmount", 0.0}, {"notes", ""}, {"workedHours", 160.0}, {"dueDate", "2025-04-10"}}},
        {"ShopSettings",
            {{"id", qlonglong(1)}, {"shopName", "Officina Ribolta"}, {"address", "Via Roma 2"},
                {"phone", "0461 111111"}, {"email", "info@ribolta.it"}, {"vatRate", 22.0}, {"taxCode", "01234567890"},
                {"requireLogin", qlonglong(1)}, {"logoPath", "/tmp/logo.png"}}},
        {"Appointment",
            {{"id", qlonglong(3)}, {"date_time", "2025-03-14T09:30:00.000"}, {"text", "Cambio gomme"},
                {"time_remainder", "1h"}}},
    };
    // An unknown name is a mistake in a test's data rows, caught here in debug builds.
    // QHash::value returns a copy, so callers may edit the row freely.
    Q_ASSERT(rows.contains(record));
    return rows.value(record);
}

// Conversions for one record, reachable through its name string so data rows need no template
// parameter.
struct Ops
{
    // Runs fromMap only to see whether it throws; the converted record is discarded.
    std::function<void(const ColumnMap &)> read;
    // fromMap then toMap; empty for records that are never written.
    std::function<ColumnMap(const ColumnMap &)> rewrite;
    // Whether fromMap(toMap(r)) == r for the record read from the row.
    std::function<bool(const ColumnMap &)> stable;
};

// Wraps R's static fromMap and its member toMap. R also needs operator== for the stable check.
template<typename R> Ops opsFor()
{
    return Ops {
        [](const ColumnMap &m) { (void)R::fromMap(m); },
        [](const ColumnMap &m) { return R::fromMap(m).toMap(); },
        [](const ColumnMap &m) {
            const R r = R::fromMap(m);
            // Compares a record after one more write and read with the first read, so a field that
            // toMap writes in a form fromMap reads differently shows up as inequality.
            return R::fromMap(r.toMap()) == r;
        },
    };
}

const Ops &ops(const QString &record)
{
    // QuoteItem gets only read. Its rewrite and stable are empty std::function objects, which
    // throw std::bad_function_call if called, so QuoteItem has no row in toMapKeyOrder_data, which
    // rewriteIsStable also uses.
    static const QHash<QString, Ops> all {
        {"Client", opsFor<Client>()},
        {"Vehicle", opsFor<Vehicle>()},
        {"Quote", opsFor<Quote>()},
        {"QuoteItem", Ops {[](const ColumnMap &m) { (void)QuoteItem::fromMap(m); }, {}, {}}},
        {"SparePart", opsFor<SparePart>()},
        {"StandardJob", opsFor<StandardJob>()},
        {"StandardJobItem", opsFor<StandardJobItem>()},
        {"Supplier", opsFor<Supplier>()},
        {"PurchaseInvoice", opsFor<PurchaseInvoice>()},
        {"Employee", opsFor<Employee>()},
        {"SalaryRecord", opsFor<SalaryRecord>()},
        {"ShopSettings", opsFor<ShopSettings>()},
        {"Appointment", opsFor<Appointment>()},
    };
    Q_ASSERT(all.contains(record));
    // Returns a reference into the static hash, which is never modified after construction, so the
    // reference stays valid for the whole run.
    return *all.find(record);
}

bool isNullValue(const QVariant &v)
{
    // Only an invalid QVariant counts. A valid variant holding a null QString would not, and
    // clientAbsentEmailWritesEmptyText relies on that distinction.
    return !v.isValid();
}

} // namespace

// Private slots run in declaration order, and each slot with a _data partner runs once per row
// that partner adds.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void quoteIsInvoiceFlag_data();
    void quoteIsInvoiceFlag();
    void quoteFromJoinedRow();
    void quoteMissingTotalNamesColumn();
    void quoteToMap();

    void sparePartQuantity_data();
    void sparePartQuantity();
    void sparePartPriceNullIsZero();

    void shopSettingsNullOptionalTexts();
    void shopSettingsInitial();

    void appointmentWithoutIdLeavesKeyToDatabase();
    void appointmentWithId();
    void appointmentDateForms_data();
    void appointmentDateForms();

    void clientAbsentEmailWritesEmptyText();

    void requiredRuleViolations_data();
    void requiredRuleViolations();

    void toMapKeyOrder_data();
    void toMapKeyOrder();
    void rewriteIsStable_data();
    void rewriteIsStable();
};

void TestRecords::quoteIsInvoiceFlag_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");

    // Only an integer equal to 1 or a boolean true reads as set. The value 2, the text "1" and
    // NULL all read as false, so this is not a general truthiness test.
    QTest::newRow("0") << QVariant(qlonglong(0)) << false;
    QTest::newRow("1") << QVariant(qlonglong(1)) << true;
    QTest::newRow("NULL") << Null << false;
    QTest::newRow("2") << QVariant(qlonglong(2)) << false;
    QTest::newRow("int 1") << QVariant(1) << true;
    QTest::newRow("bool true") << QVariant(true) << true;
    QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << false;
}

void TestRecords::quoteIsInvoiceFlag()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);

    ColumnMap row = validRow("Quote");
    row.insert("isInvoice", stored);
    QCOMPARE(Quote::fromMap(row).isInvoice, expected);
}

void TestRecords::quoteFromJoinedRow()
{
    // As the quote list reads it: joined with client and vehicle, a whole-number total and no payment yet.
    const ColumnMap row {{"id", "q9"}, {"vehicleId", "v1"}, {"date", "2025-03-14"}, {"status", "accepted"},
        {"total", qlonglong(150)}, {"notes", Null}, {"paidAmount", Null}, {"isInvoice", qlonglong(0)},
        {"invoiceNumber", Null}, {"paymentMethod", "contanti"}, {"deliveryDate", Null}, {"clientName", "Mario Rossi"},
        {"vehiclePlate", "AB123CD"}, {"clientId", "c1"}};

    // The aggregate follows the column order. The whole-number total 150 is accepted for the real
    // field, NULL notes becomes empty text and NULL paidAmount becomes 0.0, while NULL
    // invoiceNumber and deliveryDate stay nullopt. The joined extras clientName, vehiclePlate and
    // clientId must be ignored.
    const Quote expected {"q9", "v1", "2025-03-14", "accepted", 150.0, "", 0.0, false, std::nullopt,
        QStringLiteral("contanti"), std::nullopt};
    QCOMPARE(Quote::fromMap(row), expected);
}

void TestRecords::quoteMissingTotalNamesColumn()
{
    ColumnMap row = validRow("Quote");
    row.remove("total");
    // The message names the record and the column, the same form requiredRuleViolations checks as
    // a prefix for every record.
    try {
        (void)Quote::fromMap(row);
        QFAIL("no ConversionError");
    } catch (const ConversionError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Quote.total: required number missing"));
    }
}

void TestRecords::quoteToMap()
{
    const Quote quote {"q1", "v1", "2025-03-14", "invoiced", 99.5, "", 10.0, true, QStringLiteral("7/2025"),
        std::nullopt, std::nullopt};
    const ColumnMap m = quote.toMap();

    // Keys must come back in column order, not sorted, so the written map keeps the order toMap
    // inserts them.
    QCOMPARE(m.keys(),
        QStringList({"id", "vehicleId", "date", "status", "total", "notes", "paidAmount", "isInvoice", "invoiceNumber",
            "paymentMethod", "deliveryDate"}));
    QCOMPARE(m.value("total").toDouble(), 99.5);
    QCOMPARE(m.value("isInvoice").toLongLong(), qlonglong(1));
    // The flag is written as an integer, not a bool, the same form it is read from.
    QVERIFY(m.value("isInvoice").typeId() != QMetaType::Bool);
    QCOMPARE(m.value("invoiceNumber").toString(), QStringLiteral("7/2025"));
    // Absent optionals are written as NULL, yet a false flag, below, is written as 0 and never as
    // NULL.
    QVERIFY(isNullValue(m.value("paymentMethod")));
    QVERIFY(isNullValue(m.value("deliveryDate")));

    Quote plain = quote;
    plain.isInvoice = false;
    const QVariant flag = plain.toMap().value("isInvoice");
    QVERIFY(flag.isValid());
    QCOMPARE(flag.toLongLong(), qlonglong(0));
}

void TestRecords::sparePartQuantity_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("integer") << QVariant(qlonglong(5)) << qint64(5);
    // Fractions are truncated toward zero: 3.7 gives 3, and -3.7 gives -3, not -4.
    QTest::newRow("fraction dropped") << QVariant(3.7) << qint64(3);
    QTest::newRow("negative fraction dropped") << QVariant(-3.7) << qint64(-3);
    QTest::newRow("NULL") << Null << qint64(0);
}

void TestRecords::sparePartQuantity()
{
    QFETCH(QVariant, stored);
    QFETCH(qint64, expected);

    ColumnMap row = validRow("SparePart");
    row.insert("quantity", stored);
    QCOMPARE(SparePart::fromMap(row).quantity, expected);

    // The same column, absent instead of set, yields 0 whatever the row held.
    row.remove("quantity");
    QCOMPARE(SparePart::fromMap(row).quantity, qint64(0));
}

void TestRecords::sparePartPriceNullIsZero()
{
    ColumnMap row = validRow("SparePart");
    // NULL and an absent column both give a price of 0.0. Text in priceSell is still rejected, as
    // requiredRuleViolations expects.
    row.insert("priceSell", Null);
    row.remove("priceBuy");
    const SparePart part = SparePart::fromMap(row);
    QCOMPARE(part.priceSell, 0.0);
    QCOMPARE(part.priceBuy, 0.0);
}

void TestRecords::shopSettingsNullOptionalTexts()
{
    ColumnMap row = validRow("ShopSettings");
    // NULL is tolerated for these optional texts but not for email, which requiredRuleViolations
    // expects to be rejected.
    row.insert("taxCode", Null);
    row.insert("logoPath", Null);
    row.insert("requireLogin", qlonglong(0));

    const ShopSettings s = ShopSettings::fromMap(row);
    // The stored qlonglong 1 reads into the int id. A real 1.0 is rejected instead.
    QCOMPARE(s.id, 1);
    QCOMPARE(s.taxCode, QString(""));
    QCOMPARE(s.logoPath, QString(""));
    QCOMPARE(s.vatRate, 22.0);
    QVERIFY(!s.requireLogin);
    // A false login flag is written as integer 0, like the Quote flag.
    QCOMPARE(s.toMap().value("requireLogin").toLongLong(), qlonglong(0));
}

void TestRecords::shopSettingsInitial()
{
    const ShopSettings s = ShopSettings::initial();
    QCOMPARE(s.id, 1);
    QCOMPARE(s.vatRate, 22.0);
    QVERIFY(s.requireLogin);
    // The texts must be empty but not null QStrings, so writing the initial settings gives empty
    // texts rather than NULLs.
    for (const QString &text : {s.shopName, s.address, s.phone, s.email, s.taxCode, s.logoPath}) {
        QVERIFY(text.isEmpty());
        QVERIFY(!text.isNull());
    }
    // The initial settings must come back unchanged after one write and read.
    QCOMPARE(ShopSettings::fromMap(s.toMap()), s);
}

void TestRecords::appointmentWithoutIdLeavesKeyToDatabase()
{
    ColumnMap row = validRow("Appointment");
    row.remove("id");
    const Appointment a = Appointment::fromMap(row);
    QVERIFY(!a.id.has_value());

    // Without an id the key is still written, holding NULL, so the written column set matches that
    // of a record that has one.
    const ColumnMap m = a.toMap();
    QCOMPARE(m.keys(), QStringList({"id", "date_time", "text", "time_remainder"}));
    QVERIFY(m.contains("id"));
    QVERIFY(isNullValue(m.value("id")));
    // The date is written back with milliseconds, in this exact text form.
    QCOMPARE(m.value("date_time").toString(), QStringLiteral("2025-03-14T09:30:00.000"));

    // An explicit NULL id behaves like an absent one.
    row.insert("id", Null);
    QVERIFY(!Appointment::fromMap(row).id.has_value());
}

void TestRecords::appointmentWithId()
{
    const Appointment a = Appointment::fromMap(validRow("Appointment"));
    QCOMPARE(a.id, std::optional<qint64>(3));

    ColumnMap row = validRow("Appointment");
    row.insert("id", qlonglong(7));
    const Appointment b = Appointment::fromMap(row);
    QCOMPARE(b.id, std::optional<qint64>(7));
    QCOMPARE(b.text, QStringLiteral("Cambio gomme"));
    QCOMPARE(b.timeRemainder, QStringLiteral("1h"));
    QCOMPARE(b.toMap().value("id").toLongLong(), qlonglong(7));
}

void TestRecords::appointmentDateForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected");

    const QDate day(2025, 3, 14);
    QTest::newRow("with milliseconds") << "2025-03-14T09:30:00.250" << QDateTime(day, QTime(9, 30, 0, 250));
    // A stored time without milliseconds must also parse; only the written form always carries
    // them.
    QTest::newRow("without milliseconds") << "2025-03-14T09:30:00" << QDateTime(day, QTime(9, 30));
}

void TestRecords::appointmentDateForms()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);

    ColumnMap row = validRow("Appointment");
    row.insert("date_time", stored);
    QCOMPARE(Appointment::fromMap(row).dateTime, expected);
}

void TestRecords::clientAbsentEmailWritesEmptyText()
{
    ColumnMap row = validRow("Client");
    row.remove("email");
    row.insert("address", Null);

    const Client c = Client::fromMap(row);
    // An absent email and a NULL address both read as empty text.
    QCOMPARE(c.email, QString(""));

    const ColumnMap m = c.toMap();
    QCOMPARE(m.keys(), QStringList({"id", "name", "phone", "email", "address", "taxCode"}));
    for (const char *key : {"email", "address"}) {
        const QVariant v = m.value(key);
        QVERIFY2(v.isValid() && !v.isNull(), key);
        QCOMPARE(v.typeId(), int(QMetaType::QString));
        QCOMPARE(v.toString(), QString(""));
        QVERIFY2(!v.toString().isNull(), key); // an empty text, never a null QString that could bind as NULL
    }
}

void TestRecords::requiredRuleViolations_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QVariant>("value");

    // Number columns still reject numeric-looking text: the check is on the stored type, not on
    // the content.
    const QVariant text("12");
    // Each helper adds one row named like "Quote.total missing". Missing rows remove the column,
    // and bad rows overwrite it with the given value.
    const auto missing = [](const char *record, const char *column) {
        QTest::addRow("%s.%s missing", record, column) << QString(record) << QString(column) << true << Null;
    };
    const auto bad = [](const char *record, const char *column, const char *what, const QVariant &value) {
        QTest::addRow("%s.%s %s", record, column, what) << QString(record) << QString(column) << false << value;
    };

    missing("Client", "id");
    bad("Client", "name", "NULL", Null);
    // Text columns reject numbers, such as a phone stored as an INTEGER.
    bad("Client", "phone", "number for text", qlonglong(333));

    missing("Vehicle", "plate");
    bad("Vehicle", "year", "number for text", qlonglong(2015));

    missing("Quote", "total");
    bad("Quote", "total", "NULL", Null);
    bad("Quote", "total", "text for number", text);
    bad("Quote", "paidAmount", "text for number", text);
    bad("Quote", "status", "NULL", Null);
    missing("Quote", "vehicleId");

    missing("QuoteItem", "description");
    bad("QuoteItem", "quantity", "NULL", Null);
    bad("QuoteItem", "unitPrice", "text for number", text);

    bad("SparePart", "name", "NULL", Null);
    bad("SparePart", "priceSell", "text for number", text);
    bad("SparePart", "quantity", "text for number", text);

    missing("StandardJob", "id");

    // Some real columns reject a whole INTEGER, as here, while Quote.total accepts one in
    // quoteFromJoinedRow, so the rule is set per column.
    bad("StandardJobItem", "price", "integer for real", qlonglong(40));
    missing("StandardJobItem", "quantity");

    bad("Supplier", "name", "NULL", Null);

    missing("PurchaseInvoice", "dueDate");
    bad("PurchaseInvoice", "totalAmount", "integer for real", qlonglong(300));
    bad("PurchaseInvoice", "paidAmount", "integer for real", qlonglong(100));

    missing("Employee", "name");
    bad("Employee", "baseSalary", "integer for real", qlonglong(1500));

    bad("SalaryRecord", "monthYear", "NULL", Null);
    missing("SalaryRecord", "totalAmount");
    bad("SalaryRecord", "workedHours", "text for number", text);

    missing("ShopSettings", "id");
    // The opposite direction also fails: an integer column rejects a real even when it is whole.
    bad("ShopSettings", "id", "real for integer", 1.0);
    bad("ShopSettings", "vatRate", "integer for real", qlonglong(22));
    bad("ShopSettings", "email", "NULL", Null);

    bad("Appointment", "date_time", "not a date", QStringLiteral("domani mattina"));
    bad("Appointment", "date_time", "NULL", Null);
    missing("Appointment", "text");
    bad("Appointment", "time_remainder", "NULL", Null);
}

void TestRecords::requiredRuleViolations()
{
    QFETCH(QString, record);
    QFETCH(QString, column);
    QFETCH(bool, remove);
    QFETCH(QVariant, value);

    ColumnMap row = validRow(record);
    // Guards the data rows: removing a column the sample lacks would change nothing, and the test
    // would fail for the wrong reason.
    QVERIFY(row.contains(column));
    // Confirms that the sample converts first, so the error below can only come from the one
    // changed column.
    ops(record).read(row); // the untouched row converts

    if (remove)
        row.remove(column);
    else
        row.insert(column, value);

    try {
        ops(record).read(row);
        QFAIL("no ConversionError");
    } catch (const ConversionError &e) {
        const QString message = QString::fromUtf8(e.what());
        // Only the "Record.column: " prefix is fixed; the reason after it may differ per rule.
        QVERIFY2(message.startsWith(record + '.' + column + ": "), qPrintable(message));
    }
}

void TestRecords::toMapKeyOrder_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("keys");

    const auto row
        = [](const char *record, const QStringList &keys) { QTest::newRow(record) << QString(record) << keys; };
    row("Client", {"id", "name", "phone", "email", "address", "taxCode"});
    row("Vehicle", {"id", "clientId", "plate", "brand", "model", "year", "vin"});
    row("Quote",
        {"id", "vehicleId", "date", "status", "total", "notes", "paidAmount", "isInvoice", "invoiceNumber",
            "paymentMethod", "deliveryDate"});
    row("SparePart", {"id", "name", "code", "brand", "priceBuy", "priceSell", "quantity"});
    row("StandardJob", {"id", "name"});
    row("StandardJobItem", {"id", "jobId", "name", "price", "quantity"});
    row("Supplier", {"id", "name", "phone", "contactPerson", "email"});
    row("PurchaseInvoice",
        {"id", "supplierId", "invoiceNumber", "date", "dueDate", "totalAmount", "paidAmount", "notes"});
    row("Employee", {"id", "name", "role", "phone", "baseSalary"});
    row("SalaryRecord",
        {"id", "employeeId", "monthYear", "totalAmount", "paidAmount", "notes", "workedHours", "dueDate"});
    row("ShopSettings",
        {"id", "shopName", "address", "phone", "email", "vatRate", "taxCode", "requireLogin", "logoPath"});
    row("Appointment", {"id", "date_time", "text", "time_remainder"});
}

void TestRecords::toMapKeyOrder()
{
    QFETCH(QString, record);
    QFETCH(QStringList, keys);

    const ColumnMap written = ops(record).rewrite(validRow(record));
    // Checked against the order listed in the data row, independent of the sample rows.
    QCOMPARE(written.keys(), keys);
    // The sample rows hold a value in every column the record writes, and the record keeps them.
    QCOMPARE(written.keys(), validRow(record).keys());
}

void TestRecords::rewriteIsStable_data()
{
    // Reuses the same rows, so every record but QuoteItem is checked. Only the record column is
    // fetched, and the keys column goes unused.
    toMapKeyOrder_data();
}

void TestRecords::rewriteIsStable()
{
    QFETCH(QString, record);
    // Fails when any field changes after one extra write and read of the sample row.
    QVERIFY(ops(record).stable(validRow(record)));
}

// No application object is created, since none of these tests needs an event loop.
QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
