#pragma once

#include <QIcon>

namespace glimmox {

// The icon of both programs, white sparkles on a purple tile: the drawing of
// packaging/org.glimmox.GlimmoxStarvelApp.svg, built into the widgets library's resources.
QIcon applicationIcon();

} // namespace glimmox
