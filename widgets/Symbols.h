#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

namespace glimmox {

// The icon for a symbol name of the design ("sparkles", "plus", "building.2", ...): the
// freedesktop theme icon mapped to it when the theme has one, else the bundled SVG drawing
// in the window text colour of the palette in force, so it follows a change of palette.
// With a colour, the bundled drawing in that colour (as a tinted symbol is; black for an
// invalid colour). An unknown name gets a circle.
QIcon symbolIcon(QStringView symbolName);
QIcon symbolIcon(QStringView symbolName, const QColor& color);

// The bundled drawing of a symbol whatever the icon theme, so it looks the same under every
// theme (the compact program's symbols): in `color`, or without a valid one in the window text
// colour of the palette in force when it is drawn. An unknown name gets a circle.
QIcon symbolDrawing(QStringView symbolName, const QColor& color = {});

// An SVG drawing of the resources (":/..."), rendered at each size asked for, as it is.
QIcon drawingIcon(const QString& resourcePath);

} // namespace glimmox
