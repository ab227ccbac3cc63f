#include "AppIcon.h"

#include "Symbols.h"

namespace glimmox {

QIcon applicationIcon()
{
    return drawingIcon(QStringLiteral(":/glimmox/icons/org.glimmox.GlimmoxStarvelApp.svg"));
}

} // namespace glimmox
