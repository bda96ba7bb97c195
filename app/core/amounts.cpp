#include "amounts.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

std::optional<double> parseAmount(const QString &text)
{
    QString s = text.trimmed();
    const qsizetype firstComma = s.indexOf(QLatin1Char(','));
    if (firstComma > 0) {
        // Points before the comma group the thousands: each group after the first has three digits.
        const QStringList groups = s.left(firstComma).split(QLatin1Char('.'));
        for (qsizetype i = 1; i < groups.size(); ++i) {
            if (groups.at(i).size() != 3)
                return std::nullopt;
        }
        s = groups.join(QString()) + s.mid(firstComma);
    }
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseAmountOr(const QString &text, double whenEmpty)
{
    if (text.trimmed().isEmpty())
        return whenEmpty;
    return parseAmount(text);
}

namespace {

// Whole cents of an amount given in hundredths of a cent or finer, half away from zero. The value is first
// brought to a millionth of a cent, which removes the error of the binary arithmetic without moving any real
// amount (ten million euros are 10^15 millionths, well within a double's exact range).
double wholeCents(double cents)
{
    if (!std::isfinite(cents))
        return cents;
    // Adding 0 turns a negative zero (−0.001 rounded) into 0, which prints without a sign.
    return std::round(std::round(cents * 1e6) / 1e6) + 0.0;
}

} // namespace

double roundToCent(double amount)
{
    return wholeCents(amount * 100.0) / 100.0;
}

QString amountText(double amount)
{
    return QString::number(roundToCent(amount), 'f', 2);
}

QString euroText(double amount)
{
    return QStringLiteral("€") + amountText(amount);
}

VatTotals VatTotals::of(double linesSum, double vatRate)
{
    // In cents: subtotal × rate / 100 euros are subtotal × rate cents.
    const double subtotalCents = wholeCents(linesSum * 100.0);
    const double vatCents = wholeCents(linesSum * vatRate);
    VatTotals totals;
    totals.subtotal = subtotalCents / 100.0;
    totals.vat = vatCents / 100.0;
    totals.total = (subtotalCents + vatCents) / 100.0;
    return totals;
}

QString decimalWithPoint(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString vatRateText(double rate)
{
    if (!std::isfinite(rate))
        return QStringLiteral("0");
    return QString::number(rate, 'f', QLocale::FloatingPointShortest);
}
