#pragma once

#include <QString>

namespace glimmox {

// Finds, through fontconfig, an installed TrueType font file that covers every character of
// a text, preferring DejaVu Sans. Empty when no such font is installed.
QString trueTypeFontCovering(const QString& text);

} // namespace glimmox
