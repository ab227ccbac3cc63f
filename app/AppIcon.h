#pragma once

#include <QIcon>

namespace glimmox {

// The application's icon: white sparkles on a purple tile, the drawing of
// packaging/org.glimmox.GlimmoxStarvelApp.svg. Drawn in code, as Qt reads SVG only with its Svg module.
QIcon applicationIcon();

} // namespace glimmox
