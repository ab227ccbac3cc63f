#pragma once

#include "model/MetricTone.h"

#include <QColor>
#include <QPalette>

namespace glimmox::palette {

// The named system colours both programs' screens use, one definition each. Every colour is
// chosen for the palette given, by default the application's, so it stays readable on light
// and on dark window backgrounds.
QColor purple(const QPalette& palette = {});
QColor green(const QPalette& palette = {});
QColor orange(const QPalette& palette = {});
QColor red(const QPalette& palette = {});
QColor blue(const QPalette& palette = {});
// Secondary text (captions, second lines): the text colour, muted.
QColor secondaryText(const QPalette& palette = {});
// Behind cards and other control surfaces.
QColor controlBackground(const QPalette& palette = {});

// The colour of a figure's tone: green, orange, purple, blue or red.
QColor toneColor(MetricTone tone, const QPalette& palette = {});

// True when the window background is dark.
bool isDark(const QPalette& palette = {});

// The colour with this opacity.
QColor withAlpha(QColor color, float alpha);

} // namespace glimmox::palette
