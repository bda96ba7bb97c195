#include "drive_transfer.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <optional>

namespace {

constexpr const char *kAbortReasonProperty = "ribolta_abort_reason";

std::optional<DriveTransferLimits> &limitsOverride()
{
    static std::optional<DriveTransferLimits> limits;
    return limits;
}

} // namespace

DriveTransferLimits DriveTransferLimits::current()
{
    return limitsOverride().value_or(DriveTransferLimits {});
}

void DriveTransferLimits::set(const DriveTransferLimits &limits)
{
    limitsOverride() = limits;
}

void DriveTransferLimits::reset()
{
    limitsOverride().reset();
}

void DriveTransfer::cancel()
{
    m_cancelled = true;
    if (m_current)
        abortReply(m_current, cancelledText());
}

void DriveTransfer::track(QNetworkReply *reply)
{
    m_current = reply;
}

QString DriveTransfer::cancelledText()
{
    return QStringLiteral("trasferimento annullato dall'utente");
}

void guardRequest(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The stall watch below decides when a slow transfer is over.
    request.setTransferTimeout(0);
}

void watchForStall(QNetworkReply *reply)
{
    const DriveTransferLimits limits = DriveTransferLimits::current();
    struct Progress
    {
        qint64 received = 0;
        qint64 sent = 0;
        qint64 atLastLook = 0;
    };
    auto progress = std::make_shared<Progress>();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
        [progress](qint64 received, qint64) { progress->received = received; });
    QObject::connect(
        reply, &QNetworkReply::uploadProgress, reply, [progress](qint64 sent, qint64) { progress->sent = sent; });
    auto *watch = new QTimer(reply);
    watch->setInterval(limits.stallWindowMs);
    QObject::connect(watch, &QTimer::timeout, reply, [reply, progress, limits] {
        const qint64 moved = progress->received + progress->sent;
        if (moved - progress->atLastLook < limits.stallMinBytes) {
            abortReply(reply,
                QStringLiteral("trasferimento interrotto: meno di %1 byte in %2 secondi")
                    .arg(limits.stallMinBytes)
                    .arg(limits.stallWindowMs / 1000.0));
            return;
        }
        progress->atLastLook = moved;
    });
    QObject::connect(reply, &QNetworkReply::finished, watch, &QTimer::stop);
    watch->start();
}

void abortReply(QNetworkReply *reply, const QString &reason)
{
    if (!reply || !abortReason(reply).isEmpty())
        return;
    reply->setProperty(kAbortReasonProperty, reason);
    if (!reply->isFinished())
        reply->abort();
}

QString abortReason(const QNetworkReply *reply)
{
    return reply->property(kAbortReasonProperty).toString();
}
