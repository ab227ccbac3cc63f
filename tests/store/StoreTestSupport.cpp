/*
 * Implements the shared fixture and helpers for the store tests. FileTest hands its fake chooser
 * to the single shared DealFileManager, so a test queues answers, calls the manager and then
 * inspects the recorded requests. Both the manager and the stored recent list outlive a test,
 * which is why SetUp and TearDown each reset them. The free functions supply a fixed deal, raw
 * file access and a probe of file permissions.
 */
#include "tests/store/StoreTestSupport.h"

#include "store/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTimeZone>

namespace glimmox::testing {

std::optional<QString> FakeFileChooser::chooseSaveLocation(const QString& title,
                                                           const QString& proposedName,
                                                           const QString& nameFilter,
                                                           const QString& defaultSuffix)
{
    // Recorded before the answer is taken, so a declined panel is logged too.
    requests.append({true, title, proposedName, nameFilter, defaultSuffix});
    return nextAnswer();
}

std::optional<QString> FakeFileChooser::chooseOpenLocation(const QString& title,
                                                           const QString& nameFilter)
{
    // An open panel has no proposed name or default suffix, so those fields stay empty.
    requests.append({false, title, {}, nameFilter, {}});
    return nextAnswer();
}

std::optional<QString> FakeFileChooser::nextAnswer()
{
    // takeFirst() must not be called on an empty list, hence the check first.
    return answers.isEmpty() ? std::nullopt : answers.takeFirst();
}

void FileTest::SetUp()
{
    // A fatal failure here makes GoogleTest skip the test body.
    ASSERT_TRUE(m_folder.isValid());
    DealFileManager::shared().setFileChooser(chooser);
    RecentFiles::clear();
}

void FileTest::TearDown()
{
    DealFileManager::shared().setFileChooser(nullptr);
    RecentFiles::clear();
}

Deal sampleDeal(const QString& name)
{
    // Fixed and in UTC, so the result does not depend on the clock or time zone of the machine.
    const QDateTime created(QDate(2024, 12, 25), QTime(12, 0, 0), QTimeZone::utc());
    // The amounts agree with each other: 250000 less 50000 down leaves the loan of 200000. The two
    // dates differ by a day, so mixing them up would show.
    return Deal{.name = name,
                .purchasePrice = 250000,
                .downPayment = 50000,
                .loanAmount = 200000,
                .interestRate = 6.5,
                .loanTerm = 30,
                .monthlyRent = 2000,
                .vacancy = 5,
                .expenses = 6000,
                .appreciation = 3,
                .holdPeriod = 5,
                .createdDate = created,
                .modifiedDate = created.addDays(1)};
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened gives the same result as an empty one.
        return {};
    }
    return file.readAll();
}

void writeContents(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT leaves only this function; the calling test carries on after the recorded failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Takes write permission away from a temporary folder and tries to create a file in it, which
// succeeds only if the permissions do not bind this user.
bool permissionsAreIgnored()
{
    QTemporaryDir probe;
    QFile::setPermissions(probe.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile file(QDir(probe.path()).filePath(QStringLiteral("probe")));
    const bool written = file.open(QIODevice::WriteOnly);
    file.close();
    // Write permission has to come back before probe is destroyed, or an ordinary user could not
    // remove the folder's contents.
    QFile::setPermissions(probe.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return written;
}

} // namespace glimmox::testing
