#pragma once

#include <QString>
#include <QStringList>

namespace glimmox {

// Both programs check the files QSettings will read before it first opens them: a FIFO in
// their place blocks the first read for ever, and a link to a device would be replaced by an
// INI file at the first save. When one cannot be used the program keeps its settings in a
// private throw-away folder for the session and never touches the real files.

// The folders QSettings reads INI settings from: the user's, then the system's.
struct SettingsFolders
{
    QString user;
    QString system;
};

// Qt's own choice of those folders on this platform (the XDG configuration folder and Qt's
// settings path); empty on platforms whose settings are not INI files.
SettingsFolders defaultSettingsFolders();

// The files QSettings reads for the organisation and application, in the order it reads
// them: the application's and the organisation's file in the user folder, then in the system
// folder. The extension is ".conf" for the native format, ".ini" for the INI format.
QStringList settingsFilesIn(const SettingsFolders& folders, const QString& organization,
                            const QString& application, const QString& extension);

// Why the file at path cannot serve as a settings file, or an empty string when it can. The
// file and its lock file may be missing or regular files (links to regular files included);
// every parent folder that exists must be a folder.
QString settingsFileProblem(const QString& path);

// Checks the settings files of the running application (its organisation and application
// names). When all can be used it changes nothing and returns true. Otherwise it says so once
// on standard error, sends every QSettings of this process to a private folder that is
// removed at exit (so the session starts with defaults and saves nothing), and returns false.
bool guardSettingsFiles(const SettingsFolders& folders = defaultSettingsFolders());

} // namespace glimmox
