/*
 * Decides before the first QSettings is opened whether its files can be used, and redirects the
 * session to a temporary folder when they cannot. guardSettingsFiles asks settingsFilesIn for the
 * candidate paths and passes them to settingsFileProblem, which tests the file, its lock file and
 * the parent folders by kind alone, without opening them. The first problem found ends the search
 * and is the one reported.
 */
#include "model/SettingsFileCheck.h"

#include <cstdio>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace glimmox {

namespace {

// What stands at path, when it is not what a settings file or its folder may be.
QString kindProblem(const QFileInfo& info, bool mustBeFolder)
{
    // exists() follows links, so a dangling link counts as missing; tested after the next check,
    // it would pass as a file yet to be created.
    if (info.isSymLink() && !info.exists()) {
        return QStringLiteral("is a symbolic link that leads nowhere (a loop or a missing target)");
    }
    if (!info.exists()) {
        return {};
    }
    if (mustBeFolder) {
        return info.isDir() ? QString() : QStringLiteral("is not a folder");
    }
    if (info.isDir()) {
        return QStringLiteral("is a folder");
    }
    // Links are followed here too, so a link to a regular file passes, while a FIFO or a device,
    // which exists but is no regular file, is refused.
    return info.isFile() ? QString() : QStringLiteral("is not a regular file");
}

} // namespace

SettingsFolders defaultSettingsFolders()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The same places QSettings uses for INI files on XDG platforms.
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QLibraryInfo::path(QLibraryInfo::SettingsPath)};
#else
    return {};
#endif
}

QStringList settingsFilesIn(const SettingsFolders& folders, const QString& organization,
                            const QString& application, const QString& extension)
{
    QStringList files;
    for (const QString& folder : {folders.user, folders.system}) {
        if (folder.isEmpty() || organization.isEmpty()) {
            continue;
        }
        const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
        if (!application.isEmpty()) {
            // With folder /etc/xdg, organization Org, application App and extension .conf this
            // gives /etc/xdg/Org/App.conf, then /etc/xdg/Org.conf.
            files << base + organization + QLatin1Char('/') + application + extension;
        }
        files << base + organization + extension;
    }
    return files;
}

QString settingsFileProblem(const QString& path)
{
    // Made absolute so that the walk over the parents below reaches the root whatever the working
    // directory.
    const QString file = QDir::cleanPath(QDir(path).absolutePath());
    for (const QString& candidate : {file, file + QStringLiteral(".lock")}) {
        if (const QString problem = kindProblem(QFileInfo(candidate), false); !problem.isEmpty()) {
            return QStringLiteral("\"%1\" %2").arg(QDir::toNativeSeparators(candidate), problem);
        }
    }
    // Every parent up to the root, as far as it exists.
    QString folder = QFileInfo(file).absolutePath();
    while (true) {
        if (const QString problem = kindProblem(QFileInfo(folder), true); !problem.isEmpty()) {
            return QStringLiteral("\"%1\" %2").arg(QDir::toNativeSeparators(folder), problem);
        }
        // The root is its own parent, which ends the walk.
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) {
            return {};
        }
        folder = parent;
    }
}

bool guardSettingsFiles(const SettingsFolders& folders)
{
    const QSettings::Format format = QSettings::defaultFormat();
    // Formats registered by the application are left unchecked and count as usable.
    if (format != QSettings::NativeFormat && format != QSettings::IniFormat) {
        return true;
    }
    const QString extension =
        format == QSettings::IniFormat ? QStringLiteral(".ini") : QStringLiteral(".conf");
    QString problem;
    const QStringList files = settingsFilesIn(folders, QCoreApplication::organizationName(),
                                              QCoreApplication::applicationName(), extension);
    for (const QString& file : files) {
        problem = settingsFileProblem(file);
        if (!problem.isEmpty()) {
            break;
        }
    }
    if (problem.isEmpty()) {
        return true;
    }

    // Kept until the process ends, then removed with whatever the session stored in it.
    static std::unique_ptr<QTemporaryDir> privateFolder;
    privateFolder = std::make_unique<QTemporaryDir>();
    // Even when the temporary folder could not be created, the paths must lead away from the real
    // files.
    const QString place = privateFolder->isValid()
                              ? privateFolder->path()
                              : QDir::tempPath() + QStringLiteral("/unusable-settings");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // setPath affects only QSettings objects created afterwards, so this function must run before
    // the first one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, place + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       place + QStringLiteral("/system"));

    const QByteArray line = QStringLiteral("%1: cannot use the settings: %2; starting with default "
                                           "settings, and nothing is saved in this session.\n")
                                .arg(QCoreApplication::applicationName(), problem)
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    return false;
}

} // namespace glimmox
