/*
 * Translates a base input's label at each call through the installed translators.
 */
#include "model/DealFields.h"

#include <QCoreApplication>

namespace glimmox {

QString dealFieldLabel(const DealField& field)
{
    return QCoreApplication::translate("glimmox::DealFields", field.label);
}

} // namespace glimmox
