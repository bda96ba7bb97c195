#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Reads an ISO-8601 date ("2024-03-05") or date and time ("2024-03-05T14:30", with optional seconds, fraction of a
// second and zone offset "Z", "+02:00", "+0200" or "+02"; a space may stand for the "T"; the compact forms
// "20240305" and "T143000" are read as well). Without a zone the time is local; with one the result is that
// point in time, in UTC. A text in any other form, or naming a day or time that does not exist, gives no value.
std::optional<QDateTime> parseDateOrNull(const QString &text);
