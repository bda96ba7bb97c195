/*
 * Qt Test cases, data-driven: each _data slot fills a table of rows, and its partner slot runs
 * once per row, fetches the columns and checks one reader or money helper from the two included
 * headers. The date rows require parseDateOrNull to accept ISO-8601 forms, keep zone-less texts in
 * local time, map offsets to the same instant in UTC, and refuse anything else. The amount rows
 * pin how parseAmount treats a comma, a point and thousand groups. The money rows pin rounding to
 * the cent, the VAT totals, and the text forms of amounts, quantities and rates.
 */
#include "amounts.h"
#include "parse_date.h"

#include <QTest>

#include <cmath>

// The readers of dates stored as ISO-8601 texts and of amounts typed by the user.
class TestParseInput : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each X_data slot with X by name and runs X once per row it adds, with QFETCH
    // reading that row's columns.
    void localDates_data();
    void localDates();
    void datesWithZone_data();
    void datesWithZone();
    void notDates_data();
    void notDates();
    void amounts_data();
    void amounts();
    void moneyRules_data();
    void moneyRules();
    void roundingToTheCent_data();
    void roundingToTheCent();
    void amountTexts_data();
    void amountTexts();
    void numberTexts_data();
    void numberTexts();
};

void TestParseInput::localDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const QDate day(2024, 3, 5);
    QTest::newRow("date alone") << "2024-03-05" << QDateTime(day, QTime(0, 0), Qt::LocalTime);
    QTest::newRow("with milliseconds") << "2024-03-05T14:30:00.000" << QDateTime(day, QTime(14, 30), Qt::LocalTime);
    QTest::newRow("hours and minutes") << "2024-03-05T14:30" << QDateTime(day, QTime(14, 30), Qt::LocalTime);
    QTest::newRow("space for T") << "2024-03-05 08:05:09" << QDateTime(day, QTime(8, 5, 9), Qt::LocalTime);
    // Extra fraction digits are cut, not rounded: .123456 gives 123 ms.
    QTest::newRow("microseconds cut to ms")
        << "2024-03-05T14:30:15.123456" << QDateTime(day, QTime(14, 30, 15, 123), Qt::LocalTime);
    // A single fraction digit is tenths of a second, so .5 is 500 ms, not 5 ms.
    QTest::newRow("one fraction digit") << "2024-03-05T14:30:15.5"
                                        << QDateTime(day, QTime(14, 30, 15, 500), Qt::LocalTime);
    // The basic form without dashes or colons is accepted too.
    QTest::newRow("compact") << "20240305T143000" << QDateTime(day, QTime(14, 30), Qt::LocalTime);
}

void TestParseInput::localDates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = parseDateOrNull(text);
    QVERIFY(parsed.has_value());
    // QDateTime equality compares instants, so on a machine whose local zone is UTC a result
    // marked UTC would still equal the expected value; the spec is checked on its own.
    QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
    QCOMPARE(*parsed, expected);
}

void TestParseInput::datesWithZone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("utc");
    const QDate day(2024, 3, 5);
    QTest::newRow("Z") << "2024-03-05T14:30:00Z" << QDateTime(day, QTime(14, 30), Qt::UTC);
    // +02:00 is two hours ahead of UTC, so 14:30 there is 12:30 UTC.
    QTest::newRow("+02:00") << "2024-03-05T14:30:00+02:00" << QDateTime(day, QTime(12, 30), Qt::UTC);
    // An offset without a colon: 14:30:00.250 plus 5 h 30 gives 20:00:00.250 UTC, keeping the
    // milliseconds.
    QTest::newRow("-0530") << "2024-03-05T14:30:00.250-0530" << QDateTime(day, QTime(20, 0, 0, 250), Qt::UTC);
    // An offset of hours only; 00:30 minus one hour falls on the previous day.
    QTest::newRow("+01 crossing midnight")
        << "2024-03-05T00:30+01" << QDateTime(QDate(2024, 3, 4), QTime(23, 30), Qt::UTC);
}

