#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for tests: it answers every request with the status, headers and
// body it is given, or holds the connection open without answering, or trickles the body a byte at a time.
class HttpTestServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpTestServer(QObject *parent = nullptr);

    void respond(int status, const QByteArray &body, const QByteArray &contentType = "application/json");
    void neverAnswer() { m_silent = true; }
    // Answers the requests held while it never answered, with what respond() set since.
    void answerHeld();
    // Sends the answer's body one byte every `intervalMs` (its full length announced in the header).
    void trickle(int intervalMs) { m_trickleMs = intervalMs; }
    // Leaves out the Content-Length header: the body then ends when the connection closes.
    void omitContentLength() { m_omitLength = true; }
    QUrl url(const QString &path = QStringLiteral("/")) const;
    int requestCount() const { return m_requests.size(); }
    QList<QByteArray> requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_contentType;
    bool m_silent = false;
    int m_trickleMs = 0;
    bool m_omitLength = false;
    QList<QByteArray> m_requests;
    QList<QPointer<QTcpSocket>> m_held;
};
