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
        qint64 atLastAdvance = 0; // what had moved when the window last started again
    };
    auto progress = std::make_shared<Progress>();
    // The window starts with the request and again whenever the transfer has moved the minimum since the last
    // start: it runs out only when the transfer has moved less than that for a whole window, whenever that is.
    auto *watch = new QTimer(reply);
    watch->setSingleShot(true);
    watch->setInterval(limits.stallWindowMs);
    const auto advance = [watch, progress, limits] {
        const qint64 moved = progress->received + progress->sent;
        if (moved - progress->atLastAdvance < limits.stallMinBytes)
            return;
        progress->atLastAdvance = moved;
        watch->start();
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [progress, advance](qint64 received, qint64) {
        progress->received = received;
        advance();
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [progress, advance](qint64 sent, qint64) {
        progress->sent = sent;
        advance();
    });
    QObject::connect(watch, &QTimer::timeout, reply, [reply, limits] {
        abortReply(reply,
            QStringLiteral("trasferimento interrotto: meno di %1 byte in %2 secondi")
                .arg(limits.stallMinBytes)
                .arg(limits.stallWindowMs / 1000.0));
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
