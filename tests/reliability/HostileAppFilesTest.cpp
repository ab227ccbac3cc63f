// The application's Open and Save, answered with what a hostile or unlucky user can choose: a
// FIFO, a socket, a loop of symbolic links, a sparse 17 MiB file, 16 MB of "[" and a deal
// too large to open again. Each gives its alert, the list and the files stay as they were,
// and nothing hangs or aborts.
#include "tests/app/AppFixture.h"
#include "tests/support/SpecialFiles.h"

#include <functional>
#include <QFile>
#include <QFileInfo>

using namespace glimmox;
using namespace glimmox::testing;

namespace {

using namespace Qt::StringLiterals;

// Adds one step to the application fixture: take the text of the alert on screen and dismiss it,
// so that each case of a loop starts without the alert of the one before.
class HostileAppFiles : public AppFixture
{
public:
    // Runs the pending events, so that an alert still waiting in the queue gets its turn, then
    // reads and answers it. With no alert on screen it records a failure and returns an empty
    // text, so the caller's checks fail as well instead of reaching through an alert that is not
    // there.
    QString alertText()
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(content().showingAlert());
        if (!content().showingAlert()) {
            return {};
        }
        // Read before the answer, since an answered alert may be gone.
        const QString text = content().alert()->text();
        answer(content().alert(), QMessageBox::Ok);
        return text;
    }
};

struct Hostile
{
    const char* what;
    // Puts the special file at the path given and says whether that worked; a false stops the test
    // before the application sees the path.
    std::function<bool(const QString&)> make;
    // A part of the alert's text, in UTF-8, not the whole of it.
    const char* message;
};

// A short write counts as a failure too. The file closes when the function returns.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST_F(HostileAppFiles, OpenRefusesEachWithItsMessageAndKeepsTheList)
{
    const std::vector<Hostile> cases{
        {"FIFO", makeFifo, "This is a FIFO, not a deal file"},
        {"socket", makeSocket, "This is a socket, not a deal file"},
        {"loop of symbolic links", [](const QString& p) { return makeSymlinkLoop(p, p + u".2"_s); },
         "too many levels of symbolic links"},
        {"17 MiB sparse file",
         [](const QString& p) {
             QFile file(p);
             // Growing the file by resize writes no data. 17 * 1024 * 1024 is 17825792, the size
             // the message must name.
             return file.open(QIODevice::WriteOnly) && file.resize(17 * 1024 * 1024);
         },
         "(17825792 bytes; at most 16777216)"},
        {"16 MB of [",
         [](const QString& p) { return writeBytes(p, QByteArray(16 * 1000 * 1000, '[')); },
         "more than 64 levels deep"},
    };
    int index = 0;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(u"hostile-%1.json"_s.arg(index++));
        ASSERT_TRUE(c.make(file));
        // Anything but a regular file counts as -1, so the comparison after the opening also
        // notices a FIFO or a socket that was turned into a regular file.
        const qint64 size = QFileInfo(file).isFile() ? QFileInfo(file).size() : -1;
        store().setDeals({});
        addDeal(u"Kept"_s);
        // The list counts as saved, so unsaved changes play no part in the opening.
        store().setHasUnsavedChanges(false);
        chooser->answers.push_back(file);
        actions().openDeal->trigger();
        const QString text = alertText();
        EXPECT_TRUE(text.startsWith(u"Failed to open file: "_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << text.toStdString();
        ASSERT_EQ(store().deals().size(), 1);
        EXPECT_EQ(store().deals().at(0).name, u"Kept"_s);
        EXPECT_EQ(QFileInfo(file).isFile() ? QFileInfo(file).size() : -1, size)
            << "the file is unchanged";
    }
}

TEST_F(HostileAppFiles, SaveRefusesEachWithItsMessageAndKeepsWhatStandsThere)
{
    const std::vector<Hostile> cases{
        {"FIFO without a reader", makeFifo, "no program is reading from it"},
        {"socket", makeSocket, "it is a socket, not a regular file"},
        {"loop of symbolic links", [](const QString& p) { return makeSymlinkLoop(p, p + u".2"_s); },
         "too many levels of symbolic links"},
    };
    int index = 0;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(u"target-%1.json"_s.arg(index++));
        ASSERT_TRUE(c.make(file));
        store().setDeals({});
        addDeal(u"Main St"_s);
        chooser->answers.push_back(file);
        actions().saveDeal->trigger();
        const QString text = alertText();
        EXPECT_TRUE(text.startsWith(u"Failed to save file: "_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << text.toStdString();
        EXPECT_TRUE(store().hasUnsavedChanges());
        // A save that replaced the FIFO, the socket or the link by a new file would make this
        // true.
        EXPECT_FALSE(QFileInfo(file).isFile()) << "nothing was put in its place";
    }

    // A deal whose file the reader would refuse is not written, and the old file stays whole.
    const QString file =
        writeDealFileFor(Deal{.name = u"Old"_s, .purchasePrice = 1000}, u"old.json"_s);
    const QByteArray old = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    store().setDeals({});
    // 17825792 letters of one byte each are already more than the 16777216 bytes that opening
    // accepts, before the rest of the deal is counted.
    addDeal(QString(17 * 1024 * 1024, u'n'));
    chooser->answers.push_back(file);
    actions().saveDeal->trigger();
    const QString text = alertText();
    EXPECT_TRUE(text.contains(u"too large for a deal file"_s)) << text.left(200).toStdString();
    EXPECT_LT(text.size(), 400) << "the alert does not carry the name";
    QFile now(file);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), old);
}
