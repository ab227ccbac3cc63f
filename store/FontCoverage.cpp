#include "FontCoverage.h"

namespace glimmox {

QString trueTypeFontCovering(const QString& text)
{
    Q_UNUSED(text);
    return {};
}

} // namespace glimmox
