#include "store/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace glimmox {

namespace {

// The stored list. Formats that keep types store a string list; the INI format used on
// Linux hands a one-element list back as a single string, so a string counts as a list of
// one. Anything else reads as no list at all, and every entry must be an absolute path.
QStringList storedRecentFiles(const QSettings& settings)
{
    const QVariant value = settings.value(QString::fromUtf16(RecentFiles::settingsKey));
    QStringList entries;
    switch (value.typeId()) {
    case QMetaType::QStringList:
        entries = value.toStringList();
        break;
    case QMetaType::QString:
        entries = QStringList{value.toString()};
        break;
    default:
        return {};
    }
    // No more are ever kept; a list grown past that elsewhere costs nothing to read and is
    // written back trimmed at the next registration.
    if (entries.size() > RecentFiles::maximum) {
        entries.resize(RecentFiles::maximum);
    }
    QStringList paths;
    for (const QString& entry : std::as_const(entries)) {
        if (!entry.isEmpty() && QDir::isAbsolutePath(entry)) {
            paths.append(entry);
        }
    }
    return paths;
}

} // namespace

void RecentFiles::add(const QString& path)
{
    const QString added = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList recent = list();
    recent.removeAll(added);
    recent.prepend(added);
    if (recent.size() > maximum) {
        recent.resize(maximum);
    }
    QSettings settings;
    settings.setValue(QString::fromUtf16(settingsKey), recent);
}

QStringList RecentFiles::list()
{
    QStringList existing;
    const QSettings settings;
    for (const QString& path : storedRecentFiles(settings)) {
        if (QFileInfo(path).isFile()) {
            existing.append(path);
        }
    }
    return existing;
}

void RecentFiles::clear()
{
    QSettings settings;
    settings.remove(QString::fromUtf16(settingsKey));
}

} // namespace glimmox
