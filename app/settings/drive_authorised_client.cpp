/*
 * Sends authorised HTTP requests to Google Drive and the OAuth token endpoint, and turns each
 * finished QNetworkReply into one HttpResult or TokenAnswer. collectReply keeps the whole body in
 * memory, while streamReply writes a successful body to a device; both end in resultOf. resultOf
 * always keeps the status, and unless the reply was aborted it also sets the body and an error
 * text for redirects, HTTP errors or network failures. DriveAuthorisedClient::send checks the
 * access token's expiry first. An expired token goes through refresh, which queues callers so that
 * concurrent requests share one token request. Only after that does the request get its
 * Authorization header and go out through the Issue callback.
 */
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
// What an error answer may hold of Google's explanation in an error text.
constexpr qsizetype kMaxMessageLength = 300;
// The most of an error answer's body that streamReply keeps in memory for its message (64 KiB);
// anything beyond that is dropped.
constexpr qint64 kMaxErrorBodyBytes = 64 * 1024;
// The read buffer given to the network for streamed answers (1 MiB).
constexpr qint64 kStreamBufferBytes = 1024 * 1024;

// Google's explanation of an error answer: {"error": {"message": ...}} for Drive, {"error": ..., "error_description":
// ...} for the token endpoint.
QString googleMessage(const QByteArray &body)
{
    // A body that is not JSON, or is not an object, gives an empty object, so every lookup below
    // gives an empty string and the result is empty text.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QJsonValue error = object.value(QStringLiteral("error"));
    // Drive's nested shape: only the message is taken, so {"error":{"message":"File not found"}}
    // gives "File not found".
    if (error.isObject())
        return error.toObject().value(QStringLiteral("message")).toString().left(kMaxMessageLength);
    QString text = error.toString();
    const QString description = object.value(QStringLiteral("error_description")).toString();
    // Token endpoint shape: {"error":"invalid_grant","error_description":"Bad Request"} gives
    // "invalid_grant: Bad Request"; with only a description there is no leading separator.
    if (!description.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + description;
    return text.left(kMaxMessageLength);
}

QString tooLarge(qint64 maxBytes)
{
    // Used by both of collectReply's checks, so an announced overflow and an arrived one read the
    // same.
    return QStringLiteral("risposta troppo grande (oltre %1 byte): scartata").arg(maxBytes);
}

// An aborted reply (a limit, the stall watch, the user's cancel) is closed: nothing more of it can be read.
bool readable(const QNetworkReply *reply)
{
    // Tested before every readAll; a non-empty abortReason marks a reply that was stopped through
    // abortReply, whose remaining data must not be taken.
    return reply->isOpen() && abortReason(reply).isEmpty();
}

// The result of a finished reply whose body (of an error answer, or of a collected one) is `body`.
HttpResult resultOf(QNetworkReply *reply, const QByteArray &body)
{
    HttpResult result;
    // Read before the abort check, so even an aborted result carries whatever status had arrived,
    // or 0 when no headers came.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString aborted = abortReason(reply);
    // An abort reason wins over everything else: the body stays empty and neither the status nor
    // the network error is examined.
    if (!aborted.isEmpty()) {
        result.error = aborted;
        return result;
    }
    result.body = body;
    // Tested first, so a refused redirect to another server gets its own text rather than the
    // generic 3xx one.
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        result.error = QStringLiteral("la risposta rimanda a un altro server: richiesta rifiutata");
    } else if (result.status >= 300 && result.status < 400) {
        result.error = QStringLiteral("HTTP %1: reindirizzamento non seguito").arg(result.status);
    } else if (result.status >= 400) {
        const QString message = googleMessage(result.body);
        result.error = QStringLiteral("HTTP %1").arg(result.status)
            + (message.isEmpty() ? QString() : QStringLiteral(": ") + message);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    }
    return result;
}

} // namespace

void collectReply(
    QNetworkReply *reply, QObject *context, std::function<void(const HttpResult &)> done, qint64 maxBodyBytes)
{
    // A negative maxBodyBytes, the default, turns both size checks off.
    if (maxBodyBytes >= 0) {
        // Too large as announced, or as it arrives: it is dropped before it is read.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBodyBytes] {
            // A missing Content-Length reads as 0 and never trips this check; the readyRead check
            // below covers such answers.
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBodyBytes)
                abortReply(reply, tooLarge(maxBodyBytes));
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBodyBytes] {
            // Nothing is read before finished, so bytesAvailable counts everything received so
            // far; with a limit of 1000, the reply is aborted once 1001 bytes are waiting.
            if (reply->bytesAvailable() > maxBodyBytes)
                abortReply(reply, tooLarge(maxBodyBytes));
        });
    }
    // The handler belongs to `context`: if context is destroyed before the reply finishes, the
    // connection goes with it and done is never called.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        // deleteLater rather than delete, because the reply is still read below while its own
        // signal is being handled.
        reply->deleteLater();
        // An aborted reply is given an empty body, and resultOf then reports the abort reason
        // instead.
        done(resultOf(reply, readable(reply) ? reply->readAll() : QByteArray()));
    });
}

