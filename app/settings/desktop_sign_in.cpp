#include "desktop_sign_in.h"

#include "clock.h"
#include "drive_endpoints.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>

// The listener on 127.0.0.1 that receives the browser's redirect, and that also reports a token request that
// failed (Qt's own handler only warns and the flow would wait for ever).
class LoopbackReplyHandler : public QOAuthHttpServerReplyHandler
{
    Q_OBJECT
public:
    explicit LoopbackReplyHandler(QObject *parent)
        : QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, parent)
    {
    }

    void networkReplyFinished(QNetworkReply *reply) override
    {
        if (reply->error() != QNetworkReply::NoError) {
            const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
            QString reason = answer.value(QStringLiteral("error")).toString();
            const QString description = answer.value(QStringLiteral("error_description")).toString();
            if (!description.isEmpty())
                reason += QStringLiteral(": ") + description;
            emit tokenRequestFailed(reason.isEmpty() ? reply->errorString() : reason);
            return;
        }
        QOAuthHttpServerReplyHandler::networkReplyFinished(reply);
    }

signals:
    void tokenRequestFailed(const QString &reason);
};

namespace {

// PKCE (RFC 7636): a random verifier of 64 unreserved characters and its S256 challenge.
QByteArray newCodeVerifier()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    QByteArray verifier;
    for (int i = 0; i < 64; ++i)
        verifier.append(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return verifier;
}

QByteArray codeChallenge(const QByteArray &verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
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
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    connect(&m_timeout, &QTimer::timeout, this,
        [this] { finish({}, QStringLiteral("tempo scaduto: nessuna risposta dalla pagina di accesso di Google")); });
}

DesktopSignIn::~DesktopSignIn()
{
    if (m_handler)
        m_handler->close();
}

quint16 DesktopSignIn::listenerPort() const
{
    return m_handler && m_handler->isListening() ? m_handler->port() : 0;
}

void DesktopSignIn::start()
{
    const DriveEndpoints endpoints = driveEndpoints();
    m_handler = new LoopbackReplyHandler(this);
    if (!m_handler->isListening()) {
        finish({}, QStringLiteral("impossibile attendere la risposta del browser su 127.0.0.1"));
        return;
    }
    m_handler->setCallbackText(
        QStringLiteral("Accesso a Google Drive completato. Puoi chiudere questa pagina e tornare a Ribolta."));
    connect(m_handler, &LoopbackReplyHandler::tokenRequestFailed, this,
        [this](const QString &reason) { finish({}, QStringLiteral("richiesta del token rifiutata: ") + reason); });

    m_flow = new QOAuth2AuthorizationCodeFlow(m_network, this);
    m_flow->setAuthorizationUrl(endpoints.authorization);
    m_flow->setAccessTokenUrl(endpoints.token);
    m_flow->setClientIdentifier(m_identity.clientId);
    if (!m_identity.clientSecret.isEmpty())
        m_flow->setClientIdentifierSharedKey(m_identity.clientSecret);
    m_flow->setScope(m_scopes.join(QLatin1Char(' ')));
    m_flow->setReplyHandler(m_handler);

    const QByteArray verifier = newCodeVerifier();
    const QByteArray challenge = codeChallenge(verifier);
    m_flow->setModifyParametersFunction(
        [verifier, challenge](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->insert(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
                parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
                // Without these Google gives no refresh token, and the sign-in would not survive the hour.
                parameters->insert(QStringLiteral("access_type"), QStringLiteral("offline"));
                parameters->insert(QStringLiteral("prompt"), QStringLiteral("consent"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                // Qt 6.4 would send the code percent-encoded twice.
                const QByteArray code = parameters->value(QStringLiteral("code")).toByteArray();
                parameters->replace(QStringLiteral("code"), QUrl::fromPercentEncoding(code));
                parameters->insert(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
            }
        });
    connect(m_flow, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
        const QString failure = m_openConsentUrl ? m_openConsentUrl(url) : QStringLiteral("Could not launch ");
        if (!failure.isEmpty())
            finish({}, failure);
    });
    connect(
        m_flow, &QAbstractOAuth2::error, this, [this](const QString &error, const QString &description, const QUrl &) {
            finish({},
                QStringLiteral("accesso non concesso: ") + error
                    + (description.isEmpty() ? QString() : QStringLiteral(" (") + description + QLatin1Char(')')));
        });
    connect(m_flow, &QAbstractOAuth::granted, this, [this] {
        DriveCredentials credentials;
        credentials.accessToken = m_flow->token();
        // Qt counts the lifetime from the system's clock; the program's clock decides when it is over.
        const qint64 lifetime
            = m_flow->expirationAt().isValid() ? QDateTime::currentDateTimeUtc().secsTo(m_flow->expirationAt()) : 0;
        credentials.expiry = Clock::now().toUTC().addSecs(lifetime);
        credentials.refreshToken = m_flow->refreshToken().isEmpty() ? QString() : m_flow->refreshToken();
        const QString granted = m_flow->scope().isEmpty() ? m_scopes.join(QLatin1Char(' ')) : m_flow->scope();
        credentials.scopes = granted.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        credentials.tokenType = QStringLiteral("Bearer");
        finish(credentials, QString());
    });
    m_timeout.start();
    m_flow->grant();
}

void DesktopSignIn::cancel(const QString &reason)
{
    finish({}, reason);
}

void DesktopSignIn::finish(const DriveCredentials &credentials, const QString &error)
{
    if (m_done)
        return;
    m_done = true;
    m_timeout.stop();
    if (m_handler)
        m_handler->close();
    emit finished(credentials, error);
}

#include "desktop_sign_in.moc"
