#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

// A small HTTP/1.1 server on 127.0.0.1 for tests: it answers every request with the status, headers and
// body it is given, or holds the connection open without answering, or trickles the body a byte at a time, or
// begins late or pauses in the middle of the body, or lets a handler answer each request.
class HttpTestServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The value of a header (case-insensitive name), empty when absent.
        QByteArray header(const QByteArray &name) const;
        QUrl url() const { return QUrl(QString::fromUtf8(target)); }
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers; // more headers, such as Location
        int trickleMs = 0; // as trickle(), for this answer only
        qint64 announcedLength = -1; // a Content-Length other than the body's (the body then stops short)
        // When not negative: the head and this many bytes of the body go at once, the rest `pauseMs` later, or a
        // byte at a time when the answer trickles.
        qint64 pauseAfter = -1;
        int pauseMs = 0;
        int delayMs = 0; // the answer begins this long after the request came
    };

    explicit HttpTestServer(QObject *parent = nullptr);

    void respond(int status, const QByteArray &body, const QByteArray &contentType = "application/json");
    void neverAnswer() { m_silent = true; }
    // Answers the requests held while it never answered, with what respond() set since.
    void answerHeld();
    // Sends the answer's body one byte every `intervalMs` (its full length announced in the header).
    void trickle(int intervalMs) { m_trickleMs = intervalMs; }
    // Leaves out the Content-Length header: the body then ends when the connection closes.
    void omitContentLength() { m_omitLength = true; }
    // Each request is answered by the handler (unless the server holds it).
    void setHandler(std::function<Response(const Request &)> handler) { m_handler = std::move(handler); }
    QUrl url(const QString &path = QStringLiteral("/")) const;
    int requestCount() const { return m_requests.size(); }
    // Each request whole: its head and its body.
    QList<QByteArray> requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_contentType;
    bool m_silent = false;
    int m_trickleMs = 0;
    bool m_omitLength = false;
    std::function<Response(const Request &)> m_handler;
    QList<QByteArray> m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_held;
};
