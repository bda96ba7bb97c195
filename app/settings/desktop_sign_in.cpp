/*
 * Runs one browser sign-in from start to finish. start opens a listener on a port of the loopback
 * interface, builds the consent address with a random state and a PKCE challenge, starts the
 * time-out and hands the address to the callback. Each local connection goes through
 * takeConnection, which bounds how many may wait and for how long. readRedirect gathers its
 * request until the header ends and checks it. The one request that carries the flow's state goes
 * on to exchangeCode, which posts the token request and answers the browser once the result is
 * known. finish runs once: it stops the timer, closes the listener and emits finished.
 */
#include "desktop_sign_in.h"

#include "clock.h"
#include "drive_authorised_client.h"
#include "drive_endpoints.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The browser's request for the redirect address is a few hundred bytes; more is not a browser.
constexpr qsizetype kMaxRedirectRequestBytes = 16 * 1024;
// How long an answered browser connection may take to close.
constexpr int kAnswerLingerMs = 5000;

// The unreserved characters of RFC 7636; sizeof counts the closing NUL, hence the minus one when
// drawing from it.
const char kUnreserved[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

// Each character is drawn on its own from the system generator, so every one of the 66 characters
// is equally likely; used for the 32-character state and the 64-character verifier.
QByteArray randomUnreserved(int length)
{
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text.append(kUnreserved[QRandomGenerator::system()->bounded(int(sizeof(kUnreserved) - 1))]);
    return text;
}

// PKCE (RFC 7636): the S256 challenge of a verifier of 64 unreserved characters.
QByteArray codeChallenge(const QByteArray &verifier)
{
    // SHA-256 gives 32 bytes, which come out as 43 base64url characters with the padding left off.
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The value is percent-encoded in full first, so the spaces of the scope list and the ':' and '/'
// of the redirect address reach the server encoded.
void addEncoded(QUrlQuery &query, const QString &key, const QString &value)
{
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

} // namespace

DesktopSignIn::DesktopSignIn(const DriveClientIdentity &identity, const QStringList &scopes,
    QNetworkAccessManager *network, OpenConsentUrl openConsentUrl, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_identity(identity)
    , m_scopes(scopes)
    , m_network(network)
    , m_openConsentUrl(std::move(openConsentUrl))
{
    // One limit for the whole flow, from start until finish stops it.
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    // Once finish has run, a late time-out ends nothing, because finish returns early.
    connect(&m_timeout, &QTimer::timeout, this,
        [this] { finish({}, QStringLiteral("tempo scaduto: nessuna risposta dalla pagina di accesso di Google")); });
}

DesktopSignIn::~DesktopSignIn()
{
    // The listener is a child of the flow and goes with it; closing it first stops the port from
    // taking connections.
    if (m_listener)
        m_listener->close();
}

quint16 DesktopSignIn::listenerPort() const
{
    // Gives 0 before start, after a failed listen and after finish has closed the listener. The
    // token exchange repeats the same redirect address, so it has to be built before finish runs.
    return m_listener && m_listener->isListening() ? m_listener->serverPort() : 0;
}

QString DesktopSignIn::redirectUri() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(listenerPort());
}

void DesktopSignIn::start()
{
    m_listener = new QTcpServer(this);
    if (!m_listener->listen(QHostAddress::LocalHost, 0)) {
        finish({}, QStringLiteral("impossibile attendere la risposta del browser su 127.0.0.1"));
        return;
    }
    connect(m_listener, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several connections, so every pending one is taken.
        while (QTcpSocket *socket = m_listener->nextPendingConnection())
            takeConnection(socket);
    });

    // The state ties the redirect to this flow. The verifier never goes to the browser: only its
    // challenge does, and the verifier itself goes with the token request.
    m_state = randomUnreserved(32);
    m_verifier = randomUnreserved(64);
    QUrl consent = driveEndpoints().authorization;
    QUrlQuery query;
    addEncoded(query, QStringLiteral("response_type"), QStringLiteral("code"));
    addEncoded(query, QStringLiteral("client_id"), m_identity.clientId);
    addEncoded(query, QStringLiteral("redirect_uri"), redirectUri());
    addEncoded(query, QStringLiteral("scope"), m_scopes.join(QLatin1Char(' ')));
    addEncoded(query, QStringLiteral("state"), QString::fromLatin1(m_state));
    addEncoded(query, QStringLiteral("code_challenge"), QString::fromLatin1(codeChallenge(m_verifier)));
    addEncoded(query, QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // Without these Google gives no refresh token, and the sign-in would not survive the hour.
    addEncoded(query, QStringLiteral("access_type"), QStringLiteral("offline"));
    addEncoded(query, QStringLiteral("prompt"), QStringLiteral("consent"));
    consent.setQuery(query);

    // The timer starts before the address is handed over, so when opening fails, finish still
    // stops it.
    m_timeout.start();
    // A non-empty text means the address did not open; a missing callback counts as a failure with
    // that text.
    const QString failure = m_openConsentUrl ? m_openConsentUrl(consent) : QStringLiteral("Could not launch ");
    if (!failure.isEmpty())
        finish({}, failure);
}

// Any program of this computer can connect to the listener: a connection has a short time to send its request,
// and only so many may be sending at once, so that idle ones cannot keep the browser's redirect out.
void DesktopSignIn::takeConnection(QTcpSocket *socket)
{
    // The limits are read again for each connection.
    const DriveTransferLimits limits = DriveTransferLimits::current();
    // Sockets freed since being added (deleted on disconnect) turn null here and are cleared
    // before the count.
    m_unread.removeAll(nullptr);
    // When the list is full, the oldest waiting connections are dropped to make room. For example,
    // with a limit of 4 and 4 waiting, the first is aborted and the new one becomes the fourth.
    // The isEmpty test stops the loop even when the limit is 0 or less.
    while (!m_unread.isEmpty() && m_unread.size() >= limits.signInMaxConnections)
        drop(m_unread.takeFirst());
    m_unread.append(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRedirect(socket); });
    // When the peer disconnects, the socket is freed, and the QPointers in m_unread and in the
    // timer below turn null.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Each connection has its own deadline. A socket that was answered has left m_unread, so
    // removeAll finds nothing and it is not aborted.
    QTimer::singleShot(limits.signInRequestTimeoutMs, this, [this, waiting = QPointer<QTcpSocket>(socket)] {
        if (waiting && m_unread.removeAll(waiting) > 0)
            drop(waiting);
    });
}

// Null is accepted because callers pass QPointer values whose socket may already be gone; abort
// drops any unsent data at once.
void DesktopSignIn::drop(QTcpSocket *socket)
{
    if (!socket)
        return;
    socket->abort();
    socket->deleteLater();
}

void DesktopSignIn::readRedirect(QTcpSocket *socket)
{
    // The bytes gathered so far are kept in a dynamic property of the socket itself, so no table
    // keyed by socket is needed.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    // The size is checked before the end of the header: a 17,000-byte request is refused with 400
    // even if its blank line has arrived.
    const bool tooLong = received.size() > kMaxRedirectRequestBytes;
    if (!tooLong && received.indexOf("\r\n\r\n") < 0)
        return; // the request is still on its way
    // One answer a connection: what comes after it is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    m_unread.removeAll(socket);
    if (tooLong) {
        answerBrowser(socket, 400, false);
        return;
    }
    // A request line such as "GET /?state=…&code=… HTTP/1.1" splits into method, target and
    // version. value() gives an empty array for a missing part, so a malformed line ends in the
    // 404 below.
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    // The browser may also ask for an icon and the like: only the redirect address counts.
    if (requestLine.value(0) != "GET" || target.path() != QLatin1String("/")) {
        answerBrowser(socket, 404, false);
        return;
    }
    // After finish, or once a redirect has been accepted and its exchange is running, any further
    // request for the address gets 409.
    if (m_done || m_redirectTaken) {
        answerBrowser(socket, 409, false);
        return;
    }
    // A redirect that does not carry this flow's state did not come from the consent that this flow asked for:
    // whatever it says (a code, an error), it is no answer of Google's, and the flow goes on waiting for one.
    const QUrlQuery answer(target);
    // A mismatched state gets 400 and leaves the flow open; the time-out still runs.
    if (answer.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toLatin1() != m_state) {
        answerBrowser(socket, 400, false);
        return;
    }
    // Set before the exchange, so that a second matching redirect that arrives meanwhile gets 409.
    m_redirectTaken = true;
    // Google's error and its description are cut to 100 and 200 characters before going into the
    // message.
    const QString error = answer.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (!error.isEmpty()) {
        const QString description = answer.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
        answerBrowser(socket, 200, false);
        finish({},
            QStringLiteral("accesso non concesso: ") + error.left(100)
                + (description.isEmpty() ? QString()
                                         : QStringLiteral(" (") + description.left(200) + QLatin1Char(')')));
        return;
    }
    const QString code = answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // A redirect with the right state but neither an error nor a code ends the flow.
    if (code.isEmpty()) {
        answerBrowser(socket, 400, false);
        finish({}, QStringLiteral("la pagina di accesso non ha dato alcun codice"));
        return;
    }
    exchangeCode(code, socket);
}

void DesktopSignIn::exchangeCode(const QString &code, QTcpSocket *browser)
{
    // m_network is a QPointer: it is null when no manager was given or the manager has been
    // destroyed.
    if (!m_network) {
        answerBrowser(browser, 500, false);
        finish({}, QStringLiteral("connessione di rete non disponibile"));
        return;
    }
    QUrlQuery form;
    addEncoded(form, QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    addEncoded(form, QStringLiteral("code"), code);
    addEncoded(form, QStringLiteral("redirect_uri"), redirectUri());
    addEncoded(form, QStringLiteral("client_id"), m_identity.clientId);
    // The client secret is sent only when the identity has one.
    if (!m_identity.clientSecret.isEmpty())
        addEncoded(form, QStringLiteral("client_secret"), m_identity.clientSecret);
    addEncoded(form, QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier));
    // The browser may close before the token answer comes; the pointer then turns null, and
    // answerBrowser skips it.
    const QPointer<QTcpSocket> waiting = browser;
    postTokenRequest(m_network, this, form, [this, waiting](const TokenAnswer &result) {
        if (!result.ok()) {
            answerBrowser(waiting, 200, false);
            finish({}, QStringLiteral("richiesta del token rifiutata: ") + result.error);
            return;
        }
        const QJsonObject &answer = result.object;
        DriveCredentials credentials;
        credentials.accessToken = answer.value(QStringLiteral("access_token")).toString();
        // For example, an expires_in of 3599 gives an expiry just under an hour from now, in UTC;
        // with no expires_in the expiry is now.
        credentials.expiry = Clock::now().toUTC().addSecs(answer.value(QStringLiteral("expires_in")).toInteger(0));
        credentials.refreshToken = answer.value(QStringLiteral("refresh_token")).toString();
        const QString granted = answer.value(QStringLiteral("scope")).toString();
        // The scopes Google granted when it names them, otherwise the scopes asked for; split on
        // spaces with empty parts dropped.
        credentials.scopes = (granted.isEmpty() ? m_scopes.join(QLatin1Char(' ')) : granted)
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString tokenType = answer.value(QStringLiteral("token_type")).toString();
        credentials.tokenType = tokenType.isEmpty() ? QStringLiteral("Bearer") : tokenType;
        // The page is answered before finish, so that it says "completed" only once the
        // credentials are built.
        answerBrowser(waiting, 200, true);
        finish(credentials, QString());
    });
}

void DesktopSignIn::answerBrowser(QTcpSocket *socket, int status, bool completed)
{
    if (!socket)
        return;
    // Taken out of m_unread so that its deadline does not abort it while the answer is going out.
    m_unread.removeAll(socket);
    const QString text = completed
        ? QStringLiteral("Accesso a Google Drive completato. Puoi chiudere questa pagina e tornare a Ribolta.")
        : QStringLiteral("Accesso a Google Drive non completato. Torna a Ribolta e riprova.");
    const QByteArray html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ribolta</title></head><body><p>"
        + text.toHtmlEscaped().toUtf8() + "</p></body></html>";
    // "OK" only for status 200. Content-Length tells the browser where the page ends, and
    // Connection: close tells it nothing else follows.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + (status == 200 ? "OK" : "Error") + "\r\n"
        + "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(html.size())
        + "\r\nConnection: close\r\n\r\n" + html);
    // The answer outlives the flow until it has gone out.
    socket->setParent(nullptr);
    // Freed when the browser closes, or after kAnswerLingerMs at the latest if it never does.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kAnswerLingerMs, socket, &QObject::deleteLater);
    // disconnectFromHost closes only after the written bytes have gone out.
    socket->disconnectFromHost();
}

// Goes the same way as any other ending, so a cancel after finish does nothing.
void DesktopSignIn::cancel(const QString &reason)
{
    finish({}, reason);
}

void DesktopSignIn::finish(const DriveCredentials &credentials, const QString &error)
{
    // The flow ends once: later time-outs, cancels and token answers emit nothing.
    if (m_done)
        return;
    m_done = true;
    m_timeout.stop();
    // Closing the listener refuses new connections; ones already open are still answered (with
    // 409, since m_done is now set).
    if (m_listener)
        m_listener->close();
    emit finished(credentials, error);
}
