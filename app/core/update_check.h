#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTimer;

class QNetworkAccessManager;
class QNetworkReply;

// True when the latest version is newer than the running one. Both must have exactly three parts
// (major.minor.patch); a part that is not a whole number counts as 0.
bool isNewerVersion(const QString &running, const QString &latest);

// The version of the running program as its version information gives it, without the build number
// after "+"; empty when the program carries none.
QString runningVersion();

// The releases feed and the product's web site: the build settings, which tests point elsewhere.
QUrl releasesFeedAddress();
void setReleasesFeedAddress(const QUrl &address);
QUrl productWebSite();

// One silent look at the releases feed: a GET with a 3-second limit, "tag_name" without its "v"s,
// compared with the running version. Only a newer release is reported; every failure ends in silence.
// The limit is one timer for the whole request (a server trickling its answer cannot stretch it), and an answer
// larger than 1 MB is dropped unread as soon as its size is known or reached.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheck(QObject *parent = nullptr);
    void start(const QUrl &feed, const QString &running);
    bool isRunning() const { return !m_reply.isNull(); }

    static constexpr int kTimeoutMs = 3000;
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

signals:
    void newerVersionFound(const QString &version);
    // The check is over, whatever its outcome.
    void finished();

private:
    void handleReply(QNetworkReply *reply, const QString &running);
    // Takes what has arrived; drops the answer once it is known to exceed the limit.
    void readArrived(QNetworkReply *reply);

    QNetworkAccessManager *m_network;
    QTimer *m_limit;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_dropped = false;
};
