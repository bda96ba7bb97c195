#include "amounts.h"
#include "parse_date.h"

#include <QTest>

// The readers of dates stored as ISO-8601 texts and of amounts typed by the user.
class TestParseInput : public QObject
{
    Q_OBJECT

private slots:
    void localDates_data();
    void localDates();
    void datesWithZone_data();
    void datesWithZone();
    void notDates_data();
    void notDates();
    void amounts_data();
    void amounts();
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
    QTest::newRow("microseconds cut to ms")
        << "2024-03-05T14:30:15.123456" << QDateTime(day, QTime(14, 30, 15, 123), Qt::LocalTime);
    QTest::newRow("one fraction digit") << "2024-03-05T14:30:15.5"
                                        << QDateTime(day, QTime(14, 30, 15, 500), Qt::LocalTime);
    QTest::newRow("compact") << "20240305T143000" << QDateTime(day, QTime(14, 30), Qt::LocalTime);
}

void TestParseInput::localDates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = parseDateOrNull(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
    QCOMPARE(*parsed, expected);
}

void TestParseInput::datesWithZone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("utc");
    const QDate day(2024, 3, 5);
    QTest::newRow("Z") << "2024-03-05T14:30:00Z" << QDateTime(day, QTime(14, 30), Qt::UTC);
    QTest::newRow("+02:00") << "2024-03-05T14:30:00+02:00" << QDateTime(day, QTime(12, 30), Qt::UTC);
    QTest::newRow("-0530") << "2024-03-05T14:30:00.250-0530" << QDateTime(day, QTime(20, 0, 0, 250), Qt::UTC);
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
    QCOMPARE(parsed->toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
}

void TestParseInput::notDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("Italian form") << "05/03/2024";
    QTest::newRow("a word") << "ieri";
    QTest::newRow("spaces around") << " 2024-03-05";
    QTest::newRow("trailing text") << "2024-03-05 dopo";
    QTest::newRow("no such day") << "2024-02-30";
    QTest::newRow("month 13") << "2024-13-01";
    QTest::newRow("hour 25") << "2024-03-05T25:00";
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
    QTest::newRow("spaces") << "  7,25 " << true << 7.25;
    QTest::newRow("whole") << "1500" << true << 1500.0;
    QTest::newRow("lone comma decimals") << ",5" << true << 0.5;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("two separators") << "1,234.50" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("infinite") << "inf" << false << 0.0;
}

void TestParseInput::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> parsed = parseAmount(text);
    QCOMPARE(parsed.has_value(), readable);
    if (readable)
        QCOMPARE(*parsed, value);
}

QTEST_GUILESS_MAIN(TestParseInput)
#include "tst_parse_input.moc"
