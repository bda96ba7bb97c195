#pragma once

#include "drive_credentials.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QNetworkAccessManager;
class QTcpServer;
class QTcpSocket;
class QUrl;

// One OAuth 2.0 consent flow for installed applications: the consent page opens in the user's browser, Google
// sends the browser back to a listener on 127.0.0.1 with a code and the flow's `state`, and the code (with its
// PKCE verifier) is exchanged for the credentials. The browser's page is answered only once the exchange is
// over, so that it says whether the sign-in completed. Only a request for the redirect address that carries the
// flow's `state` ends the flow; any other local request is answered and the listener goes on waiting. The flow
// ends once, with `finished`, after the credentials, a failure, the time-out or `cancel`.
class DesktopSignIn : public QObject
{
    Q_OBJECT
public:
    // Puts the consent address before the user; gives the failure text, empty when the address was opened.
    using OpenConsentUrl = std::function<QString(const QUrl &)>;

    DesktopSignIn(const DriveClientIdentity &identity, const QStringList &scopes, QNetworkAccessManager *network,
        OpenConsentUrl openConsentUrl, int timeoutMs, QObject *parent = nullptr);
    ~DesktopSignIn() override;

    void start();
    void cancel(const QString &reason);
    // The port of the loopback listener while the flow waits (0 otherwise).
    quint16 listenerPort() const;

signals:
    // `error` is empty when the credentials came.
    void finished(const DriveCredentials &credentials, const QString &error);

private:
    void takeConnection(QTcpSocket *socket);
    void drop(QTcpSocket *socket);
    void readRedirect(QTcpSocket *socket);
    void exchangeCode(const QString &code, QTcpSocket *browser);
    void answerBrowser(QTcpSocket *socket, int status, bool completed);
    void finish(const DriveCredentials &credentials, const QString &error);
    QString redirectUri() const;

    DriveClientIdentity m_identity;
    QStringList m_scopes;
    QPointer<QNetworkAccessManager> m_network;
    OpenConsentUrl m_openConsentUrl;
    QTcpServer *m_listener = nullptr;
    // The local connections whose request has not all come yet, oldest first.
    QList<QPointer<QTcpSocket>> m_unread;
    QByteArray m_state;
    QByteArray m_verifier;
    bool m_redirectTaken = false;
    QTimer m_timeout;
    bool m_done = false;
};