void TestParseInput::datesWithZone()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, utc);
    const std::optional<QDateTime> parsed = parseDateOrNull(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(parsed->toUTC(), utc);
    // Milliseconds since the epoch do not depend on the time spec, so they confirm the instant a
    // second way.
    QCOMPARE(parsed->toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
}

void TestParseInput::notDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("Italian form") << "05/03/2024";
    QTest::newRow("a word") << "ieri";
    // Unlike amounts, dates are not trimmed: the whole text must be the date.
    QTest::newRow("spaces around") << " 2024-03-05";
    QTest::newRow("trailing text") << "2024-03-05 dopo";
    // Well-formed but not a real calendar day, so it must be refused, not moved to March.
    QTest::newRow("no such day") << "2024-02-30";
    QTest::newRow("month 13") << "2024-13-01";
    QTest::newRow("hour 25") << "2024-03-05T25:00";
    // Offset minutes above 59 are refused.
    QTest::newRow("bad zone minutes") << "2024-03-05T10:00+02:75";
    QTest::newRow("time alone") << "14:30";
}

void TestParseInput::notDates()
{
    QFETCH(QString, text);
    QVERIFY(!parseDateOrNull(text).has_value());
}

void TestParseInput::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "12,50" << true << 12.5;
    QTest::newRow("point") << "12.50" << true << 12.5;
    // Surrounding spaces are trimmed before reading.
    QTest::newRow("spaces") << "  7,25 " << true << 7.25;
    QTest::newRow("whole") << "1500" << true << 1500.0;
    QTest::newRow("lone comma decimals") << ",5" << true << 0.5;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    // A point after the comma is refused, so English grouping is not read.
    QTest::newRow("two separators") << "1,234.50" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("infinite") << "inf" << false << 0.0;
    QTest::newRow("1500.50") << "1500.50" << true << 1500.5;
    QTest::newRow("1500,50") << "1500,50" << true << 1500.5;
    // With a comma present, the points before it group thousands.
    QTest::newRow("1.500,50 groups the thousands") << "1.500,50" << true << 1500.5;
    QTest::newRow("1.234.567,89") << "1.234.567,89" << true << 1234567.89;
    // Without a comma, a single point is the decimal mark, so this is 1.5, not 1500.
    QTest::newRow("1.500 is one and a half") << "1.500" << true << 1.5;
    QTest::newRow("12,5") << "12,5" << true << 12.5;
    QTest::newRow("1,2,3") << "1,2,3" << false << 0.0;
    // Each group after a point must have exactly three digits; two or four make the text
    // unreadable.
    QTest::newRow("a group of two digits") << "1.2,3" << false << 0.0;
    QTest::newRow("a group of four digits") << "1.5000,00" << false << 0.0;
    QTest::newRow("a point after the comma") << "1.500,5.0" << false << 0.0;
}

void TestParseInput::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> parsed = parseAmount(text);
    QCOMPARE(parsed.has_value(), readable);
    // The value column is read only for readable rows.
    if (readable)
        QCOMPARE(*parsed, value);
}

void TestParseInput::moneyRules_data()
{
    QTest::addColumn<QList<double>>("quantities");
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("total");
    // 60.75 × 22 / 100 = 13.365 → 13.37; the total is 60.75 + 13.37, not 74.115 rounded by itself (74.11).
    QTest::newRow("60.75 at 22 %") << QList<double> {1} << QList<double> {60.75} << 22.0 << 60.75 << 13.37 << 74.12;
    // Three lines of 0.10 add up to 0.30000000000000004: still 0.30, VAT 0.066 → 0.07.
    QTest::newRow("0.10 × 3 lines") << QList<double> {1, 1, 1} << QList<double> {0.1, 0.1, 0.1} << 22.0 << 0.30 << 0.07
                                    << 0.37;
    // A rate with decimals is used whole: 10.10 × 22.5 % = 2.2725 → 2.27.
    QTest::newRow("22.5 %") << QList<double> {1} << QList<double> {10.1} << 22.5 << 10.10 << 2.27 << 12.37;
    // 22.5 % of 100 is exactly 22.5, so no rounding is involved.
    QTest::newRow("22.5 % of 100") << QList<double> {1} << QList<double> {100} << 22.5 << 100.0 << 22.5 << 122.5;
    // An hour and a quarter at 48.60: 60.75, as above.
    QTest::newRow("quantity 1.25") << QList<double> {1.25} << QList<double> {48.6} << 22.0 << 60.75 << 13.37 << 74.12;
    // A half cent of subtotal: 0.285 (held as 0.28499…) is 0.29, and the VAT 0.0627 → 0.06.
    QTest::newRow("half a cent in the subtotal")
        << QList<double> {0.5} << QList<double> {0.57} << 22.0 << 0.29 << 0.06 << 0.35;
    // A credit line: halves go away from zero on the negative side too.
    QTest::newRow("credit") << QList<double> {1} << QList<double> {-60.75} << 22.0 << -60.75 << -13.37 << -74.12;
    // With no lines the loop never runs and every figure must come out zero.
    QTest::newRow("no lines") << QList<double> {} << QList<double> {} << 22.0 << 0.0 << 0.0 << 0.0;
}

