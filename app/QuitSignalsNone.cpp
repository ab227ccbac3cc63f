// Systems without POSIX signals: the program ends on its own Quit command only.
#include "app/QuitSignals.h"

namespace glimmox {

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
}

QuitSignals::~QuitSignals() = default;

} // namespace glimmox
