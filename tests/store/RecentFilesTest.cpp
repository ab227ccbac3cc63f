/*
 * Tests the recent-files list from two sides: RecentFiles::list() gives what a caller sees, and
 * the raw QSettings value gives what was persisted. The two can differ, because reading leaves out
 * entries whose file is gone while the stored value stays as it was until the next add(). The
 * fixture therefore creates real files in the base fixture's temporary folder. The settings
 * outlive a single test, so the tests depend on the base fixture clearing the list around each
 * one.
 */
#include "store/RecentFiles.h"

#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QVariantMap>

namespace glimmox {
namespace {

using testing::FileTest;
using testing::writeContents;

class RecentFileList : public FileTest
{
protected:
    // A file that exists, so the list keeps it.
    QString file(const QString& name)
    {
        const QString result = path(name);
        // Writes only when the file is absent, so a test can call this again for the same name
        // just to get the path.
        if (!QFile::exists(result)) {
            writeContents(result, "{}");
        }
        return result;
    }

    QStringList stored() const
    {
        // Reads the setting directly, past the filtering that list() applies. A missing key gives
        // an empty list.
        return QSettings().value(QString::fromUtf16(RecentFiles::settingsKey)).toStringList();
    }
};

TEST_F(RecentFileList, MostRecentFirstOneEntryPerPath)
{
    const QString a = file(QStringLiteral("a.json"));
    const QString b = file(QStringLiteral("b.json"));
    RecentFiles::add(a);
    RecentFiles::add(a);
    EXPECT_EQ(RecentFiles::list(), QStringList{a});
    RecentFiles::add(b);
    // Adding a again moves it to the front: the order goes from b, a to a, b, with no third entry.
    RecentFiles::add(a);
    EXPECT_EQ(RecentFiles::list(), (QStringList{a, b}));
}

TEST_F(RecentFileList, KeepsTheTenMostRecent)
{
    QStringList registered;
    for (int i = 1; i <= 11; ++i) {
        // Prepending mirrors the expected order: after the loop the list runs from deal 11 down to
        // deal 1, so first(10) ends at deal 2.
        registered.prepend(file(QStringLiteral("deal %1.json").arg(i)));
        RecentFiles::add(registered.constFirst());
    }
    EXPECT_EQ(RecentFiles::list(), registered.first(10));
    // deal 1.json is still on disk, so only the limit of ten can explain its absence.
    EXPECT_FALSE(RecentFiles::list().contains(file(QStringLiteral("deal 1.json"))));
}

TEST_F(RecentFileList, VanishedFileIsSkippedThenPurged)
{
    const QString a = file(QStringLiteral("a.json"));
    const QString b = file(QStringLiteral("b.json"));
    RecentFiles::add(a);
    RecentFiles::add(b);
    ASSERT_TRUE(QFile::remove(a));

    EXPECT_EQ(RecentFiles::list(), QStringList{b});
    EXPECT_EQ(stored(), (QStringList{b, a})) << "reading does not rewrite the list";
    RecentFiles::add(file(QStringLiteral("c.json")));
    // The add() that stores c also drops a, whose file is gone.
    EXPECT_EQ(stored(), (QStringList{path(QStringLiteral("c.json")), b}));
}

TEST_F(RecentFileList, PathsAreAbsoluteAndCaseSensitive)
{
    const QString lower = file(QStringLiteral("deal.json"));
    const QString upper = file(QStringLiteral("Deal.json"));
    RecentFiles::add(lower);
    RecentFiles::add(upper);
    // The folder sub is never created, so the path has to be reduced as text to deal.json. It then
    // matches lower and moves it ahead of upper.
    RecentFiles::add(path(QStringLiteral("sub/../deal.json")));
    EXPECT_EQ(RecentFiles::list(), (QStringList{lower, upper}));
}

// A list grown far past ten elsewhere (by hand, by another program) is read only as far as
// its first ten entries, and the next registration writes it back trimmed.
TEST_F(RecentFileList, AnOverlongStoredListIsReadToTenAndTrimmedAtTheNextRegistration)
{
    QStringList overlong;
    // Twelve existing files come first, so the first ten entries are all kept ones; the 20000
    // after them name files that were never created.
    for (int i = 0; i < 12; ++i) {
        overlong.append(file(QStringLiteral("kept %1.json").arg(i)));
    }
    for (int i = 0; i < 20000; ++i) {
        overlong.append(path(QStringLiteral("gone %1.json").arg(i)));
    }
    QSettings().setValue(QString::fromUtf16(RecentFiles::settingsKey), overlong);

    EXPECT_EQ(RecentFiles::list(), overlong.first(10));
    const QString added = file(QStringLiteral("added.json"));
    RecentFiles::add(added);
    // One new entry plus kept 0 to kept 8 makes ten again.
    EXPECT_EQ(stored(), QStringList{added} + overlong.first(9));
}

TEST_F(RecentFileList, ClearEmptiesTheList)
{
    RecentFiles::add(file(QStringLiteral("a.json")));
    RecentFiles::clear();
    EXPECT_TRUE(RecentFiles::list().isEmpty());
    // Clearing removes the key itself and does not leave an empty list behind.
    EXPECT_FALSE(QSettings().contains(QString::fromUtf16(RecentFiles::settingsKey)));
}

TEST_F(RecentFileList, ValueOfAnotherKindReadsEmptyAndIsOverwritten)
{
    // The last value has the right type but unusable entries: a relative path and an empty string.
    // QVariant also turns a plain string into a list of one, so the first value can reach the same
    // check on entries.
    const QVariant values[] = {
        QStringLiteral("not a list"),
        42,
        QVariantMap{{QStringLiteral("a"), path(QStringLiteral("a.json"))}},
        QStringList{QStringLiteral("relative/a.json"), QString()},
    };
    const QString a = file(QStringLiteral("a.json"));
    for (const QVariant& value : values) {
        QSettings().setValue(QString::fromUtf16(RecentFiles::settingsKey), value);
        EXPECT_TRUE(RecentFiles::list().isEmpty()) << value.toString().toStdString();
        RecentFiles::add(a);
        EXPECT_EQ(stored(), QStringList{a});
    }
}

} // namespace
} // namespace glimmox
