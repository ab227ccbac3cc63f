#pragma once

#include <QString>
#include <QStringList>

namespace glimmox {

// The recent-files list: the deal files last opened or saved, most recent first, kept in the
// application's settings across runs. Entries are absolute paths; exports are never entered.
class RecentFiles
{
public:
    // The QSettings key of the list: a list of absolute paths, most recent first.
    static constexpr char16_t settingsKey[] = u"RecentFiles";
    static constexpr int maximum = 10;

    // Puts `path` (made absolute) first, once, and keeps the `maximum` most recent.
    static void add(const QString& path);
    // Most recent first; entries whose file is gone are left out.
    static QStringList list();
    static void clear();
};

} // namespace glimmox
