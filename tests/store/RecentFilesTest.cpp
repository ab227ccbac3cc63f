#include "DealFileManager.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QVariantMap>

namespace glimmox {
namespace {

using testing::FileTest;
using testing::writeContents;

class RecentFiles : public FileTest
{
protected:
    // A file that exists, so the list keeps it.
    QString file(const QString& name)
    {
        const QString result = path(name);
        if (!QFile::exists(result)) {
            writeContents(result, "{}");
        }
        return result;
    }

    QStringList stored() const
    {
        return QSettings()
            .value(QString::fromUtf16(DealFileManager::recentFilesKey))
            .toStringList();
    }

    DealFileManager& manager = DealFileManager::shared();
};

TEST_F(RecentFiles, MostRecentFirstOneEntryPerPath)
{
    const QString a = file(QStringLiteral("a.json"));
    const QString b = file(QStringLiteral("b.json"));
    manager.saveRecentFile(a);
    manager.saveRecentFile(a);
    EXPECT_EQ(manager.getRecentFiles(), QStringList{a});
    manager.saveRecentFile(b);
    manager.saveRecentFile(a);
    EXPECT_EQ(manager.getRecentFiles(), (QStringList{a, b}));
}

TEST_F(RecentFiles, KeepsTheTenMostRecent)
{
    QStringList registered;
    for (int i = 1; i <= 11; ++i) {
        registered.prepend(file(QStringLiteral("deal %1.json").arg(i)));
        manager.saveRecentFile(registered.constFirst());
    }
    EXPECT_EQ(manager.getRecentFiles(), registered.first(10));
    EXPECT_FALSE(manager.getRecentFiles().contains(file(QStringLiteral("deal 1.json"))));
}

TEST_F(RecentFiles, VanishedFileIsSkippedThenPurged)
{
    const QString a = file(QStringLiteral("a.json"));
    const QString b = file(QStringLiteral("b.json"));
    manager.saveRecentFile(a);
    manager.saveRecentFile(b);
    ASSERT_TRUE(QFile::remove(a));

    EXPECT_EQ(manager.getRecentFiles(), QStringList{b});
    EXPECT_EQ(stored(), (QStringList{b, a})) << "reading does not rewrite the list";
    manager.saveRecentFile(file(QStringLiteral("c.json")));
    EXPECT_EQ(stored(), (QStringList{path(QStringLiteral("c.json")), b}));
}

TEST_F(RecentFiles, PathsAreAbsoluteAndCaseSensitive)
{
    const QString lower = file(QStringLiteral("deal.json"));
    const QString upper = file(QStringLiteral("Deal.json"));
    manager.saveRecentFile(lower);
    manager.saveRecentFile(upper);
    manager.saveRecentFile(path(QStringLiteral("sub/../deal.json")));
    EXPECT_EQ(manager.getRecentFiles(), (QStringList{lower, upper}));
}

// A list grown far past ten elsewhere (by hand, by another program) is read only as far as
// its first ten entries, and the next registration writes it back trimmed.
TEST_F(RecentFiles, AnOverlongStoredListIsReadToTenAndTrimmedAtTheNextRegistration)
{
    QStringList overlong;
    for (int i = 0; i < 12; ++i) {
        overlong.append(file(QStringLiteral("kept %1.json").arg(i)));
    }
    for (int i = 0; i < 20000; ++i) {
        overlong.append(path(QStringLiteral("gone %1.json").arg(i)));
    }
    QSettings().setValue(QString::fromUtf16(DealFileManager::recentFilesKey), overlong);

    EXPECT_EQ(manager.getRecentFiles(), overlong.first(10));
    const QString added = file(QStringLiteral("added.json"));
    manager.saveRecentFile(added);
    EXPECT_EQ(stored(), QStringList{added} + overlong.first(9));
}

TEST_F(RecentFiles, ClearEmptiesTheList)
{
    manager.saveRecentFile(file(QStringLiteral("a.json")));
    manager.clearRecentFiles();
    EXPECT_TRUE(manager.getRecentFiles().isEmpty());
    EXPECT_FALSE(QSettings().contains(QString::fromUtf16(DealFileManager::recentFilesKey)));
}

TEST_F(RecentFiles, ValueOfAnotherKindReadsEmptyAndIsOverwritten)
{
    const QVariant values[] = {
        QStringLiteral("not a list"),
        42,
        QVariantMap{{QStringLiteral("a"), path(QStringLiteral("a.json"))}},
        QStringList{QStringLiteral("relative/a.json"), QString()},
    };
    const QString a = file(QStringLiteral("a.json"));
    for (const QVariant& value : values) {
        QSettings().setValue(QString::fromUtf16(DealFileManager::recentFilesKey), value);
        EXPECT_TRUE(manager.getRecentFiles().isEmpty()) << value.toString().toStdString();
        manager.saveRecentFile(a);
        EXPECT_EQ(stored(), QStringList{a});
    }
}

} // namespace
} // namespace glimmox
