/*
 * Constructs the hub as a plain QObject with an optional parent.
 */
#include "app/CommandHub.h"

namespace glimmox {

CommandHub::CommandHub(QObject* parent)
    : QObject(parent)
{
}

} // namespace glimmox
