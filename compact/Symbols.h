#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

// The symbols of the compact program's screens ("sparkles", "plus", "building.2", ...), the
// SVG drawings of assets/symbols/ in this program's resources, so they look the same under
// every icon theme. An unknown name draws a circle.
namespace glimmox::compact {

// The symbol drawn in `color`; without one, in the window text colour of the palette in
// force when it is drawn, so it follows a change of palette.
QIcon symbolIcon(QStringView name, const QColor& color = {});

// The program's icon: the application's drawing, white sparkles on a purple tile.
QIcon applicationIcon();

} // namespace glimmox::compact
