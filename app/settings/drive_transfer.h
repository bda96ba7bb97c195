#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QNetworkReply;
class QNetworkRequest;

// How long a transfer with Google may crawl, how large a download may be, and what the sign-in's loopback
// listener bears of local connections.
struct DriveTransferLimits
{
    // A transfer that has not moved stallMinBytes for this long (since it began, or since it last moved that much)
    // is given up.
    int stallWindowMs = 60'000;
    qint64 stallMinBytes = 1024;
    qint64 maxDownloadBytes = 2LL * 1024 * 1024 * 1024; // 2 GB
    qint64 maxTokenAnswerBytes = 1024 * 1024; // 1 MB
    // A local connection that has not sent its whole request (line and headers) by then is closed.
    int signInRequestTimeoutMs = 10'000;
    // Local connections still sending their request at once; a new one beyond them closes the oldest.
    int signInMaxConnections = 16;

    static DriveTransferLimits current();
    // Tests shorten the limits; reset() brings back the ones above.
    static void set(const DriveTransferLimits &limits);
    static void reset();
};

// One upload or download that the user can end: the requests it sends are tracked, and cancel() aborts the
// one in flight and refuses every later one.
class DriveTransfer
{
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }
    // The request now on its way for this transfer.
    void track(QNetworkReply *reply);

    static QString cancelledText();

private:
    bool m_cancelled = false;
    QPointer<QNetworkReply> m_current;
};

// Every request to Google: no redirect to another scheme, host or port is followed (such an answer fails the
// request, so no token, code or secret reaches another server), and a transfer that moves less than the limit
// within a window counted from its last advance of that size is aborted when the window ends.
void guardRequest(QNetworkRequest &request);
void watchForStall(QNetworkReply *reply);

// Aborts the reply; the reason is what its result gives as the error.
void abortReply(QNetworkReply *reply, const QString &reason);
// The reason given to abortReply, empty when the reply was not aborted that way.
QString abortReason(const QNetworkReply *reply);
