#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// The named colours of the compact program's screens, each in a light and a dark variant so
// that it stays readable on either window background.
namespace glimmox::compact::palette {

inline bool isDark()
{
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

inline QColor pick(QRgb light, QRgb dark)
{
    return QColor::fromRgb(isDark() ? dark : light);
}

inline QColor purple()
{
    return pick(0xAF52DE, 0xBF5AF2);
}
inline QColor green()
{
    return pick(0x28A745, 0x30D158);
}
inline QColor orange()
{
    return pick(0xE67E00, 0xFF9F0A);
}
inline QColor red()
{
    return pick(0xE0342B, 0xFF453A);
}
inline QColor blue()
{
    return pick(0x007AFF, 0x0A84FF);
}

// Captions and second lines: the text colour, muted.
inline QColor secondaryText()
{
    QColor text = QApplication::palette().color(QPalette::WindowText);
    text.setAlphaF(0.6f);
    return text;
}

// Behind cards and other control surfaces.
inline QColor controlBackground()
{
    return QApplication::palette().color(QPalette::Base);
}

inline QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace glimmox::compact::palette
