/*
 * Supplies the current time from a replaceable function, and formats date-times as local ISO text
 * with milliseconds.
 */
#include "clock.h"

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime Clock::now()
{
    const auto &s = source();
    // No source set, or an empty one, falls back to the system's local time.
    return s ? s() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

QString toIsoText(const QDateTime &dateTime)
{
    // Local time without an offset, as "2025-03-14T09:30:00.000".
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString nowIsoText()
{
    return toIsoText(Clock::now());
}
