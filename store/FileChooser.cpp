#include "store/FileChooser.h"

namespace glimmox {

QStringList FileChooser::chooseOpenLocations(const QString& title, const QString& nameFilter)
{
    const std::optional<QString> chosen = chooseOpenLocation(title, nameFilter);
    return chosen ? QStringList{*chosen} : QStringList{};
}

} // namespace glimmox
