/*
 * Makes the icon by handing an SVG's resource path to drawingIcon.
 */
#include "widgets/AppIcon.h"

#include "widgets/Symbols.h"

namespace glimmox {

QIcon applicationIcon()
{
    return drawingIcon(QStringLiteral(":/glimmox/icons/org.glimmox.GlimmoxStarvelApp.svg"));
}

} // namespace glimmox