void TestParseInput::moneyRules()
{
    QFETCH(QList<double>, quantities);
    QFETCH(QList<double>, prices);
    QFETCH(double, rate);
    double sum = 0.0;
    // Quantities and prices are paired by index, so prices must hold at least as many entries as
    // quantities; the sum reaches VatTotals::of unrounded.
    for (qsizetype i = 0; i < quantities.size(); ++i)
        sum += quantities.at(i) * prices.at(i);
    const VatTotals totals = VatTotals::of(sum, rate);
    // QTEST compares with the named column of the current row; for doubles QCOMPARE is a fuzzy
    // comparison.
    QTEST(totals.subtotal, "subtotal");
    QTEST(totals.vat, "vat");
    QTEST(totals.total, "total");
    // What is shown adds up: subtotal + VAT = total, to the cent.
    QCOMPARE(QString::number(totals.subtotal + totals.vat, 'f', 2), QString::number(totals.total, 'f', 2));
}

void TestParseInput::roundingToTheCent_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rounded");
    // Although 2.675 is stored just below the half, roundToCent must give 2.68.
    QTest::newRow("half up") << 2.675 << 2.68; // held as 2.67499999…
    QTest::newRow("below half") << 2.674 << 2.67;
    QTest::newRow("negative half") << -0.005 << -0.01;
    QTest::newRow("whole") << 40.0 << 40.0;
    // A value that rounds to nothing on the negative side must give zero.
    QTest::newRow("tiny negative is zero") << -0.001 << 0.0;
}

void TestParseInput::roundingToTheCent()
{
    QFETCH(double, amount);
    QTEST(roundToCent(amount), "rounded");
    // The same fixed value is checked on every row; QCOMPARE treats -0.0 and 0.0 as equal, so only
    // signbit shows that the zero is positive.
    QVERIFY(!std::signbit(roundToCent(-0.001)));
}

void TestParseInput::amountTexts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 40.0 << "40.00";
    // 1.005 is also stored inexactly, yet the text must round up to 1.01.
    QTest::newRow("half a cent goes up") << 1.005 << "1.01";
    QTest::newRow("half a cent held below half") << 2.675 << "2.68";
    QTest::newRow("negative") << -12.5 << "-12.50";
    QTest::newRow("negative half a cent") << -0.005 << "-0.01";
    // A negative amount below half a cent prints with no minus sign.
    QTest::newRow("crumb below zero") << -0.004 << "0.00";
    // The subtraction leaves a tiny floating-point remainder instead of zero; the text must still
    // read 0.00.
    QTest::newRow("100.04 paid 50.00 + 50.04") << 100.04 - (50.00 + 50.04) << "0.00";
    QTest::newRow("60.30 paid 20.10 + 40.20") << 60.30 - (20.10 + 40.20) << "0.00";
    // Large amounts print without thousand separators, cut to two decimals.
    QTest::newRow("large") << 1234567.891 << "1234567.89";
}

void TestParseInput::amountTexts()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(amountText(amount), text);
    // The euro text is the sign placed directly before the amount text, with no space.
    QCOMPARE(euroText(amount), QStringLiteral("€") + text);
}

void TestParseInput::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("rate");
    // The quantity form keeps one decimal for whole numbers, while the rate form drops it.
    QTest::newRow("1") << 1.0 << "1.0"
                       << "1";
    QTest::newRow("2.5") << 2.5 << "2.5"
                         << "2.5";
    QTest::newRow("1.25") << 1.25 << "1.25"
                          << "1.25";
    QTest::newRow("22") << 22.0 << "22.0"
                        << "22";
    QTest::newRow("22.5") << 22.5 << "22.5"
                          << "22.5";
}

void TestParseInput::numberTexts()
{
    QFETCH(double, value);
    QTEST(decimalWithPoint(value), "quantity");
    QTEST(vatRateText(value), "rate");
}

QTEST_GUILESS_MAIN(TestParseInput)
#include "tst_parse_input.moc"