void streamReply(QNetworkReply *reply, QObject *context, std::shared_ptr<QIODevice> sink, qint64 maxBytes,
    std::function<void(const HttpResult &)> done)
{
    // Held through one shared_ptr by both drain and the finished handler, so both see the same
    // count and the same buffer.
    struct Stream
    {
        // Bytes of a successful answer taken so far, compared with maxBytes before each write.
        qint64 written = 0;
        QByteArray errorBody; // an error answer is no file: it is kept, in part, for its message
    };
    auto stream = std::make_shared<Stream>();
    // The network stops reading while this much waits to be written: memory stays small, however large the file.
    reply->setReadBufferSize(kStreamBufferBytes);
    // The status is read on every call rather than once, because it is only known after the
    // headers arrive; any status of 300 or more, redirects included, counts as an error answer.
    const auto isErrorAnswer
        = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300; };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, isErrorAnswer] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // Only a successful answer is limited by what it announces, since just the first 64 KiB of
        // an error answer are kept; a missing length reads as 0.
        if (!isErrorAnswer() && announced > maxBytes)
            abortReply(reply, QStringLiteral("il file da scaricare supera il limite di %1 byte").arg(maxBytes));
    });
    // Takes what has arrived: into the file, or for an error answer into memory.
    const auto drain = [reply, sink, maxBytes, stream, isErrorAnswer] {
        // drain runs on each readyRead and once more on finished; after an abort it does nothing,
        // so nothing reaches the sink past the abort.
        if (!readable(reply))
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        if (isErrorAnswer()) {
            // Fills up to the cap and then stops: with 60000 bytes kept, a 10000-byte chunk adds
            // only 5536, and later chunks add nothing.
            stream->errorBody += chunk.left(kMaxErrorBodyBytes - stream->errorBody.size());
            return;
        }
        // Counted before writing, so the chunk that crosses the limit is never written: with
        // maxBytes 100 and chunks of 60 and 50, written becomes 110 and the sink keeps only 60
        // bytes.
        stream->written += chunk.size();
        if (stream->written > maxBytes) {
            abortReply(reply, QStringLiteral("il file da scaricare supera il limite di %1 byte").arg(maxBytes));
            return;
        }
        // A short write counts as a failure and stops the download, with the device's own error
        // text.
        if (sink->write(chunk) != chunk.size())
            abortReply(reply, QStringLiteral("scrittura del file non riuscita: ") + sink->errorString());
    };
    // Reading at every readyRead keeps the capped read buffer from filling, so the download keeps
    // moving while memory stays near one buffer.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, stream, drain, done] {
        reply->deleteLater();
        // Run once more so that anything still buffered when the reply finished reaches the sink
        // or the error body before the result is given.
        drain();
        // Only the error body is passed, so a streamed result never carries the file's content.
        done(resultOf(reply, stream->errorBody));
    });
}

void postTokenRequest(QNetworkAccessManager *network, QObject *context, const QUrlQuery &form,
    std::function<void(const TokenAnswer &)> done)
{
    QNetworkRequest request(driveEndpoints().token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    guardRequest(request);
    // QUrlQuery::toString gives "key=value&key=value" without a leading "?", which is the form
    // body the endpoint expects.
    QNetworkReply *reply = network->post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    watchForStall(reply);
    collectReply(
        reply, context,
        [done](const HttpResult &result) {
            TokenAnswer answer;
            // Parsed before the ok check so that a failed answer still yields its "error" code,
            // which refresh tests for "invalid_grant".
            const QJsonDocument document = QJsonDocument::fromJson(result.body);
            if (!result.ok()) {
                answer.error = result.error;
                answer.errorCode = document.object().value(QStringLiteral("error")).toString();
                done(answer);
                return;
            }
            // A success status alone is not enough: an answer without a non-empty access_token is
            // also a failure.
            if (!document.isObject() || document.object().value(QStringLiteral("access_token")).toString().isEmpty()) {
                answer.error = QStringLiteral("risposta del server di accesso non valida (nessun token di accesso)");
                done(answer);
                return;
            }
            answer.object = document.object();
            done(answer);
        },
        DriveTransferLimits::current().maxTokenAnswerBytes);
}

// network and context are held as QPointer, so their destruction shows up as null in send and
// refresh rather than as a dangling pointer.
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
    // With the 30-second margin, a token that expires at 12:00:00 counts as expired from 11:59:30
    // on.
    return Clock::now().toUTC().addSecs(kExpiryMarginSeconds) >= m_credentials.expiry;
}

