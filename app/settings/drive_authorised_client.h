#pragma once

#include "drive_credentials.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QPointer>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// What came back of one HTTP request: the status and body, or the error (empty on success). An error text
// never holds a token.
struct HttpResult
{
    int status = 0;
    QByteArray body;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Waits for the reply and gives its result once; the reply is deleted afterwards. A reply that answers with an
// HTTP error gives "HTTP <status>: <Google's message>".
void collectReply(QNetworkReply *reply, QObject *context, std::function<void(const HttpResult &)> done);

// The signed-in connection to Google: every request goes out with a current access token, which is refreshed at
// the token endpoint first when it has expired (by the program's clock). Refreshed tokens live only in memory.
// Shared by the requests in flight, so that it outlives a disconnect that happens meanwhile.
class DriveAuthorisedClient : public std::enable_shared_from_this<DriveAuthorisedClient>
{
public:
    // `network` and `context` belong to the caller and outlive the client's requests; replies are made by
    // `network` and their callbacks are dropped when `context` goes.
    DriveAuthorisedClient(const DriveClientIdentity &identity, const DriveCredentials &credentials,
        QNetworkAccessManager *network, QObject *context);

    using Issue = std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)>;
    // Sends the request (made by `issue` once the token is current) with its bearer token.
    void send(QNetworkRequest request, Issue issue, std::function<void(const HttpResult &)> done);

    // Called when the token endpoint refuses the refresh token for good ("invalid_grant": revoked or expired).
    void setOnRefreshRejected(std::function<void()> onRejected) { m_onRefreshRejected = std::move(onRejected); }

    const DriveCredentials &credentials() const { return m_credentials; }

private:
    bool accessTokenExpired() const;
    void refresh(std::function<void(const QString &error)> done);

    DriveClientIdentity m_identity;
    DriveCredentials m_credentials;
    QPointer<QNetworkAccessManager> m_network;
    QPointer<QObject> m_context;
    std::function<void()> m_onRefreshRejected;
    std::vector<std::function<void(const QString &)>> m_waitingForRefresh;
};
