#pragma once

#include <QDateTime>

#include <functional>

// The program's one source of the current time, replaceable so that tests of dates,
// reminders and the backup cycle never wait for real time.
namespace Clock {
QDateTime now();
// Replaces the source of the time; an empty function restores the system clock.
void setSource(std::function<QDateTime()> source);
} // namespace Clock

// The current local date-time as ISO-8601 text with milliseconds, the form stored in date columns.
QString nowIsoText();
QString toIsoText(const QDateTime &dateTime);
