#pragma once

// The surroundings of a real windowed program started by a test: home, runtime, settings,
// data and cache all inside one folder of the test's own, so the program meets neither the
// user's files nor an instance the user runs.
#include <QDir>
#include <QProcessEnvironment>
#include <QString>

namespace glimmox::testing {

inline QProcessEnvironment programEnvironment(const QString& folder)
{
    const QDir home(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The full application's deal library in those surroundings.
inline QString programLibrary(const QString& folder)
{
    return QDir(folder).filePath(
        QStringLiteral("data/Glimmox/GlimmoxStarvelApp/Deal Library.sqlite"));
}

} // namespace glimmox::testing
