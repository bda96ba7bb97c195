/*
 * Serves the test HTTP server's connections. Each accepted socket is parented to the server and
 * calls serve() whenever bytes arrive. serve() collects bytes per socket in m_pending until the
 * head and the Content-Length body are complete, records the request, then either holds the socket
 * (while neverAnswer is set) or answers it. The answer comes from the handler, or else from the
 * values given to respond(). answer() writes the head and then sends the body according to the
 * response: delayed, cut short, paused in the middle, trickled or sent whole, then closes the
 * connection. answerHeld() later answers the held sockets using respond()'s values.
 */
#include "http_test_server.h"

#include <QTimer>

// Linear scan; with repeated headers, the first match wins.
QByteArray HttpTestServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

HttpTestServer::HttpTestServer(QObject *parent)
    : QObject(parent)
{
    // Port 0 lets the system pick a free port; url() reads it back with serverPort().
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may cover several sockets, so the loop drains all of them.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // Drops a closed socket's partial buffer so no entry stays keyed by a dead pointer.
            connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        }
    });
}

void HttpTestServer::respond(int status, const QByteArray &body, const QByteArray &contentType)
{
    m_status = status;
    m_body = body;
    m_contentType = contentType;
    // respond() ends never-answer mode, but a handler still answers new requests before these
    // values are used.
    m_silent = false;
}

QUrl HttpTestServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void HttpTestServer::serve(QTcpSocket *socket)
{
    // operator[] creates an empty buffer on a socket's first data.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    // Lines split on '\n' keep their '\r', which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Lines with no colon, or one at the start, are ignored.
        if (colon > 0)
            request.headers.append({lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
    }
    // A missing Content-Length gives 0. With the head ending at 100 and a length of 20, the
    // request is complete once the buffer holds 124 bytes.
    const qsizetype length = request.header("Content-Length").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return; // the body is still on its way
    request.body = buffer.mid(headEnd + 4, length);
    // Bytes past the declared body are discarded with the buffer on the next line.
    m_requests.append(buffer.left(headEnd + 4 + length));
    m_pending.remove(socket);
    // Held requests are still recorded and counted.
    if (m_silent) {
        m_held.append(socket);
        return;
    }
    answer(socket, m_handler ? m_handler(request) : Response {m_status, m_body, m_contentType});
}

void HttpTestServer::answerHeld()
{
    // Swaps m_held out first, so the list is emptied before any socket is answered. A QPointer
    // reads null for a socket destroyed meanwhile.
    const QList<QPointer<QTcpSocket>> held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket> &socket : held)
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            answer(socket, Response {m_status, m_body, m_contentType});
}

void HttpTestServer::answer(QTcpSocket *socket, const Response &response)
{
    if (response.delayMs > 0) {
        // The timer is parented to the socket and is dropped if the socket goes first. The copy
        // with delayMs zeroed re-enters answer() and takes the other branches.
        QTimer::singleShot(response.delayMs, socket, [this, socket, now = response]() mutable {
            now.delayMs = 0;
            answer(socket, now);
        });
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    // An announced length takes precedence over omitContentLength().
    if (response.announcedLength >= 0)
        head += "Content-Length: " + QByteArray::number(response.announcedLength) + "\r\n";
    else if (!m_omitLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    const int trickleMs = response.trickleMs > 0 ? response.trickleMs : m_trickleMs;
    // The connection stays open, so the client waits for the missing bytes.
    if (response.announcedLength > response.body.size()) {
        socket->write(head + response.body); // and the rest never comes
        return;
    }
    // A pause applies only when not trickling; otherwise pauseAfter sets the size of the first
    // burst below.
    if (response.pauseAfter >= 0 && trickleMs <= 0) {
        socket->write(head + response.body.left(response.pauseAfter));
        QTimer::singleShot(response.pauseMs, socket, [socket, rest = response.body.mid(response.pauseAfter)] {
            socket->write(rest);
            socket->disconnectFromHost();
        });
        return;
    }
    if (trickleMs <= 0) {
        socket->write(head + response.body);
        socket->disconnectFromHost();
        return;
    }
    // A burst of the first `pauseAfter` bytes, when set, and then the rest a byte at a time.
    const qsizetype burst = qMax<qsizetype>(0, response.pauseAfter);
    socket->write(head + response.body.left(burst));
    auto *timer = new QTimer(socket);
    // The counter is shared so that each tick sees the previous one's progress. For body "abc" and
    // pauseAfter 1, "a" is sent at once, then "b" and "c" on the next two ticks, and the fourth
    // tick disconnects.
    auto sent = std::make_shared<qsizetype>(burst);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(trickleMs);
}
