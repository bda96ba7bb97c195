/*
 * Checks a release feed for a newer version. start sends one GET and limits it in time with a
 * single-shot timer, and in size both by the declared length and by the bytes read. handleReply
 * parses the JSON's tag_name, compares it with the running version and emits newerVersionFound
 * before finished. m_body and m_dropped hold the state of the reply in flight between readArrived
 * and handleReply.
 */
#include "update_check.h"

#include "build_settings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace {
// Text that is not a base-10 integer after trimming counts as 0: "3 " gives 3, and "rc1" gives 0.
int versionPart(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// The body as text in the character set that the response declares (UTF-8 when it declares none).
QString bodyText(QNetworkReply *reply, const QByteArray &body)
{
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const qsizetype at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // For text/plain; charset="ISO-8859-1" this yields ISO-8859-1; a charset the decoder does
        // not know falls back to UTF-8.
        const QString charset
            = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed().remove(QLatin1Char('"'));
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}
} // namespace

namespace {
QUrl &feedOverride()
{
    static QUrl address;
    return address;
}
} // namespace

QUrl releasesFeedAddress()
{
    // An empty override means the address fixed in the build settings is used.
    return feedOverride().isEmpty() ? QUrl(QString::fromUtf8(BuildSettings::releasesFeedAddress)) : feedOverride();
}

void setReleasesFeedAddress(const QUrl &address)
{
    feedOverride() = address;
}

QUrl productWebSite()
{
    return QUrl(QString::fromUtf8(BuildSettings::productWebSite));
}

bool isNewerVersion(const QString &running, const QString &latest)
{
    const QStringList current = running.split(QLatin1Char('.'));
    const QStringList next = latest.split(QLatin1Char('.'));
    if (current.size() != 3 || next.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const int a = versionPart(current.at(i));
        const int b = versionPart(next.at(i));
        if (b != a)
            return b > a;
    }
    return false;
}

QString runningVersion()
{
    // Build metadata after '+' is dropped: 1.2.3+abc gives 1.2.3.
    return QCoreApplication::applicationVersion().section(QLatin1Char('+'), 0, 0);
}

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

void UpdateCheck::start(const QUrl &feed, const QString &running)
{
    // Nothing is requested without a running version or a valid feed, but finished is still
    // emitted, so callers see it in this case too.
    if (running.isEmpty() || !feed.isValid()) {
        emit finished();
        return;
    }
    QNetworkRequest request(feed);
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    m_body.clear();
    m_dropped = false;
    // Whatever arrives, the request ends 3 seconds after it started.
    m_limit->start(kTimeoutMs);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the limit aborts the request before the body is read; the abort
        // still leads to finished and handleReply.
        if (length.isValid() && length.toLongLong() > kMaxAnswerBytes) {
            m_dropped = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readArrived(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, running] { handleReply(reply, running); });
}

void UpdateCheck::readArrived(QNetworkReply *reply)
{
    if (m_dropped)
        return;
    // Reads at most one byte past the limit, which is enough to tell an oversized answer from one
    // that exactly fits.
    m_body += reply->read(kMaxAnswerBytes + 1 - m_body.size());
    if (m_body.size() > kMaxAnswerBytes) {
        m_dropped = true;
        m_body.clear();
        reply->abort();
    }
}

void UpdateCheck::handleReply(QNetworkReply *reply, const QString &running)
{
    reply->deleteLater();
    m_limit->stop();
    if (!m_dropped) {
        // The last bytes can still be buffered when finished arrives, so they are read here with
        // the same cap.
        m_body += reply->read(kMaxAnswerBytes + 1 - m_body.size());
        m_dropped = m_body.size() > kMaxAnswerBytes;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_dropped && reply->error() == QNetworkReply::NoError && status == 200) {
        const QJsonDocument doc = QJsonDocument::fromJson(bodyText(reply, m_body).toUtf8());
        const QJsonValue tag = doc.isObject() ? doc.object().value(QStringLiteral("tag_name")) : QJsonValue();
        if (tag.isString()) {
            // Every 'v' is removed, so a tag of v1.4.0 is compared as 1.4.0.
            const QString latest = tag.toString().remove(QLatin1Char('v'));
            if (isNewerVersion(running, latest))
                emit newerVersionFound(latest);
        }
    }
    m_body.clear();
    emit finished();
}
