#pragma once

// A locale of the C library that the machine need not have installed: localedef compiles it
// into a folder of the test's own, and glibc finds it there when LOCPATH names that folder.
// A program started with LOCPATH then sets the locale of its environment as if the system had
// it, so a test sees both cases whatever `locale -a` lists here.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace glimmox::testing {

// The folder for LOCPATH that holds de_DE.UTF-8, or an empty text when it cannot be made
// (no localedef or no locale sources on this machine).
inline QString germanGlibcLocaleFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (!folder.isValid() || localedef.isEmpty()) {
            return false;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(localedef,
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), folder.filePath(QStringLiteral("de_DE.UTF-8"))});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }();
    return made ? folder.path() : QString();
}

} // namespace glimmox::testing