void DriveAuthorisedClient::send(
    QNetworkRequest request, Issue issue, std::function<void(const HttpResult &)> done, const Options &options)
{
    // Captured by go so that the client stays alive until go runs, even when a refresh answers
    // late.
    auto self = shared_from_this();
    // mutable because go sets the header on its own copy of the request and may replace the error
    // text.
    auto go = [self, request, issue, done, options](QString error) mutable {
        // Tested after any refresh, so a transfer cancelled while the token was being refreshed
        // sends nothing.
        if (error.isEmpty() && options.transfer && options.transfer->isCancelled())
            error = DriveTransfer::cancelledText();
        if (!error.isEmpty()) {
            HttpResult failed;
            failed.error = error;
            done(failed);
            return;
        }
        // Tested again here because a refresh is asynchronous and the network or context may have
        // gone meanwhile.
        if (!self->m_network || !self->m_context) {
            HttpResult failed;
            failed.error = QStringLiteral("connessione a Google Drive chiusa");
            done(failed);
            return;
        }
        // Built from the credentials as they are now, after any refresh wrote them: token type
        // "Bearer" and token "abc" give "Bearer abc".
        request.setRawHeader("Authorization",
            (self->m_credentials.tokenType + QLatin1Char(' ') + self->m_credentials.accessToken).toUtf8());
        guardRequest(request);
        QNetworkReply *reply = issue(*self->m_network, request);
        // A null reply from issue becomes a failure result, and nothing further is attached to the
        // network.
        if (!reply) {
            HttpResult failed;
            failed.error = QStringLiteral("la richiesta non è partita (file da inviare non leggibile)");
            done(failed);
            return;
        }
        watchForStall(reply);
        if (options.transfer)
            options.transfer->track(reply);
        // With a sink, the answer is streamed under maxDownloadBytes; without one, the whole body
        // is collected with no size limit.
        if (options.sink)
            streamReply(reply, self->m_context, options.sink, DriveTransferLimits::current().maxDownloadBytes, done);
        else
            collectReply(reply, self->m_context, done);
    };
    // go receives refresh's error text, which is empty when the refresh succeeded.
    if (accessTokenExpired())
        refresh(go);
    else
        go(QString());
}

void DriveAuthorisedClient::refresh(std::function<void(const QString &)> done)
{
    // Every caller is queued, but only the first one starts a token request; later ones wait for
    // its outcome.
    m_waitingForRefresh.push_back(std::move(done));
    if (m_waitingForRefresh.size() > 1)
        return; // one refresh serves every request that waits for it
    auto finish = [self = shared_from_this()](const QString &error) {
        // Moved out before calling back, so a callback that triggers another refresh starts a new
        // queue instead of joining this loop.
        const auto waiting = std::move(self->m_waitingForRefresh);
        // A moved-from vector is valid but unspecified, so it is cleared to be sure that it is
        // empty.
        self->m_waitingForRefresh.clear();
        for (const auto &callback : waiting)
            callback(error);
    };
    // Here the queue holds only this call, since any second caller returned early above.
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
    // client_secret is sent only when the identity has one.
    if (!m_identity.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_identity.clientSecret);
    postTokenRequest(m_network, m_context, form, [self = shared_from_this(), finish](const TokenAnswer &result) {
        if (!result.ok()) {
            // The owner is notified before the waiting callbacks receive the error.
            if (result.errorCode == QLatin1String("invalid_grant")) {
                if (self->m_onRefreshRejected)
                    self->m_onRefreshRejected();
                finish(QStringLiteral("Google ha rifiutato le credenziali salvate (revocate o scadute): "
                                      "collega di nuovo Google Drive"));
                return;
            }
            finish(QStringLiteral("aggiornamento del token non riuscito: ") + result.error);
            return;
        }
        const QJsonObject &answer = result.object;
        self->m_credentials.accessToken = answer.value(QStringLiteral("access_token")).toString();
        // A missing expires_in counts as 3600 seconds; expires_in 3599 sets the expiry 3599 s from
        // now, and accessTokenExpired then treats the token as expired 30 s before that.
        const qint64 expiresIn = answer.value(QStringLiteral("expires_in")).toInteger(3600);
        self->m_credentials.expiry = Clock::now().toUTC().addSecs(expiresIn);
        const QString tokenType = answer.value(QStringLiteral("token_type")).toString();
        // A missing or empty token_type keeps the type already held.
        if (!tokenType.isEmpty())
            self->m_credentials.tokenType = tokenType;
        // Google keeps the refresh token the same unless it sends a new one.
        const QString refreshToken = answer.value(QStringLiteral("refresh_token")).toString();
        if (!refreshToken.isEmpty())
            self->m_credentials.refreshToken = refreshToken;
        // An empty error tells every waiting go to send with the new token.
        finish(QString());
    });
}
