#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

namespace glimmox {

// The icon for a symbol name of the design ("sparkles", "plus", "building.2", ...): the
// freedesktop theme icon mapped to it when the theme has one, else the bundled SVG drawing
// in the window text colour of the palette in force, so it follows a change of palette.
// With a colour, the bundled drawing in that colour (as a tinted symbol is). An unknown
// name gets a circle.
QIcon symbolIcon(QStringView symbolName);
QIcon symbolIcon(QStringView symbolName, const QColor& color);

// An SVG drawing of the resources (":/..."), rendered at each size asked for, as it is.
QIcon drawingIcon(const QString& resourcePath);

} // namespace glimmox
