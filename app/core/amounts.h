#pragma once

#include <QString>

#include <optional>

// Reads an amount typed by the user, the way every money field of the program reads it. Surrounding spaces are
// ignored. Points followed later by a comma group the thousands, the Italian way ("1.500,50" is 1500.50; a group
// that is not three digits, as in "1.2,3", makes the text unreadable);
// otherwise a comma stands for the decimal point ("12,5" is 12.5) and a point is the decimal point ("1.500" is
// 1.5). An empty text, or one that is still not a finite number ("1,2,3", ".", "abc"), gives no value.
std::optional<double> parseAmount(const QString &text);

// An amount field that may be left empty: an empty text (or one of spaces) gives `whenEmpty`, any other text what
// parseAmount reads, and no value when it does not read as an amount, so that the caller refuses it instead of
// taking a figure the user never typed.
std::optional<double> parseAmountOr(const QString &text, double whenEmpty);

// An amount rounded to the cent, half away from zero (0.285 → 0.29, −0.005 → −0.01). Amounts are binary
// fractions, so a half that the arithmetic left a hair below or above (60.75 × 22 / 100 = 13.364999…) still
// counts as a half.
double roundToCent(double amount);

// An amount as the program shows it: rounded to the cent as above, two decimals after a point, and no sign on an
// amount that rounds to zero ("40.00", "-12.50", "1.01" for 1.005, "0.00" for -0.004). A colour that depends on an
// amount is chosen on roundToCent of it, so the colour and the text always agree.
QString amountText(double amount);
// The euro sign and the amount text, without a space: "€40.00", "€-12.50".
QString euroText(double amount);

// The money rules of a quote or invoice, the same on screen and on paper: VAT = the sum of the lines × rate / 100
// rounded to the cent; total = the sum rounded to the cent + that VAT. So the three figures shown always add up.
struct VatTotals
{
    double subtotal = 0.0; // the sum of the lines, rounded to the cent
    double vat = 0.0;
    double total = 0.0;

    // `linesSum`: Σ quantity × unit price, as stored (without VAT); `vatRate` in per cent.
    static VatTotals of(double linesSum, double vatRate);
};

// The shortest decimal form of a number that always carries a decimal point: 1 → "1.0", 2.5 → "2.5",
// 1.25 → "1.25". Quantities are shown this way.
QString decimalWithPoint(double value);
// A VAT rate in its shortest form: 22 → "22", 22.5 → "22.5".
QString vatRateText(double rate);
