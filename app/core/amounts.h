#pragma once

#include <QString>

#include <optional>

// Reads an amount typed by the user: every comma stands for the decimal point, surrounding spaces are ignored.
// An empty text, or one that is still not a finite number ("1.2.3", ".", "abc"), gives no value.
std::optional<double> parseAmount(const QString &text);
