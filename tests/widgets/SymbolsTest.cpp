// The symbols are SVG drawings in the resources, tinted when they are drawn.
#include "widgets/Symbols.h"

#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPalette>

namespace glimmox {
namespace {

struct Ink
{
    int pixels = 0;        // pixels with any coverage
    bool oneColour = true; // every covered pixel has the tint's colour
};

Ink inkOf(const QIcon& icon, const QColor& tint)
{
    Ink ink;
    const QImage image = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                continue;
            }
            ++ink.pixels;
            // Edges are partly covered; a fully covered pixel is the tint itself.
            if (pixel.alpha() == 255 && pixel.rgb() != tint.rgb()) {
                ink.oneColour = false;
            }
        }
    }
    return ink;
}

// The icon's ink in the window text colour of a dark palette, the palette restored after.
Ink inkUnderADarkPalette(const QIcon& icon)
{
    const QColor text(0xe6, 0xe6, 0xe6);
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::WindowText, text);
    QApplication::setPalette(dark);
    const Ink ink = inkOf(icon, text);
    QApplication::setPalette(original);
    return ink;
}

TEST(Symbols, EveryDesignNameIsDrawnInItsTint)
{
    const QColor tint(0x34, 0xc7, 0x59);
    for (const char* name : {"plus", "sparkles", "building.2", "exclamationmark.triangle",
                             "percent", "chart.line.uptrend.xyaxis", "dollarsign.circle", "shield",
                             "chart.bar.fill", "list.bullet", "trash", "house", "no.such.symbol"}) {
        SCOPED_TRACE(name);
        for (const QIcon& icon : {symbolIcon(QString::fromLatin1(name), tint),
                                  symbolDrawing(QString::fromLatin1(name), tint)}) {
            const Ink ink = inkOf(icon, tint);
            EXPECT_GT(ink.pixels, 40);
            EXPECT_TRUE(ink.oneColour);
        }
    }
}

TEST(Symbols, AnUntintedSymbolFollowsThePalette)
{
    const struct
    {
        const char* name;
        QIcon icon;
    } cases[] = {
        // No theme icon is mapped for "percent", so the bundled drawing is used.
        {"symbolIcon percent", symbolIcon(u"percent")},
        // "shield" has a theme icon mapped to it; its drawing is the bundled one all the same.
        {"symbolDrawing shield", symbolDrawing(u"shield")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(inkOf(c.icon, QApplication::palette().color(QPalette::WindowText)).oneColour);
        const Ink ink = inkUnderADarkPalette(c.icon);
        EXPECT_GT(ink.pixels, 40);
        EXPECT_TRUE(ink.oneColour);
    }
}

TEST(Symbols, ADisabledSymbolIsFainter)
{
    const QIcon icon = symbolIcon(u"shield", Qt::red);
    const QImage normal = icon.pixmap(QSize(48, 48), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(48, 48), QIcon::Disabled).toImage();
    int strongest = 0;
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            strongest = std::max(strongest, qAlpha(disabled.pixel(x, y)));
        }
    }
    EXPECT_LT(strongest, 128);
    EXPECT_NE(normal, disabled);
}

} // namespace
} // namespace glimmox
