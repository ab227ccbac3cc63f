// The full application facing a changed disk and a damaged settings file: a recent file that
// is deleted, replaced by garbage or made unreadable after "Open Recent" listed it, and
// settings whose recent list, first-launch flag and window frame are garbage.
#include "store/RecentFiles.h"
#include "tests/app/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <unistd.h>

using namespace glimmox;
using namespace glimmox::testing;

namespace {

class AppFaults : public AppFixture
{
public:
    // The items "Open Recent" offers now, as the user sees them when the File menu opens.
    QList<QAction*> recentItems()
    {
        window().menuCommands()->rebuildRecentMenu();
        QList<QAction*> items;
        for (QAction* action : window().menuCommands()->menus().openRecent->actions()) {
            if (!action->isSeparator() && action != actions().clearRecent) {
                items.append(action);
            }
        }
        return items;
    }
};

struct Damage
{
    const char* what;
    void (*apply)(const QString& path);
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST_F(AppFaults, ARecentFileDamagedAfterListingChangesNothing)
{
    const Damage damages[] = {
        {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"replaced by garbage",
         [](const QString& path) { writeBytes(path, QByteArray("\x00\xff garbage", 10)); }},
        {"truncated", [](const QString& path) { writeBytes(path, QByteArray("{\"id\": \"1B4E")); }},
        {"replaced by a folder",
         [](const QString& path) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QDir().mkdir(path));
         }},
        {"made unreadable",
         [](const QString& path) {
             if (::geteuid() == 0) {
                 // Permissions do not stop root; a file that is not a deal stands in.
                 writeBytes(path, QByteArray("[]"));
             } else {
                 ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
             }
         }},
    };
    int index = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const QString file = writeDealFileFor(Deal{.name = QStringLiteral("Recent")},
                                              QStringLiteral("recent-%1.json").arg(index++));
        RecentFiles::add(file);
        const Deal kept = addDeal(QStringLiteral("Kept"));
        store().setHasUnsavedChanges(false);
        const QList<Deal> before = store().deals();

        const QList<QAction*> items = recentItems();
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.first()->text(), QFileInfo(file).fileName());
        damage.apply(file);

        ::testing::internal::CaptureStdout();
        items.first()->trigger();
        QCoreApplication::processEvents();
        const std::string printed = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(printed.rfind("Failed to open recent file: ", 0), 0u) << printed;
        EXPECT_EQ(store().deals(), before);
        EXPECT_EQ(store().selectedDeal(), kept);
        EXPECT_FALSE(store().hasUnsavedChanges());
        EXPECT_NE(store().currentFileURL(), file);
        EXPECT_EQ(frontDialog<QMessageBox>(), nullptr);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(AppFaults, ADamagedSettingsFileStillStartsNormally)
{
    app.reset();
    {
        QSettings settings;
        settings.setValue(QString::fromUtf16(RecentFiles::settingsKey),
                          QVariantMap{{QStringLiteral("x"), 1}});
        settings.setValue(QString::fromLatin1(MainWindow::hasLaunchedBeforeKey),
                          QStringLiteral("perhaps"));
        settings.setValue(QString::fromLatin1(MainWindow::frameAutosaveName),
                          QByteArray("\x01\x02 not a frame", 14));
        settings.sync();
    }
    // Damage the file itself too: a line no INI reader understands.
    {
        QSettings settings;
        QFile file(settings.fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n[[[broken\x00\xff=\n", 15);
    }

    startApp();
    EXPECT_TRUE(window().isVisible());
    EXPECT_GE(window().width(), 1200);
    EXPECT_GE(window().height(), 700);
    EXPECT_TRUE(RecentFiles::list().isEmpty());
    EXPECT_TRUE(recentItems().isEmpty());

    // The next registration overwrites the damaged list.
    const QString file =
        writeDealFileFor(Deal{.name = QStringLiteral("Fresh")}, QStringLiteral("fresh.json"));
    RecentFiles::add(file);
    EXPECT_EQ(RecentFiles::list(), QStringList{file});
}
