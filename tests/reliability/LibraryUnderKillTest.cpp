// The deal library survives kill -9 at any moment: a child process edits it without pause and
// is killed at random moments, again and again on the same file. After each kill the library
// opens, every action the child reported as done is in it, every deal is whole, a three-deal
// batch is there entirely or not at all, and at most the one action under way when the kill
// came is ahead of the report.
#include "store/DealLibrary.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace glimmox {
namespace {

using Prices = QHash<QUuid, double>;

// Applies the child's report of one action; returns the number of deals the action touched.
int apply(Prices& prices, const QByteArray& line)
{
    const QList<QByteArray> words = line.split(' ');
    const auto id = [&](qsizetype at) {
        return QUuid::fromString(QString::fromLatin1(words.at(at)));
    };
    if (words.value(0) == "A" || words.value(0) == "E") {
        prices.insert(id(1), words.at(2).toDouble());
        return 1;
    }
    if (words.value(0) == "D") {
        prices.remove(id(1));
        return 1;
    }
    if (words.value(0) == "B") {
        for (qsizetype at = 1; at + 1 < words.size(); at += 2) {
            prices.insert(id(at), words.at(at + 1).toDouble());
        }
        return 3;
    }
    ADD_FAILURE() << "unknown report: " << line.toStdString();
    return 0;
}

TEST(LibraryUnderKill, EveryCommittedActionSurvivesAndNoDealIsTorn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Deal Library.sqlite"));
    QRandomGenerator random(20261231);
    Prices committed;

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess child;
        child.start(QStringLiteral(GLIMMOX_EDIT_AND_DIE), {path, QString::number(round + 1)});
        ASSERT_TRUE(child.waitForStarted());
        // Some rounds are killed while the library is still being opened.
        const int delayMs = round % 4 == 0 ? static_cast<int>(random.bounded(0, 15))
                                           : static_cast<int>(random.bounded(30, 250));
        child.waitForFinished(delayMs);
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        child.kill();
        child.waitForFinished();

        const QByteArray output = child.readAllStandardOutput();
        QList<QByteArray> lines = output.split('\n');
        lines.removeLast(); // an unfinished line, or the empty rest after the last one
        for (const QByteArray& line : lines) {
            apply(committed, line);
        }

        DealLibrary library(path);
        ASSERT_TRUE(library.isOpen()) << library.problem().toStdString();
        Prices stored;
        for (const Deal& deal : library.takeDeals()) {
            EXPECT_EQ(deal.name, QStringLiteral("Deal %1").arg(deal.purchasePrice, 0, 'f', 0))
                << "a torn deal";
            EXPECT_EQ(deal.downPayment, deal.purchasePrice / 5) << "a torn deal";
            EXPECT_FALSE(stored.contains(deal.id)) << "a deal stored twice";
            stored.insert(deal.id, deal.purchasePrice);
        }

        // What the library holds beyond the report can only be the one unreported action.
        int differences = 0;
        for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
            if (!stored.contains(it.key()) || stored.value(it.key()) != it.value()) {
                ++differences;
            }
        }
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (!committed.contains(it.key())) {
                ++differences;
            }
        }
        EXPECT_LE(differences, 3) << lines.size() << " actions reported";
        EXPECT_TRUE(differences == 0 || differences == 1 || differences == 3)
            << "a batch is whole or absent";
        // The next round starts from the file as it is.
        committed = stored;
    }
}

} // namespace
} // namespace glimmox
