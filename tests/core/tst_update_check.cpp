/*
 * Tests the release update check in three parts: isNewerVersion's comparison of dotted versions,
 * runningVersion's trimming of the application version, and UpdateCheck against a local
 * HttpTestServer. That server can answer with a chosen status and body, stay silent, trickle bytes
 * or omit Content-Length. Each network test starts a check on a server URL with a running version,
 * waits for finished, and counts newerVersionFound emissions. finished is expected on failure too,
 * and a newer version is reported at most once.
 */
#include "http_test_server.h"
#include "update_check.h"

#include <QSignalSpy>
#include <QtTest>

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void newerVersion_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("newer");
        // The tag as the feed gives it; every lower-case "v" goes before the comparison.
        QTest::newRow("next patch") << "1.3.0"
                                    << "v1.3.1" << true;
        QTest::newRow("same") << "1.3.0"
                              << "v1.3.0" << false;
        // Parts compare as numbers, so 10 is greater than 9, where text order would put it first.
        QTest::newRow("parts are numbers") << "1.9.9"
                                           << "v1.10.0" << true;
        // A tag with other than three parts is never newer: v2.0 loses despite its higher major,
        // and so does the four-part tag below.
        QTest::newRow("two parts") << "1.3.0"
                                   << "v2.0" << false;
        // The capital V stays after the removal, so the first part fails to parse and counts as 0,
        // and 0.4.0 is older than 1.3.0.
        QTest::newRow("capital V counts as 0") << "1.3.0"
                                               << "V1.4.0" << false;
        // "0-beta" counts as 0, which gives 1.4.0, a newer version.
        QTest::newRow("suffix counts as 0") << "1.3.0"
                                            << "v1.4.0-beta" << true;
        QTest::newRow("older major") << "2.0.0"
                                     << "v1.9.9" << false;
        // Major, then minor, then patch: the lower minor decides before the higher patch is
        // considered.
        QTest::newRow("older minor, newer patch") << "1.3.0"
                                                  << "v1.2.9" << false;
        // Blanks and a plus sign around a part are allowed: " +4 " reads as 4, which gives 1.4.0.
        QTest::newRow("signs and blanks") << "1.3.0"
                                          << "v1. +4 .0" << true;
        QTest::newRow("four parts") << "1.3.0"
                                    << "v1.4.0.1" << false;
        QTest::newRow("running without three parts") << "1.3"
                                                     << "v1.4.0" << false;
    }

    void newerVersion()
    {
        QFETCH(QString, running);
        QFETCH(QString, tag);
        // The removal changes only the fetched copy, and QTEST compares the result with the row's
        // "newer" column.
        QTEST(isNewerVersion(running, tag.remove(QLatin1Char('v'))), "newer");
    }

    void runningVersionDropsTheBuildNumber()
    {
        // Everything from the plus sign on is dropped.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0+15"));
        QCOMPARE(runningVersion(), QStringLiteral("1.3.0"));
        // Clears the version again so later tests do not inherit it; an empty version gives an
        // empty result.
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(runningVersion(), QString());
    }

    void feedAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("found"); // empty: nothing is reported
        QTest::newRow("newer") << 200 << QByteArray(R"({"tag_name": "v1.3.1", "name": "Ribolta 1.3.1"})")
                               << QByteArray("application/json; charset=utf-8") << "1.3.1";
        // The body is not UTF-8 but declares its charset, and the tag must still be read.
        QTest::newRow("latin-1 body") << 200 << QByteArray("{\"tag_name\": \"v1.4.0\", \"body\": \"novit\xe0\"}")
                                      << QByteArray("application/json; charset=ISO-8859-1") << "1.4.0";
        QTest::newRow("same") << 200 << QByteArray(R"({"tag_name": "v1.3.0"})") << QByteArray("application/json") << "";
        // A non-200 status is never reported, even with a newer tag in the body.
        QTest::newRow("forbidden") << 403 << QByteArray(R"({"tag_name": "v9.0.0"})") << QByteArray("application/json")
                                   << "";
        QTest::newRow("not found") << 404 << QByteArray(R"({"message": "Not Found"})") << QByteArray("application/json")
                                   << "";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>rate limited</html>") << QByteArray("text/html") << "";
        QTest::newRow("tag not a text") << 200 << QByteArray(R"({"tag_name": 2})") << QByteArray("application/json")
                                        << "";
        // A top-level array is not searched for a tag.
        QTest::newRow("JSON array") << 200 << QByteArray(R"([{"tag_name": "v9.0.0"}])")
                                    << QByteArray("application/json") << "";
    }

    void feedAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, found);
        HttpTestServer server;
        server.respond(status, body, contentType);
        UpdateCheck check;
        QSignalSpy newer(&check, &UpdateCheck::newerVersionFound);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.start(server.url("/releases/latest"), QStringLiteral("1.3.0"));
        // finished must arrive whatever the answer.
        QVERIFY(finished.wait(5000));
        QCOMPARE(server.requestCount(), 1);
        // Exactly one GET of the given path is sent.
        QVERIFY(server.requests().first().startsWith("GET /releases/latest HTTP/1.1"));
        if (found.isEmpty()) {
            QCOMPARE(newer.count(), 0);
        } else {
            QCOMPARE(newer.count(), 1);
            QCOMPARE(newer.first().first().toString(), found);
        }
    }

    void silentServerEndsTheCheckAfterThreeSeconds()
    {
        HttpTestServer server;
        server.neverAnswer();
        UpdateCheck check;
        QSignalSpy newer(&check, &UpdateCheck::newerVersionFound);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QElapsedTimer timer;
        timer.start();
        check.start(server.url(), QStringLiteral("1.3.0"));
        QVERIFY(finished.wait(10000));
        // Ended by the limit (a coarse timer may fire up to 5 % early), not by the server.
        QVERIFY2(timer.elapsed() >= UpdateCheck::kTimeoutMs * 9 / 10, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(newer.count(), 0);
    }

    void tricklingAnswerEndsAtTheLimit()
    {
        // A newer release, sent a byte every 20 ms: the whole answer would take about a minute.
        QByteArray body
            = QByteArray("{\"tag_name\": \"v9.0.0\", \"body\": \"") + QByteArray(3000, 'x') + QByteArray("\"}");
        HttpTestServer server;
        server.respond(200, body);
        server.trickle(20);
        UpdateCheck check;
        QSignalSpy newer(&check, &UpdateCheck::newerVersionFound);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.start(server.url(), QStringLiteral("1.3.0"));
        // The limit bounds the whole answer, not the gap between bytes, which never exceeds 20 ms
        // here.
        QVERIFY(finished.wait(15000));
        QCOMPARE(newer.count(), 0);
        // Polls with the event loop running until the check no longer reports itself as running.
        QTRY_VERIFY(!check.isRunning());
    }

    void answerOverOneMegabyteIsDropped_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("reported");
        // The reply size with empty padding; adding limit - frame bytes makes the body exactly
        // kMaxAnswerBytes long.
        const int frame = int(QByteArray("{\"tag_name\": \"v9.0.0\", \"body\": \"\"}").size());
        const int limit = int(UpdateCheck::kMaxAnswerBytes);
        QTest::newRow("exactly 1 MB") << limit - frame << true << true;
        // One byte over is dropped both when Content-Length announces it and when the size shows
        // only while reading.
        QTest::newRow("one byte more, announced") << limit - frame + 1 << true << false;
        QTest::newRow("one byte more, not announced") << limit - frame + 1 << false << false;
        QTest::newRow("100 MB, announced") << 100 * limit << true << false;
        QTest::newRow("10 MB, not announced") << 10 * limit << false << false;
    }

    void answerOverOneMegabyteIsDropped()
    {
        QFETCH(int, padding);
        QFETCH(bool, withLength);
        QFETCH(bool, reported);
        const QByteArray body
            = QByteArray("{\"tag_name\": \"v9.0.0\", \"body\": \"") + QByteArray(padding, 'x') + QByteArray("\"}");
        HttpTestServer server;
        server.respond(200, body);
        if (!withLength)
            server.omitContentLength();
        UpdateCheck check;
        QSignalSpy newer(&check, &UpdateCheck::newerVersionFound);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.start(server.url(), QStringLiteral("1.3.0"));
        QVERIFY(finished.wait(10000));
        QCOMPARE(newer.count(), reported ? 1 : 0);
    }

    void closedPortAndNoVersionEndInSilence()
    {
        UpdateCheck check;
        QSignalSpy newer(&check, &UpdateCheck::newerVersionFound);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        quint16 port = 0;
        {
            // The server is destroyed at the end of this scope, leaving its port with nothing
            // listening.
            HttpTestServer gone;
            port = gone.url().port();
        }
        check.start(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), QStringLiteral("1.3.0"));
        QVERIFY(finished.wait(5000));
        // No wait follows, so with an empty running version finished must already be emitted when
        // start returns.
        check.start(QUrl(QStringLiteral("http://127.0.0.1:1/")), QString());
        QCOMPARE(finished.count(), 2);
        QCOMPARE(newer.count(), 0);
    }
};

// Creates a core application, whose event loop the network replies and signal waits need.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
