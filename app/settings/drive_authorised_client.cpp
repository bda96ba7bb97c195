#include "drive_authorised_client.h"

#include "clock.h"
#include "drive_endpoints.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {

// A token this close to its expiry is refreshed before use, so that it does not expire on the way.
constexpr int kExpiryMarginSeconds = 30;
// A transfer that makes no progress for this long is given up.
constexpr int kTransferTimeoutMs = 60000;

// Google's explanation of an error answer: {"error": {"message": ...}} for Drive, {"error": ..., "error_description":
// ...} for the token endpoint.
QString googleMessage(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QJsonValue error = object.value(QStringLiteral("error"));
    if (error.isObject())
        return error.toObject().value(QStringLiteral("message")).toString();
    QString text = error.toString();
    const QString description = object.value(QStringLiteral("error_description")).toString();
    if (!description.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + description;
    return text;
}

} // namespace

void collectReply(QNetworkReply *reply, QObject *context, std::function<void(const HttpResult &)> done)
{
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        reply->deleteLater();
        HttpResult result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        if (result.status >= 400) {
            const QString message = googleMessage(result.body);
            result.error = QStringLiteral("HTTP %1").arg(result.status)
                + (message.isEmpty() ? QString() : QStringLiteral(": ") + message);
        } else if (reply->error() != QNetworkReply::NoError) {
            result.error = reply->errorString();
        }
        done(result);
    });
}

DriveAuthorisedClient::DriveAuthorisedClient(const DriveClientIdentity &identity, const DriveCredentials &credentials,
    QNetworkAccessManager *network, QObject *context)
    : m_identity(identity)
    , m_credentials(credentials)
    , m_network(network)
    , m_context(context)
{
}

bool DriveAuthorisedClient::accessTokenExpired() const
{
    return Clock::now().toUTC().addSecs(kExpiryMarginSeconds) >= m_credentials.expiry;
}

void DriveAuthorisedClient::send(QNetworkRequest request, Issue issue, std::function<void(const HttpResult &)> done)
{
    auto self = shared_from_this();
    auto go = [self, request, issue, done](const QString &error) mutable {
        if (!error.isEmpty()) {
            HttpResult failed;
            failed.error = error;
            done(failed);
            return;
        }
        if (!self->m_network || !self->m_context) {
            HttpResult failed;
            failed.error = QStringLiteral("connessione a Google Drive chiusa");
            done(failed);
            return;
        }
        request.setRawHeader("Authorization",
            (self->m_credentials.tokenType + QLatin1Char(' ') + self->m_credentials.accessToken).toUtf8());
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply *reply = issue(*self->m_network, request);
        if (!reply) {
            HttpResult failed;
            failed.error = QStringLiteral("la richiesta non è partita (file da inviare non leggibile)");
            done(failed);
            return;
        }
        collectReply(reply, self->m_context, done);
    };
    if (accessTokenExpired())
        refresh(go);
    else
        go(QString());
}

void DriveAuthorisedClient::refresh(std::function<void(const QString &)> done)
{
    m_waitingForRefresh.push_back(std::move(done));
    if (m_waitingForRefresh.size() > 1)
        return; // one refresh serves every request that waits for it
    auto finish = [self = shared_from_this()](const QString &error) {
        const auto waiting = std::move(self->m_waitingForRefresh);
        self->m_waitingForRefresh.clear();
        for (const auto &callback : waiting)
            callback(error);
    };
    if (m_credentials.refreshToken.isEmpty()) {
        finish(QStringLiteral("token di accesso scaduto e nessun token di aggiornamento disponibile"));
        return;
    }
    if (!m_network || !m_context) {
        finish(QStringLiteral("connessione a Google Drive chiusa"));
        return;
    }
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), m_credentials.refreshToken);
    form.addQueryItem(QStringLiteral("client_id"), m_identity.clientId);
    if (!m_identity.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_identity.clientSecret);
    QNetworkRequest request(driveEndpoints().token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    collectReply(reply, m_context, [self = shared_from_this(), finish](const HttpResult &result) {
        const QJsonObject answer = QJsonDocument::fromJson(result.body).object();
        if (!result.ok()) {
            if (answer.value(QStringLiteral("error")).toString() == QLatin1String("invalid_grant")) {
                if (self->m_onRefreshRejected)
                    self->m_onRefreshRejected();
                finish(QStringLiteral("Google ha rifiutato le credenziali salvate (revocate o scadute): "
                                      "collega di nuovo Google Drive"));
                return;
            }
            finish(QStringLiteral("aggiornamento del token non riuscito: ") + result.error);
            return;
        }
        const QString accessToken = answer.value(QStringLiteral("access_token")).toString();
        if (accessToken.isEmpty()) {
            finish(QStringLiteral("aggiornamento del token non riuscito: risposta senza token di accesso"));
            return;
        }
        self->m_credentials.accessToken = accessToken;
        const qint64 expiresIn = answer.value(QStringLiteral("expires_in")).toInteger(3600);
        self->m_credentials.expiry = Clock::now().toUTC().addSecs(expiresIn);
        const QString tokenType = answer.value(QStringLiteral("token_type")).toString();
        if (!tokenType.isEmpty())
            self->m_credentials.tokenType = tokenType;
        // Google keeps the refresh token the same unless it sends a new one.
        const QString refreshToken = answer.value(QStringLiteral("refresh_token")).toString();
        if (!refreshToken.isEmpty())
            self->m_credentials.refreshToken = refreshToken;
        finish(QString());
    });
}
