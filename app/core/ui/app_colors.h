/*
 * Named colour constants stored as packed ARGB values, plus two helpers that turn a colour into a
 * translucent one.
 */
#pragma once

#include <QColor>

// The Material colours the screens use, as QRgb values: QColor(AppColors::blueAccent).
namespace AppColors {

// Every constant is in 0xAARRGGBB order.
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;

// Seed of the theme: blue grey (96, 125, 139).
constexpr QRgb seed = 0xFF607D8B;
// blueGrey holds the same value as seed.
constexpr QRgb blueGrey = 0xFF607D8B;
constexpr QRgb blueGrey50 = 0xFFECEFF1;
constexpr QRgb blueGrey100 = 0xFFCFD8DC;
constexpr QRgb blueGrey700 = 0xFF455A64;
constexpr QRgb blueGrey900 = 0xFF263238;

constexpr QRgb blue = 0xFF2196F3;
constexpr QRgb blue50 = 0xFFE3F2FD;
constexpr QRgb blue100 = 0xFFBBDEFB;
constexpr QRgb blue800 = 0xFF1565C0;
constexpr QRgb blueAccent = 0xFF448AFF;
constexpr QRgb lightBlue = 0xFF03A9F4;
constexpr QRgb lightBlue50 = 0xFFE1F5FE;
constexpr QRgb indigo = 0xFF3F51B5;
constexpr QRgb indigo50 = 0xFFE8EAF6;

constexpr QRgb red = 0xFFF44336;
constexpr QRgb red50 = 0xFFFFEBEE;
constexpr QRgb red100 = 0xFFFFCDD2;
constexpr QRgb red700 = 0xFFD32F2F;
constexpr QRgb red800 = 0xFFC62828;
constexpr QRgb redAccent = 0xFFFF5252;

constexpr QRgb orange = 0xFFFF9800;
constexpr QRgb orange50 = 0xFFFFF3E0;
constexpr QRgb orange100 = 0xFFFFE0B2;
constexpr QRgb orange700 = 0xFFF57C00;
constexpr QRgb orange800 = 0xFFEF6C00;
constexpr QRgb orangeAccent = 0xFFFFAB40;
constexpr QRgb deepOrange = 0xFFFF5722;
constexpr QRgb amber = 0xFFFFC107;
constexpr QRgb amber800 = 0xFFFF8F00;

constexpr QRgb yellow800 = 0xFFF9A825;

constexpr QRgb green = 0xFF4CAF50;
constexpr QRgb green50 = 0xFFE8F5E9;
constexpr QRgb green100 = 0xFFC8E6C9;
constexpr QRgb green600 = 0xFF43A047;
constexpr QRgb green700 = 0xFF388E3C;
constexpr QRgb green800 = 0xFF2E7D32;

constexpr QRgb teal = 0xFF009688;
constexpr QRgb teal50 = 0xFFE0F2F1;
constexpr QRgb purple = 0xFF9C27B0;
constexpr QRgb purple50 = 0xFFF3E5F5;

// grey and grey500 hold the same value.
constexpr QRgb grey = 0xFF9E9E9E;
constexpr QRgb grey50 = 0xFFFAFAFA;
constexpr QRgb grey100 = 0xFFF5F5F5;
constexpr QRgb grey200 = 0xFFEEEEEE;
constexpr QRgb grey300 = 0xFFE0E0E0;
constexpr QRgb grey400 = 0xFFBDBDBD;
constexpr QRgb grey500 = 0xFF9E9E9E;
constexpr QRgb grey600 = 0xFF757575;
constexpr QRgb grey700 = 0xFF616161;
constexpr QRgb grey800 = 0xFF424242;
constexpr QRgb grey900 = 0xFF212121;

// Dark text (black at 87 %) as an opaque colour on white.
constexpr QRgb darkText = 0xFF212121;

// Colours with transparency: use QColor::fromRgba.
constexpr QRgb black54 = 0x8A000000;
// These carry alpha below FF. QColor(QRgb) ignores alpha, so the full value survives only through
// QColor::fromRgba.
constexpr QRgb black12 = 0x1F000000;
constexpr QRgb white70 = 0xB3FFFFFF;

// A colour with the given opacity (0..1), as the screens use for tints: withOpacity(AppColors::green, 0.15).
inline QColor withOpacity(QRgb rgb, qreal opacity)
{
    // fromRgb ignores the alpha byte of rgb, so the result depends only on the colour channels and
    // the opacity given.
    QColor c = QColor::fromRgb(rgb);
    // opacity runs from 0 to 1. For example, 0.15 gives an alpha of about 38 out of 255.
    c.setAlphaF(opacity);
    return c;
}

inline QColor withOpacity(const QColor &color, qreal opacity)
{
    // This replaces whatever alpha the colour already had and keeps its channels.
    QColor c = color;
    c.setAlphaF(opacity);
    return c;
}

} // namespace AppColors
