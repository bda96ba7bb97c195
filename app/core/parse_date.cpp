/*
 * The text must match one pattern; the day and time are then checked, and the result is either a
 * local time or a UTC point shifted by the offset.
 */
#include "parse_date.h"

#include <QRegularExpression>

std::optional<QDateTime> parseDateOrNull(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))" // day
                       R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)" // time
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)")); // zone
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    const int year = m.captured(1).toInt();
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, millisecond = 0;
    if (m.hasCaptured(4)) {
        hour = m.captured(4).toInt();
        if (m.hasCaptured(5))
            minute = m.captured(5).toInt();
        if (m.hasCaptured(6))
            second = m.captured(6).toInt();
        if (m.hasCaptured(7))
            millisecond = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    }
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;

    // Group 8 is the whole zone part; without it the time is taken as local.
    if (!m.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);

    int offsetSeconds = 0;
    if (m.hasCaptured(9)) {
        const int hours = m.captured(10).toInt();
        const int minutes = m.hasCaptured(11) ? m.captured(11).toInt() : 0;
        if (minutes > 59)
            return std::nullopt;
        // "+02:30" gives (2·60+30)·60 = 9000 seconds; "Z" leaves group 9 uncaptured and the offset
        // at zero.
        offsetSeconds = (hours * 60 + minutes) * 60;
        if (m.captured(9) == QLatin1String("-"))
            offsetSeconds = -offsetSeconds;
    }
    // The wall time is read as UTC and moved back by the offset: 10:00+02:00 becomes 08:00 UTC.
    const QDateTime wall(date, time, Qt::UTC);
    return wall.addSecs(-offsetSeconds);
}
