// A deal file is never left half written: a write that runs out of room, or a process killed
// in the middle of writing, leaves the previous file whole, and the user is told.
#include "model/DealJson.h"
#include "store/DealFileManager.h"
#include "store/DealStore.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>

using namespace glimmox;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Limits the size of any file this process writes, as a full disk would: writes past the
// limit fail (EFBIG) instead of raising SIGXFSZ. Restored on destruction.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

Deal namedDeal(const QString& name)
{
    return Deal{.name = name, .purchasePrice = 300000, .downPayment = 60000};
}

} // namespace

// Answers every save panel with one location.
class FixedChooser final : public FileChooser
{
public:
    explicit FixedChooser(QString path)
        : m_path(std::move(path))
    {
    }
    std::optional<QString> chooseSaveLocation(const QString&, const QString&, const QString&,
                                              const QString&) override
    {
        return m_path;
    }
    std::optional<QString> chooseOpenLocation(const QString&, const QString&) override
    {
        return m_path;
    }

private:
    QString m_path;
};

TEST(SaveUnderFaults, AFullFileSystemLeavesTheOldFileAndReportsTheFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deal.json"));
    DealFileManager::shared().setFileChooser(std::make_shared<FixedChooser>(path));

    DealStore store;
    store.addDeal(namedDeal(QStringLiteral("Old")));
    ASSERT_TRUE(store.saveDeal().has_value());
    const QByteArray old = readAll(path);
    ASSERT_FALSE(old.isEmpty());

    Deal renamed = *store.selectedDeal();
    renamed.name = QString(4096, QLatin1Char('N'));
    store.updateDeal(renamed);
    {
        FileSizeLimit limit(256);
        const auto direct = writeDealFile(path, namedDeal(QString(4096, QLatin1Char('D'))));
        ASSERT_FALSE(direct.has_value());
        EXPECT_TRUE(direct.error().localizedDescription.contains(path))
            << direct.error().localizedDescription.toStdString();

        const auto saved = store.saveDeal();
        ASSERT_FALSE(saved.has_value());
        EXPECT_FALSE(saved.error().localizedDescription.isEmpty());
    }
    DealFileManager::shared().setFileChooser(nullptr);
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(store.hasUnsavedChanges()) << "a failed save must not clear the flag";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("deal.json")})
        << "no temporary file is left behind";
}

// A process saving a large deal is killed at different moments of its write; each time the
// file holds either the old deal or the new one, whole.
TEST(SaveUnderFaults, AProcessKilledWhileWritingLeavesAWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deal.json"));
    ASSERT_TRUE(writeDealFile(path, namedDeal(QStringLiteral("Old"))).has_value());
    const QByteArray old = readAll(path);

    for (int delayMs : {0, 5, 20, 50, 100, 200}) {
        QProcess writer;
        writer.start(QStringLiteral(GLIMMOX_SAVE_AND_DIE), {path});
        ASSERT_TRUE(writer.waitForStarted());
        if (delayMs > 0) {
            writer.waitForFinished(delayMs);
        }
        writer.kill();
        writer.waitForFinished();

        const QByteArray now = readAll(path);
        if (now == old) {
            continue;
        }
        const auto deal = decodeDealFile(now);
        ASSERT_TRUE(deal.has_value())
            << "after " << delayMs << " ms: " << deal.error().toStdString();
        EXPECT_EQ(deal->name.size(), 8 * 1024 * 1024);
    }
}
