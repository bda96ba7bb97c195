#pragma once

#include "drive_endpoints.h"
#include "http_test_server.h"
#include "link_opener.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <optional>

// Google's OAuth token endpoint and the Drive v3 calls that the backup uses, on 127.0.0.1: a drive held in
// memory, access tokens that it hands out and checks, and refresh tokens that it can revoke.
class FakeGoogle : public QObject
{
    Q_OBJECT
public:
    struct File
    {
        QString id;
        QString name;
        QString mimeType;
        QStringList parents;
        QDateTime createdTime;
        bool trashed = false;
        QByteArray content;
    };

    FakeGoogle();
    DriveEndpoints endpoints() const;

    // A file or folder as the drive holds it; created at `createdTime` (the next creation time when invalid).
    QString addFile(const QString &name, const QString &mimeType, const QStringList &parents,
        const QByteArray &content = {}, const QDateTime &createdTime = {}, bool trashed = false);
    QString addFolder(const QString &name, bool trashed = false);
    QList<File> filesIn(const QString &folderId) const;
    QList<File> folders(const QString &name) const;

    // The codes and tokens of the sign-in.
    static constexpr const char *kClientId = "test-client.apps.googleusercontent.com";
    static constexpr const char *kCode = "4/0Acode-of-the-test";
    QString codeChallenge; // as the consent address carried it
    QString accessToken = QStringLiteral("access-1");
    QString refreshToken = QStringLiteral("refresh-1");
    bool refreshRevoked = false;
    int tokenDelayMs = 0; // how long the token endpoint takes to answer

    // What came in.
    QList<HttpTestServer::Request> tokenRequests;
    QList<HttpTestServer::Request> driveRequests;
    int uploadCount() const;
    QList<QUrlQuery> listQueries;

    // Answers a request before the fake does, when it gives an answer (a hostile or broken Google); it sees every
    // request, after it was recorded.
    std::function<std::optional<HttpTestServer::Response>(const HttpTestServer::Request &)> intercept;

    HttpTestServer server;

private:
    HttpTestServer::Response handle(const HttpTestServer::Request &request);
    HttpTestServer::Response token(const HttpTestServer::Request &request);
    HttpTestServer::Response list(const QUrlQuery &query);
    HttpTestServer::Response upload(const HttpTestServer::Request &request);
    static QJsonObject describe(const File &file, const QStringList &fields);

    QList<File> m_files;
    int m_nextId = 1;
    int m_issuedTokens = 1;
    QDateTime m_nextCreatedTime;
};

// The browser of the tests: it follows the consent address as Google's consent page would after the user's
// consent, sending the browser to the loopback address with the code and the state. It can also refuse to open
// anything, or open it and never come back.
class ConsentFollowingBrowser : public LinkOpener
{
    Q_OBJECT
public:
    enum class Behaviour { Consent, Deny, OpenAndStay, CannotOpen };
    explicit ConsentFollowingBrowser(FakeGoogle *google)
        : m_google(google)
    {
    }
    bool openExternal(const QUrl &url) override;

    Behaviour behaviour = Behaviour::Consent;
    QList<QUrl> opened;
    int redirectStatus = 0; // what the loopback listener answered
    QByteArray redirectPage; // and the page it showed

private:
    FakeGoogle *m_google;
    QNetworkAccessManager m_network;
};
