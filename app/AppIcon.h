#pragma once

#include <QIcon>

namespace glimmox {

// The application's icon, white sparkles on a purple tile: the drawing of
// packaging/org.glimmox.GlimmoxStarvelApp.svg, built into the program's resources.
QIcon applicationIcon();

} // namespace glimmox
