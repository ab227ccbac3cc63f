/*
 * Picks colours by the lightness of a palette's window background: each accent has a light and a
 * dark value, and the choice goes through one test. A palette with nothing set in it is first
 * replaced by the application's, so callers may leave the argument out.
 */
#include "widgets/Palette.h"

#include <QApplication>

namespace glimmox::palette {

namespace {

// May return a reference to `storage`, so the caller's `storage` has to live as long as the result
// is used. Without an application object the given palette is used as it is.
const QPalette& resolve(const QPalette& palette, QPalette& storage)
{
    // A default-constructed QPalette is the application's palette.
    if (palette.resolveMask() == 0 && qApp) {
        storage = QApplication::palette();
        return storage;
    }
    return palette;
}

// Light and dark variants of the system accent colours, as the platform draws them.
QColor pick(const QPalette& palette, QRgb light, QRgb dark)
{
    QPalette storage;
    return QColor::fromRgb(isDark(resolve(palette, storage)) ? dark : light);
}

} // namespace

bool isDark(const QPalette& palette)
{
    QPalette storage;
    const QPalette& p = resolve(palette, storage);
    // Lightness runs from 0 to 255: a window colour of 127 counts as dark, 128 as light.
    return p.color(QPalette::Window).lightness() < 128;
}

QColor purple(const QPalette& palette)
{
    return pick(palette, 0xAF52DE, 0xBF5AF2);
}
QColor green(const QPalette& palette)
{
    return pick(palette, 0x28A745, 0x30D158);
}
QColor orange(const QPalette& palette)
{
    return pick(palette, 0xE67E00, 0xFF9F0A);
}
QColor red(const QPalette& palette)
{
    return pick(palette, 0xE0342B, 0xFF453A);
}
QColor blue(const QPalette& palette)
{
    return pick(palette, 0x007AFF, 0x0A84FF);
}

QColor secondaryText(const QPalette& palette)
{
    QPalette storage;
    const QPalette& p = resolve(palette, storage);
    QColor text = p.color(QPalette::WindowText);
    text.setAlphaF(0.6f);
    return text;
}

QColor controlBackground(const QPalette& palette)
{
    QPalette storage;
    const QPalette& p = resolve(palette, storage);
    return p.color(QPalette::Base);
}

QColor withAlpha(QColor color, float alpha)
{
    // Replaces the opacity the colour had rather than multiplying it: a half-transparent colour
    // given 0.6 ends at 0.6.
    color.setAlphaF(alpha);
    return color;
}

QColor toneColor(MetricTone tone, const QPalette& palette)
{
    switch (tone) {
    case MetricTone::green:
        return green(palette);
    case MetricTone::orange:
        return orange(palette);
    case MetricTone::purple:
        return purple(palette);
    case MetricTone::blue:
        return blue(palette);
    case MetricTone::red:
        // Red leaves the switch for the shared return below, which also gives a value outside the
        // listed tones a colour.
        break;
    }
    return red(palette);
}

} // namespace glimmox::palette
