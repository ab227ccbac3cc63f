// The settings files are checked before QSettings opens them: FIFOs, links that lead nowhere,
// folders and parents that are not folders make the session use throw-away settings.
#include "model/SettingsFileCheck.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>

using namespace glimmox;
using namespace Qt::StringLiterals;

namespace {

// A failed ASSERT leaves only this helper; the calling test records the failure and goes on.
void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// The file is closed when the QFile goes out of scope, so the text is on disk once the helper
// returns.
void makeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n");
}

// lstat looks at the path itself, neither following a link nor opening anything, so it cannot
// block on a FIFO.
bool isFifo(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST(SettingsFileCheck, NamesTheFilesQSettingsReads)
{
    // One folder ends in a slash and the other does not, yet both give a single separator. The
    // application's file comes before the organisation's, and the user's folder before the
    // system's, which is the order in which QSettings falls back.
    const QStringList files = settingsFilesIn({u"/home/u/.config/"_s, u"/etc/xdg"_s}, u"Glimmox"_s,
                                              u"GlimmoxStarvelApp"_s, u".conf"_s);
    EXPECT_EQ(files, QStringList({u"/home/u/.config/Glimmox/GlimmoxStarvelApp.conf"_s,
                                  u"/home/u/.config/Glimmox.conf"_s,
                                  u"/etc/xdg/Glimmox/GlimmoxStarvelApp.conf"_s,
                                  u"/etc/xdg/Glimmox.conf"_s}));
}

TEST(SettingsFileCheck, RefusesWhatIsNotARegularFileOrFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto at = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    makeFile(at("regular"));
    ASSERT_TRUE(QFile::link(at("regular"), at("link-to-regular")));
    makeFifo(at("fifo"));
    ASSERT_TRUE(QFile::link(at("fifo"), at("link-to-fifo")));
    // A symbolic link stores just the name of its target, so loop-a can be made before loop-b
    // exists. The second link then closes the circle.
    ASSERT_TRUE(QFile::link(at("loop-b"), at("loop-a")));
    ASSERT_TRUE(QFile::link(at("loop-a"), at("loop-b")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"folder"_s));
    // QSettings guards an INI file with a lock file beside it, named by appending .lock. A FIFO in
    // that place makes an otherwise regular file unusable.
    makeFile(at("locked"));
    makeFifo(at("locked.lock"));
    makeFifo(at("fifo-parent"));

    const struct
    {
        // Missing files and folders count as usable, as they can still be created.
        const char* path;
        const char* problem; // empty when the file can be used
    } cases[] = {
        {"missing", ""},
        {"missing-folder/app.conf", ""},
        {"regular", ""},
        {"link-to-regular", ""},
        {"folder/app.conf", ""},
        {"fifo", "is not a regular file"},
        {"link-to-fifo", "is not a regular file"},
        {"loop-a", "leads nowhere"},
        {"folder", "is a folder"},
        {"locked", "locked.lock\" is not a regular file"},
        {"regular/app.conf", "regular\" is not a folder"},
        {"fifo-parent/app.conf", "fifo-parent\" is not a folder"},
    };
    for (const auto& c : cases) {
        // Opening a FIFO for reading normally waits for a writer, so a check that did so would
        // hang here.
        const QString problem = settingsFileProblem(at(c.path));
        const std::string expected = c.problem;
        if (expected.empty()) {
            EXPECT_TRUE(problem.isEmpty()) << c.path << ": " << problem.toStdString();
        } else {
            // Just a part of the message is looked for, because the full path contains the
            // temporary folder's name, which changes from run to run.
            EXPECT_NE(problem.toStdString().find(expected), std::string::npos)
                << c.path << ": " << problem.toStdString();
        }
    }
    EXPECT_TRUE(isFifo(at("fifo"))) << "checking opens nothing";
}

// Puts the test program's settings locations back as the test main set them.
class SettingsLocationsRestorer
{
public:
    // QSettings keeps its file at folder/organisation/application.ini, while setPath wants the
    // folder itself. The constructor therefore goes up one level from the file's directory:
    // /a/Org/App.ini gives /a/Org/.., which the destructor cleans to /a.
    SettingsLocationsRestorer()
        : m_userFolder(QFileInfo(QSettings().fileName()).absolutePath() + u"/.."_s)
    {
    }
    // Being a destructor, this also runs when an ASSERT ends the test early, so later tests find
    // their usual locations.
    ~SettingsLocationsRestorer()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QDir::cleanPath(m_userFolder));
        // The system folder is not remembered but taken from Qt's built-in settings path.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           QLibraryInfo::path(QLibraryInfo::SettingsPath));
    }
    // Without copies the locations are put back once, at the end of the owning scope.
    SettingsLocationsRestorer(const SettingsLocationsRestorer&) = delete;
    SettingsLocationsRestorer& operator=(const SettingsLocationsRestorer&) = delete;

private:
    QString m_userFolder;
};

TEST(SettingsFileCheck, AnUnusableFileGivesThrowAwaySettingsAndOneMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Both folders lie inside the temporary one, so the guard looks at no real settings.
    const SettingsFolders folders{folder.filePath(u"config"_s), folder.filePath(u"etc"_s)};
    // The first name in the list is the user's own application file, the one a QSettings would
    // write to.
    const QString file = settingsFilesIn(folders, QCoreApplication::organizationName(),
                                         QCoreApplication::applicationName(), u".ini"_s)
                             .front();
    // mkfifo creates no parent folders, so they have to exist beforehand.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));

    // Usable files change nothing and say nothing.
    ::testing::internal::CaptureStderr();
    // Nothing exists under these names yet, and that counts as usable.
    EXPECT_TRUE(guardSettingsFiles(folders));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    makeFifo(file);
    // Has to be built before the guard redirects QSettings, since it reads the current location
    // from there.
    const SettingsLocationsRestorer restorer;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(guardSettingsFiles(folders));
    const QString message = QString::fromStdString(::testing::internal::GetCapturedStderr());
    // One newline means one line of output, although several files are checked.
    EXPECT_EQ(message.count(u'\n'), 1) << message.toStdString();
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"default settings"_s)) << message.toStdString();

    // Every QSettings of the session now reads and writes elsewhere; the FIFO stays as it was.
    {
        QSettings settings;
        EXPECT_FALSE(settings.contains(u"GlimmoxStarvelMainWindow/geometry"_s));
        settings.setValue(u"GlimmoxStarvelMainWindow/geometry"_s, QByteArray("frame"));
        // sync writes at once and updates the status, so NoError shows that the new place accepts
        // writes.
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
        EXPECT_NE(QFileInfo(settings.fileName()).absolutePath(), QFileInfo(file).absolutePath());
    }
    // A second QSettings finds the value, so the throw-away place is shared by the session and not
    // made anew for each object.
    EXPECT_EQ(QSettings().value(u"GlimmoxStarvelMainWindow/geometry"_s).toByteArray(), "frame");
    EXPECT_TRUE(isFifo(file));
}

} // namespace
