#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

namespace glimmox {

// The icon for a symbol name of the design ("sparkles", "plus", "building.2", ...): the
// freedesktop theme icon mapped to it when the theme has one, else a bundled drawing.
// With a colour, the icon is drawn in that colour (as a tinted symbol is).
QIcon symbolIcon(QStringView symbolName);
QIcon symbolIcon(QStringView symbolName, const QColor& color);

} // namespace glimmox
