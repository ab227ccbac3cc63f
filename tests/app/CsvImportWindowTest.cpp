// "Import Deals from CSV..." in the window: what is no regular file is refused at once with
// its own message, and a large file is read on the work pool under a progress dialog while
// the window goes on answering.
#include "model/WorkPool.h"
#include "tests/app/AppFixture.h"
#include "tests/support/SpecialFiles.h"

#include <QDir>
#include <QProgressDialog>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

class CsvImportWindowTest : public AppFixture
{
public:
    QStringList listNames() const
    {
        QStringList names;
        for (const Deal& deal : store().deals()) {
            names.append(deal.name);
        }
        return names;
    }

    QProgressDialog* importProgress() const
    {
        return window().findChild<QProgressDialog*>(u"ImportProgress"_s);
    }

    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
};

TEST_F(CsvImportWindowTest, WhatIsNoRegularFileIsRefusedAtOnceWithItsOwnMessage)
{
    addDeal(u"Kept"_s);
    store().undoStack()->clear();
    const QString fifo = path(u"deals.csv"_s);
    ASSERT_TRUE(makeFifo(fifo));
    const QString folderPath = path(u"folder.csv"_s);
    ASSERT_TRUE(QDir().mkpath(folderPath));
    const QString device = path(u"null.csv"_s);
    struct Case
    {
        QString path;
        QString reason;
    };
    std::vector<Case> cases{{fifo, u"This is a FIFO, not a CSV file"_s},
                            {folderPath, u"This is a folder, not a CSV file"_s},
                            {path(u"missing.csv"_s), u"No such file"_s}};
    if (makeNullDevice(device)) {
        cases.push_back({device, u"This is a device, not a CSV file"_s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        chooser->answers.push_back(c.path);
        // A FIFO without a writer would hold a reader for ever: the command must return.
        actions().importCSV->trigger();
        ASSERT_TRUE(content().showingAlert());
        EXPECT_EQ(content().alertMessage(),
                  u"Failed to import: The file %1 cannot be read: %2"_s.arg(c.path, c.reason));
        EXPECT_EQ(importProgress(), nullptr);
        answer(content().alert(), QMessageBox::Ok);
        EXPECT_EQ(listNames(), QStringList{u"Kept"_s});
        EXPECT_EQ(store().undoStack()->count(), 0);
    }
}

TEST_F(CsvImportWindowTest, ALargeFileImportsOffTheWindowsThreadUnderAProgressDialog)
{
    addDeal(u"Kept"_s);
    store().undoStack()->clear();
    QByteArray text = "Name,Purchase Price,Monthly Rent\n";
    QStringList expected{u"Kept"_s};
    for (int i = 0; text.size() <= ContentView::importInBackgroundSize; ++i) {
        text += "Deal " + QByteArray::number(i) + ",100000," + QByteArray::number(900 + i) + "\n";
        expected.append(u"Deal %1"_s.arg(i));
    }
    const QString large = path(u"large.csv"_s);
    writeFile(large, text);

    QSignalSpy finished(&content(), &ContentView::csvImportFinished);
    {
        HeldWorkPool held;
        chooser->answers.push_back(large);
        actions().importCSV->trigger();
        // The window's thread goes on with its events while the file waits for the pool.
        bool answered = false;
        QTimer::singleShot(0, &window(), [&] { answered = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(answered);
        ASSERT_NE(importProgress(), nullptr);
        EXPECT_TRUE(importProgress()->isVisible());
        EXPECT_EQ(listNames(), QStringList{u"Kept"_s}) << "nothing is in before the file is read";
        EXPECT_EQ(finished.count(), 0);
    }
    ASSERT_TRUE(finished.count() == 1 || finished.wait(120000));
    EXPECT_EQ(importProgress(), nullptr);
    EXPECT_FALSE(content().showingAlert()) << content().alertMessage().toStdString();
    EXPECT_EQ(listNames(), expected);
    EXPECT_EQ(store().deals().constLast().monthlyRent, 900 + expected.size() - 2);
    EXPECT_EQ(store().undoStack()->count(), 1);
    EXPECT_EQ(actions().undo->text(), u"Undo Import %1 Deals"_s.arg(expected.size() - 1));

    // A large file with a bad row imports nothing and names the line, as a small one does.
    const qsizetype rows = expected.size() - 1;
    writeFile(large, text + "Bad,x,1\n");
    chooser->answers.push_back(large);
    actions().importCSV->trigger();
    ASSERT_TRUE(finished.wait(120000));
    ASSERT_TRUE(content().showingAlert());
    EXPECT_EQ(content().alertMessage(),
              u"Failed to import: nothing was imported.\n"
              u"Line %1: Purchase Price is not a number: \"x\""_s.arg(rows + 2));
    EXPECT_EQ(listNames(), expected);
    EXPECT_EQ(importProgress(), nullptr);
}

} // namespace
} // namespace glimmox::testing
