#pragma once

#include "drive_credentials.h"
#include "drive_transfer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>

#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QUrlQuery;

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
// HTTP error gives "HTTP <status>: <Google's message>". A body larger than `maxBodyBytes` (when not negative) is
// not read: the reply is aborted as soon as its length is announced or reached.
void collectReply(
    QNetworkReply *reply, QObject *context, std::function<void(const HttpResult &)> done, qint64 maxBodyBytes = -1);

// Like collectReply, but a successful answer's body goes to `sink` as it arrives instead of into memory, up to
// `maxBytes`: a longer one, announced or not, is aborted. The result's body then stays empty.
void streamReply(QNetworkReply *reply, QObject *context, std::shared_ptr<QIODevice> sink, qint64 maxBytes,
    std::function<void(const HttpResult &)> done);

// What the token endpoint answered: the JSON object with a non-empty "access_token", or the error. `errorCode`
// is the endpoint's own "error" member, when it gave one.
struct TokenAnswer
{
    QJsonObject object;
    QString error;
    QString errorCode;
    bool ok() const { return error.isEmpty(); }
};

// Posts the form to the OAuth token endpoint. An answer over the size limit is dropped unread; one that is not a
// JSON object with an access token fails. Nothing of the answer's body is written to the log.
void postTokenRequest(QNetworkAccessManager *network, QObject *context, const QUrlQuery &form,
    std::function<void(const TokenAnswer &)> done);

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
    struct Options
    {
        // The upload or download that the request belongs to: a cancelled one sends nothing more.
        std::shared_ptr<DriveTransfer> transfer;
        // When set, the answer's body is written here as it arrives (see streamReply).
        std::shared_ptr<QIODevice> sink;
    };
    // Sends the request (made by `issue` once the token is current) with its bearer token.
    void send(QNetworkRequest request, Issue issue, std::function<void(const HttpResult &)> done,
        const Options &options = {});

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
