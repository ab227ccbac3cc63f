/*
 * Supplies default answers: a several-file panel becomes a single-file one giving at most one
 * path, and a folder panel is declined.
 */
#include "store/FileChooser.h"

namespace glimmox {

QStringList FileChooser::chooseOpenLocations(const QString& title, const QString& nameFilter)
{
    const std::optional<QString> chosen = chooseOpenLocation(title, nameFilter);
    return chosen ? QStringList{*chosen} : QStringList{};
}

std::optional<QString> FileChooser::chooseFolder(const QString&)
{
    return std::nullopt;
}

} // namespace glimmox
