#pragma once

#include "assets.h"
#include "clock.h"
#include "drive_backup_service.h"
#include "drive_endpoints.h"
#include "fake_google.h"
#include "platform_registry.h"
#include "preferences.h"
#include "secure_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// What every test of the cloud-drive backup stands on: a fresh database with one customer, a fake Google on
// 127.0.0.1, the browser that consents, the client configuration of the tests, a preference file of its own,
// the real secure store with no token in it, and the program's clock at a fixed local time (15:05). The test
// fails when anything reads a reply that was aborted (by a limit, the stall watch or a cancel) and so is closed.
class DriveTestFixture
{
public:
    // Without its own database the fixture works on the one that the caller has set up.
    explicit DriveTestFixture(bool ownDatabase = true)
    {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^QIODevice::\\w+ \\(QNetworkReply\\w*\\): device not open")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_preferences.path());
        userPreferences().clear();
        if (ownDatabase)
            m_database = std::make_unique<TestDatabase>();
        writeClientConfiguration(QString::fromLatin1(FakeGoogle::kClientId));
        setDriveEndpoints(google.endpoints());
        browser = new ConsentFollowingBrowser(&google);
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(LinkOpener::interfaceName), browser);
        now = QDateTime(QDate(2026, 3, 2), QTime(15, 5));
        Clock::setSource([this] { return now; });
        removeStoredToken();
        service = std::make_unique<DriveBackupService>();
    }
    ~DriveTestFixture()
    {
        service.reset();
        Clock::setSource({});
        resetDriveEndpoints();
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(LinkOpener::interfaceName), nullptr);
    }

    // The client configuration asset with this client id (the seed lists beside it).
    void writeClientConfiguration(const QString &clientId)
    {
        QDir(m_assets.path()).mkpath(QStringLiteral("assets/keys"));
        for (const char *seed : {"assets/initial_jobs.json", "assets/initial_parts.json"}) {
            const QString target = QDir(m_assets.path()).filePath(QString::fromLatin1(seed));
            QFile::remove(target);
            QFile::copy(QDir(QStringLiteral(RIBOLTA_SOURCE_DIR)).filePath(QString::fromLatin1(seed)), target);
        }
        QFile config(QDir(m_assets.path()).filePath(QStringLiteral("assets/keys/client_secret_desktop.json")));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(QStringLiteral(R"({"installed": {"client_id": "%1", "client_secret": "test-secret"}})")
                         .arg(clientId)
                         .toUtf8());
        config.close();
        Assets::setRoot(m_assets.path());
    }

    static void userPreferencesLastBackup(qint64 msSinceEpoch)
    {
        QSettings preferences = userPreferences();
        preferences.setValue(QString::fromLatin1(DriveBackupService::kLastBackupTimeKey), msSinceEpoch);
    }

    void addCustomer()
    {
        DatabaseHelper::instance().insertClientRow(
            {{"id", "c1"}, {"name", "Mario Rossi"}, {"phone", "333"}, {"email", ""}, {"address", ""}, {"taxCode", ""}});
    }

    static SecureStore *store()
    {
        return PlatformRegistry::instance().lookup<SecureStore>(QString::fromLatin1(SecureStore::interfaceName));
    }

    // What the secure store holds under "google_drive_token".
    static std::optional<QString> storedToken()
    {
        bool done = false;
        std::optional<QString> value;
        QObject context;
        store()->read(kDriveTokenKey, &context, [&](const SecureStore::ReadResult &r) {
            if (r.found)
                value = r.value;
            done = true;
        });
        QTest::qWaitFor([&] { return done; }, 30000);
        return value;
    }
    static void storeToken(const QString &text)
    {
        bool done = false;
        QObject context;
        store()->write(kDriveTokenKey, text, &context, [&](const QString &) { done = true; });
        QTest::qWaitFor([&] { return done; }, 30000);
    }
    static void removeStoredToken()
    {
        bool done = false;
        QObject context;
        store()->remove(kDriveTokenKey, &context, [&](const QString &) { done = true; });
        QTest::qWaitFor([&] { return done; }, 30000);
    }

    // Credentials as an earlier sign-in stored them, with an access token valid for an hour from now.
    void storeSignedInToken()
    {
        DriveCredentials credentials;
        credentials.accessToken = google.accessToken;
        credentials.expiry = now.toUTC().addSecs(3600);
        credentials.refreshToken = google.refreshToken;
        credentials.scopes = {QStringLiteral("https://www.googleapis.com/auth/drive.file")};
        credentials.tokenType = QStringLiteral("Bearer");
        storeToken(credentials.toStoredText());
    }

    // Runs an operation with a boolean answer and waits for it (false when none came).
    static bool await(const std::function<void(DriveBackupService::BoolCallback)> &start)
    {
        std::optional<bool> result;
        start([&](bool value) { result = value; });
        QTest::qWaitFor([&] { return result.has_value(); }, 30000);
        return result.value_or(false);
    }
    static void awaitDisconnect(DriveBackupService &service)
    {
        bool done = false;
        service.disconnectDrive([&](const QString &error) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }
    static void awaitDone(const std::function<void(std::function<void()>)> &start)
    {
        bool done = false;
        start([&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }

    FakeGoogle google;
    ConsentFollowingBrowser *browser;
    QDateTime now;
    std::unique_ptr<DriveBackupService> service;

private:
    QTemporaryDir m_preferences;
    QTemporaryDir m_assets;
    std::unique_ptr<TestDatabase> m_database;
};
