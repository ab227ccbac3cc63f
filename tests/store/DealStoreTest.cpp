/*
 * Drives the deal list store through its public calls and checks what it then holds, reports and
 * writes to disk. The store is at once a Qt list model, the holder of the selection and the front
 * for loading and saving, so one call is often checked for its effect on rows, selection and
 * unsaved mark together. The first tests work in memory, with signal spies or an undo stack
 * attached where needed. The DealStoreFiles tests add real files and a scripted chooser: a test
 * queues answers, calls a load or save, then compares the store with the file on disk.
 */
#include "store/DealStore.h"

#include "model/DealJson.h"
#include "store/RecentFiles.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimeZone>
#include <QUndoStack>

namespace glimmox {
namespace {

using testing::fileContents;
using testing::FileTest;
using testing::sampleDeal;
using testing::writeContents;

// Keeps order and duplicates, so one comparison checks both which deals are in a list and where
// they stand. Ids and dates are not compared this way.
QStringList names(const QList<Deal>& deals)
{
    QStringList result;
    for (const Deal& deal : deals) {
        result.append(deal.name);
    }
    return result;
}

// Reads the bytes back from disk instead of asking the store, so a save is judged by what reached
// the file. A file that does not decode is recorded as a failure and yields a default Deal. EXPECT
// is needed here because the ASSERT macros return without a value and cannot stand in a function
// that returns one.
Deal dealInFile(const QString& path)
{
    const std::expected<Deal, QString> deal = decodeDealFile(fileContents(path));
    EXPECT_TRUE(deal.has_value()) << path.toStdString();
    return deal.value_or(Deal{});
}

TEST(DealStore, StartsEmpty)
{
    const DealStore store;
    EXPECT_TRUE(store.deals().isEmpty());
    EXPECT_FALSE(store.selectedDeal());
    EXPECT_FALSE(store.currentFileURL());
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST(DealStore, AddStampsAppendsAndSelects)
{
    DealStore store;
    store.addDeal(sampleDeal(QStringLiteral("A")));
    const Deal old = sampleDeal(QStringLiteral("B"));
    // Taken between building the deal and adding it, so a createdDate at or after this instant
    // must have been set by addDeal.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    store.addDeal(old);

    // Fatal on failure, because constLast() below must not be called on an empty list.
    ASSERT_EQ(names(store.deals()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    const Deal& added = store.deals().constLast();
    EXPECT_EQ(added.id, old.id);
    EXPECT_GE(added.createdDate, before);
    EXPECT_GE(added.modifiedDate, added.createdDate);
    // Compares the whole deal: the selection must be the stamped copy that went into the list, not
    // the deal as it was passed in.
    EXPECT_EQ(store.selectedDeal(), added);
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST(DealStore, UpdateReplacesByIdAndSelects)
{
    DealStore store;
    store.addDeal(sampleDeal(QStringLiteral("A")));
    store.addDeal(sampleDeal(QStringLiteral("B")));
    // The two adds have set the mark; clearing it here lets the last check speak for updateDeal
    // alone.
    store.setHasUnsavedChanges(false);

    // A copy with the same id, which is what the update finds its row by. B is selected at this
    // point, so the selection check below sees it move to A.
    Deal changed = store.deals().constFirst();
    changed.name = QStringLiteral("A2");
    // A date far from the one addDeal stamped, so neither a new stamp nor the date already in the
    // list could pass for it.
    changed.createdDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime before = QDateTime::currentDateTimeUtc();
    store.updateDeal(changed);

    EXPECT_EQ(names(store.deals()), (QStringList{QStringLiteral("A2"), QStringLiteral("B")}));
    EXPECT_EQ(store.deals().constFirst().createdDate, changed.createdDate)
        << "createdDate is kept as given";
    EXPECT_GE(store.deals().constFirst().modifiedDate, before);
    EXPECT_EQ(store.selectedDeal(), store.deals().constFirst())
        << "the updated deal becomes the selected one";
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST(DealStore, UpdateOfUnknownIdChangesNothing)
{
    DealStore store;
    store.addDeal(sampleDeal(QStringLiteral("A")));
    store.setHasUnsavedChanges(false);
    const QList<Deal> before = store.deals();
    // Attached after the setup, so a count of 0 speaks for the failed update and not for the
    // earlier add.
    QSignalSpy dealsChanged(&store, &DealStore::dealsChanged);

    store.updateDeal(sampleDeal(QStringLiteral("Stranger")));

    EXPECT_EQ(store.deals(), before);
    EXPECT_EQ(store.selectedDeal(), before.constFirst());
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(dealsChanged.count(), 0);
}

// One row of the deletion table: a selection and a deletion on the list A, B, C, with the names
// that must be left and the name that must be selected.
struct DeleteCase
{
    const char* description;
    std::optional<int> selected; // index into A, B, C
    int deleted;                 // index into A, B, C, or 3 for a deal not in the list
    QStringList remaining;
    std::optional<QString> selectedAfter;
};

class DealStoreDelete : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(DealStoreDelete, KeepsOrderAndMovesSelection)
{
    const DeleteCase& c = GetParam();
    // Built once and kept, because deletion goes by id: the deals passed to setSelectedDeal and
    // deleteDeal must carry the ids of those in the store.
    const QList<Deal> abc{sampleDeal(QStringLiteral("A")), sampleDeal(QStringLiteral("B")),
                          sampleDeal(QStringLiteral("C"))};
    DealStore store;
    store.setDeals(abc);
    store.setSelectedDeal(c.selected ? std::optional<Deal>(abc.at(*c.selected)) : std::nullopt);

    // Index 3 stands for a newly made deal D, whose id is not in the list. With 1 selected and 1
    // deleted, B goes, A and C remain, and the selection falls to A.
    store.deleteDeal(c.deleted < 3 ? abc.at(c.deleted) : sampleDeal(QStringLiteral("D")));

    EXPECT_EQ(names(store.deals()), c.remaining);
    // Reduced to an optional name, so that an absent selection is compared as a value of its own
    // and not dereferenced.
    EXPECT_EQ(store.selectedDeal() ? std::optional<QString>(store.selectedDeal()->name)
                                   : std::nullopt,
              c.selectedAfter);
    EXPECT_TRUE(store.hasUnsavedChanges()) << "set even when nothing was removed";
}

const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");

// The selection moves only when the selected deal itself goes, and then to the first one left:
// with C selected, deleting A leaves C selected. The tests are named by index, 0 to 4, because
// gtest allows no spaces or commas in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealStoreDelete,
    ::testing::Values(DeleteCase{"selected B moves to the first, A", 1, 1, {A, C}, A},
                      DeleteCase{"selected A moves to the new first, B", 0, 0, {B, C}, B},
                      DeleteCase{"another selection stays", 2, 0, {B, C}, C},
                      DeleteCase{
                          "no selection stays absent", std::nullopt, 1, {A, C}, std::nullopt},
                      DeleteCase{"unknown deal removes nothing", 1, 3, {A, B, C}, B}),
    [](const ::testing::TestParamInfo<DeleteCase>& param) { return std::to_string(param.index); });

// The edge the table leaves out: with no first deal left to fall back on, the selection has to
// become absent.
TEST(DealStore, DeletingTheOnlyDealClearsTheSelection)
{
    DealStore store;
    store.addDeal(sampleDeal(A));
    store.deleteDeal(store.deals().constFirst());
    EXPECT_TRUE(store.deals().isEmpty());
    EXPECT_FALSE(store.selectedDeal());
}

TEST(DealStore, DeleteRemovesEveryDealWithTheIdAndReportsEachRun)
{
    const Deal twin = sampleDeal(A);
    DealStore store;
    // The twin stands at rows 0, 1 and 3, which makes two runs of adjacent rows with B between
    // them.
    store.setDeals({twin, twin, sampleDeal(B), twin, sampleDeal(C)});
    QList<std::pair<int, int>> removed;
    QObject::connect(&store, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) {
                         removed.append({first, last});
                     });
    QList<int> sizesBefore;
    // Qt requires this signal while the rows are still in place. The handler reads the size at
    // that moment: 5 before the run at row 3 goes, 4 before rows 0 and 1 go.
    QObject::connect(&store, &QAbstractItemModel::rowsAboutToBeRemoved,
                     [&](const QModelIndex&, int, int) {
                         sizesBefore.append(static_cast<int>(store.deals().size()));
                     });

    store.deleteDeal(twin);

    EXPECT_EQ(names(store.deals()), (QStringList{B, C}));
    // The last run goes first. Removing row 3 leaves rows 0 and 1 where they were, whereas going
    // from the front would shift the numbers of the later run.
    EXPECT_EQ(removed, (QList<std::pair<int, int>>{{3, 3}, {0, 1}}));
    EXPECT_EQ(sizesBefore, (QList<int>{5, 4})) << "announced before each removal";
}

// A move keeps the deal as it was, instants included, puts it at the row asked for (clamped
// to the list) and selects it; one undo step brings the old order back.
TEST(DealStore, MoveKeepsTheDealAndIsOneUndoableStep)
{
    DealStore store;
    QUndoStack undo;
    store.setUndoStack(&undo);
    // Both dates are set to known values in 2020, so a move that stamped modifiedDate would fail
    // the comparison of the whole deal.
    Deal c = sampleDeal(C);
    c.createdDate = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    c.modifiedDate = c.createdDate.addDays(1);
    // The undo stack is already attached, and the count of 1 after the first move shows that
    // assigning the list and the selection leaves no step on it.
    store.setDeals({sampleDeal(A), sampleDeal(B), c});
    store.setSelectedDeal(store.deals().at(1));

    // Row 2 goes to row 0, turning A, B, C into C, A, B. B was selected before, so the selection
    // has to follow the moved deal.
    store.moveDeal(c, 0);
    EXPECT_EQ(names(store.deals()), (QStringList{C, A, B}));
    EXPECT_EQ(store.deals().at(0), c) << "the same deal, its instants kept";
    EXPECT_EQ(store.selectedDeal(), c);
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), QStringLiteral("Move %1").arg(C));

    store.moveDeal(c, 99);
    EXPECT_EQ(names(store.deals()), (QStringList{A, B, C})) << "clamped to the last row";
    store.moveDeal(c, 2);
    store.moveDeal(sampleDeal(QStringLiteral("Not In The List")), 0);
    EXPECT_EQ(undo.count(), 2) << "a move to its own row, or of an unknown deal, is no step";

    undo.undo();
    EXPECT_EQ(names(store.deals()), (QStringList{C, A, B}));
    undo.undo();
    EXPECT_EQ(names(store.deals()), (QStringList{A, B, C}));
    // Undo restores the order but not the earlier selection: B was selected before the first move,
    // yet C stays selected after both are undone.
    EXPECT_EQ(store.selectedDeal(), c);
    // The lookup by id has to follow the undone rows as well, not just the forward moves.
    EXPECT_EQ(store.rowOf(c.id), 2);
}

// The number is the size of the list plus one. With one deal present the next is New Deal 2, with
// two it is New Deal 3.
TEST(DealStore, NewDealNumbersCountTheListAndMayRepeat)
{
    DealStore store;
    store.createNewDeal();
    const Deal second = store.createNewDeal();
    EXPECT_EQ(second.name, QStringLiteral("New Deal 2"));
    const Deal third = store.createNewDeal();
    EXPECT_EQ(third.name, QStringLiteral("New Deal 3"));
    EXPECT_EQ(store.selectedDeal()->id, third.id);
    EXPECT_EQ(store.deals().constLast().loanTerm, 30) << "other fields keep their defaults";

    // Leaves two deals, one of them New Deal 3, so the next name is again made from 2 + 1.
    store.deleteDeal(second);
    EXPECT_EQ(store.createNewDeal().name, QStringLiteral("New Deal 3"));
}

TEST(DealStore, AnnouncesEachPropertyAndEachRow)
{
    DealStore store;
    QSignalSpy deals(&store, &DealStore::dealsChanged);
    QSignalSpy selected(&store, &DealStore::selectedDealChanged);
    // The unsaved mark and the current file are announced by the document object, while the list
    // and the selection are announced by the store itself.
    QSignalSpy unsaved(&store.document(), &DealDocument::hasUnsavedChangesChanged);
    QSignalSpy file(&store.document(), &DealDocument::currentFileURLChanged);
    QSignalSpy inserted(&store, &QAbstractItemModel::rowsInserted);
    QSignalSpy updated(&store, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&store, &QAbstractItemModel::modelReset);

    store.addDeal(sampleDeal(A));
    store.addDeal(sampleDeal(B));
    Deal changed = store.deals().constFirst();
    changed.purchasePrice = 1;
    store.updateDeal(changed);
    store.setCurrentFileURL(QStringLiteral("/tmp/x.json"));
    // The same path a second time must stay silent, which is why the file spy expects 1.
    store.setCurrentFileURL(QStringLiteral("/tmp/x.json"));
    store.setDeals({});

    // Two adds, one update and one assignment of the whole list.
    EXPECT_EQ(deals.count(), 4);
    // The two adds and the update each change the selection. Assigning an empty list adds no
    // fourth signal.
    EXPECT_EQ(selected.count(), 3);
    // The first add turns the mark on, and the later changes find it on already.
    EXPECT_EQ(unsaved.count(), 1) << "announced when the value changes";
    EXPECT_EQ(file.count(), 1);
    ASSERT_EQ(inserted.count(), 2);
    // Argument 1 of rowsInserted is the first new row: B went in at row 1, behind A.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).value<QModelIndex>().row(), 0);
    // Assigning the list is reported as a reset, not as single rows removed and inserted.
    EXPECT_EQ(reset.count(), 1);
}

// The store is the list's model: the model tester checks every row change it reports
// against what it then shows.
TEST(DealStore, RowSignalsKeepAListModelConsistent)
{
    DealStore store;
    QAbstractListModel& model = store;
    // Has to be attached before the first change, since it follows the signals from then on. In
    // Fatal mode an inconsistency ends the program, so the checks below cover just the counts and
    // texts.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    const Deal twin = sampleDeal(A);
    store.addDeal(twin);
    store.addDeal(sampleDeal(B));
    store.addDeal(twin);
    store.createNewDeal();
    Deal renamed = store.deals().at(1);
    renamed.name = QStringLiteral("B2");
    store.updateDeal(renamed);
    // The rows are twin, B2, twin and the new deal, so rows 2 and 0 go and two deals stay.
    store.deleteDeal(twin);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("B2"));
    store.setDeals({sampleDeal(C)});

    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data().toString(), C);
    // Three calls of addDeal and one of createNewDeal; the setDeals call above resets the model
    // and inserts no row.
    EXPECT_EQ(inserted.count(), 4);
    EXPECT_EQ(removed.count(), 2) << "the twins at rows 2 and 0 go in two runs";
}

// The id index against a scan, after every change of a long mixed sequence: inserts in the
// middle, removals at the front, appends of ranges, twins from a direct assignment.
TEST(DealStore, RowOfAgreesWithAScanAfterEveryChange)
{
    DealStore store;
    // A fixed seed repeats the same sequence in each run, so a failing step number can be
    // reproduced.
    QRandomGenerator random(17);
    // Slow but plain reference for rowOf: the first row with the id, or -1 when there is none.
    const auto firstRowByScan = [&](const QUuid& id) {
        for (qsizetype row = 0; row < store.deals().size(); ++row) {
            if (store.deals().at(row).id == id) {
                return static_cast<int>(row);
            }
        }
        return -1;
    };
    // Ids of deleted deals, looked up again after each later step to catch entries the index
    // failed to drop.
    QList<QUuid> gone;
    for (int step = 0; step < 400; ++step) {
        const int size = static_cast<int>(store.deals().size());
        if (step % 50 == 5 && size > 2) {
            // Twins: the first of them is the one found.
            QList<Deal> deals = store.deals();
            // With 4 deals the one at row 3 is copied to row 1 and the original ends at row 4;
            // rowOf must then give 1.
            deals.insert(1, deals.at(size - 1));
            store.setDeals(deals);
        } else
            switch (random.bounded(6)) {
            case 0:
                store.addDeal(sampleDeal(QStringLiteral("Added")));
                break;
            case 1:
                // An empty list has no row to draw, so 0 is used. Otherwise the row lies between 0
                // and size - 1, ahead of an existing deal, so the rows behind it have to shift in
                // the index.
                store.insertDeal(size == 0 ? 0 : random.bounded(size),
                                 sampleDeal(QStringLiteral("Inserted")));
                break;
            case 2:
                store.addDeals({sampleDeal(QStringLiteral("R1")), sampleDeal(QStringLiteral("R2"))},
                               QStringLiteral("Import"));
                break;
            // Two of the six draws delete one deal or a set of twins, against three draws that add
            // four deals between them, so the list tends to grow while still shrinking often.
            case 3:
            case 4:
                if (size > 0) {
                    // A copy, because a reference into the list would not outlive the removal of
                    // its row.
                    const Deal victim = store.deals().at(random.bounded(size));
                    gone.append(victim.id);
                    store.deleteDeal(victim);
                }
                break;
            default:
                // Changes a deal but no row, so the index must come through an update untouched.
                if (size > 0) {
                    Deal changed = store.deals().at(random.bounded(size));
                    changed.monthlyRent += 1;
                    store.updateDeal(changed);
                }
                break;
            }
        for (const Deal& deal : store.deals()) {
            ASSERT_EQ(store.rowOf(deal.id), firstRowByScan(deal.id)) << "step " << step;
        }
        for (const QUuid& id : gone) {
            ASSERT_EQ(store.rowOf(id), firstRowByScan(id)) << "step " << step;
        }
    }
}

// The panels and files behind the store.
class DealStoreFiles : public FileTest
{
protected:
    // Gtest builds a new fixture object for each test, so no list, selection or current file
    // carries over. The folder and the chooser come from FileTest.
    DealStore store;
};

TEST_F(DealStoreFiles, LoadAddsTheFilesDealOrReplacesTheOneWithItsId)
{
    const Deal x = sampleDeal(QStringLiteral("X"));
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("x.json")), x));
    store.createNewDeal();
    store.createNewDeal();
    store.createNewDeal();
    chooser->answers = {path(QStringLiteral("x.json"))};

    ASSERT_TRUE(store.loadDeal());

    ASSERT_EQ(store.deals().size(), 4) << "the deals already in the list stay";
    // Loading records the path in the deal and alters nothing else. Unlike addDeal, it stamps no
    // dates, so the comparison covers the dates from the file.
    Deal expected = x;
    expected.filePath = path(QStringLiteral("x.json"));
    EXPECT_EQ(store.deals().constLast(), expected)
        << "the file's deal as it is in the file, dates included";
    EXPECT_EQ(store.selectedDeal(), expected);
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("x.json")));
    EXPECT_TRUE(store.hasUnsavedChanges()) << "the three new deals are in no file";
    EXPECT_FALSE(store.currentFileDiffers());

    // The same deal, changed in the file, opened again: replaced where it stands.
    Deal changed = x;
    changed.name = QStringLiteral("X2");
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("x.json")), changed));
    // Moves the selection away from X, so that finding X2 selected afterwards is the work of the
    // second load.
    store.setSelectedDeal(store.deals().constFirst());
    chooser->answers = {path(QStringLiteral("x.json"))};
    ASSERT_TRUE(store.loadDeal());
    ASSERT_EQ(store.deals().size(), 4);
    EXPECT_EQ(store.deals().constLast().name, QStringLiteral("X2"));
    EXPECT_EQ(store.selectedDeal()->name, QStringLiteral("X2"));

    // An edit of that deal makes the current file differ from it; saving makes them one again.
    Deal edited = *store.selectedDeal();
    edited.monthlyRent += 100;
    store.updateDeal(edited);
    EXPECT_TRUE(store.currentFileDiffers());
    ASSERT_TRUE(store.saveDeal());
    EXPECT_FALSE(store.currentFileDiffers());
}

// Several files open as one undoable action; a file that cannot be read is reported and the
// others still open; the last one read becomes the current file; the unsaved mark stays.
TEST_F(DealStoreFiles, OpenDealFilesIsOneActionAndReportsEachUnreadableFile)
{
    const Deal x = sampleDeal(QStringLiteral("X"));
    const Deal y = sampleDeal(QStringLiteral("Y"));
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("x.json")), x));
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("y.json")), y));
    writeContents(path(QStringLiteral("bad.json")), "{ not json");
    QUndoStack undo;
    store.setUndoStack(&undo);
    // Assigning the list leaves the unsaved mark clear, where addDeal would have set it; the check
    // for an unchanged mark below depends on that.
    store.setDeals({sampleDeal(A)});

    const QList<FileError> failures =
        store.openDealFiles({path(QStringLiteral("x.json")), path(QStringLiteral("bad.json")),
                             path(QStringLiteral("y.json"))},
                            DealStore::EnterRecent::yes);

    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.constFirst().domain, QStringLiteral("DecodeError"));
    EXPECT_EQ(names(store.deals()), (QStringList{A, QStringLiteral("X"), QStringLiteral("Y")}));
    EXPECT_EQ(store.selectedDeal()->id, y.id);
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("y.json")));
    EXPECT_FALSE(store.hasUnsavedChanges()) << "as it was before the files were opened";
    // Newest first, and without the unreadable file.
    EXPECT_EQ(RecentFiles::list(),
              (QStringList{path(QStringLiteral("y.json")), path(QStringLiteral("x.json"))}));
    // The step counts the deals that were read, 2, and not the 3 paths that were given.
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), QStringLiteral("Open 2 Deals"));
    undo.undo();
    EXPECT_EQ(names(store.deals()), QStringList{A});

    // A recent file reopened keeps its place in the recent list.
    store.openDealFiles({path(QStringLiteral("x.json"))}, DealStore::EnterRecent::no);
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("x.json")));
    // Had x.json been entered again, it would now stand ahead of y.json.
    EXPECT_EQ(RecentFiles::list(),
              (QStringList{path(QStringLiteral("y.json")), path(QStringLiteral("x.json"))}));

    // Nothing readable: nothing changes.
    const QList<Deal> before = store.deals();
    EXPECT_EQ(
        store.openDealFiles({path(QStringLiteral("bad.json"))}, DealStore::EnterRecent::yes).size(),
        1);
    EXPECT_EQ(store.deals(), before);
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("x.json")));
}

TEST_F(DealStoreFiles, FailedLoadLeavesEverythingAsItWas)
{
    writeContents(path(QStringLiteral("bad.json")), "{ not json");
    store.createNewDeal();
    const QList<Deal> before = store.deals();
    // The chooser hands these out in order: no answer stands for a cancelled panel, and the second
    // load gets the broken file.
    chooser->answers = {std::nullopt, path(QStringLiteral("bad.json"))};

    const auto cancelled = store.loadDeal();
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error(), openCancelledError());
    const auto broken = store.loadDeal();
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().domain, QStringLiteral("DecodeError"));

    EXPECT_EQ(store.deals(), before);
    EXPECT_EQ(store.selectedDeal(), before.constFirst());
    EXPECT_FALSE(store.currentFileURL());
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST_F(DealStoreFiles, SaveWithoutSelectionDoesNothing)
{
    store.createNewDeal();
    // A new deal is selected on creation, so the selection must be cleared by hand. Both kinds of
    // save then succeed without opening a panel, and the unsaved mark stays on.
    store.setSelectedDeal(std::nullopt);
    EXPECT_TRUE(store.saveDeal());
    EXPECT_TRUE(store.saveAsNewFile());
    EXPECT_TRUE(chooser->requests.isEmpty());
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST_F(DealStoreFiles, CancelledFirstSaveAsksAgainNextTime)
{
    store.addDeal(sampleDeal(QStringLiteral("Oak")));
    chooser->answers = {std::nullopt, path(QStringLiteral("oak.json"))};

    const auto cancelled = store.saveDeal();
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error(), saveCancelledError());
    EXPECT_FALSE(store.currentFileURL());
    EXPECT_TRUE(store.hasUnsavedChanges());

    // The cancelled attempt set no current file, so this save has to ask again and takes the
    // second answer.
    ASSERT_TRUE(store.saveDeal());
    EXPECT_EQ(chooser->requests.size(), 2);
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("oak.json")));
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(dealInFile(path(QStringLiteral("oak.json"))).id, store.selectedDeal()->id);
    EXPECT_EQ(RecentFiles::list(), QStringList{path(QStringLiteral("oak.json"))});
}

TEST_F(DealStoreFiles, SavingTheFilesOwnDealWritesWithoutAsking)
{
    store.addDeal(sampleDeal(QStringLiteral("Oak")));
    chooser->answers = {path(QStringLiteral("oak.json"))};
    ASSERT_TRUE(store.saveDeal());
    // Emptied after the first save has entered the file, so an entry found at the end could only
    // come from the second save.
    RecentFiles::clear();

    Deal edited = *store.selectedDeal();
    edited.purchasePrice = 300000;
    store.updateDeal(edited);
    ASSERT_TRUE(store.saveDeal());

    EXPECT_EQ(chooser->requests.size(), 1) << "no second panel";
    EXPECT_EQ(dealInFile(path(QStringLiteral("oak.json"))).purchasePrice, 300000);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(RecentFiles::list().isEmpty()) << "a save to the known file registers nothing";
}

// Saving another deal over the loaded file would leave the loaded deal saved nowhere: the
// store asks for a location instead.
TEST_F(DealStoreFiles, SavingAnotherDealAsksInsteadOfOverwritingTheFile)
{
    const Deal x = sampleDeal(QStringLiteral("X"));
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("x.json")), x));
    // In order: the file to load, a cancelled save panel, and the place where Y is finally saved.
    chooser->answers = {path(QStringLiteral("x.json")), std::nullopt,
                        path(QStringLiteral("y.json"))};
    ASSERT_TRUE(store.loadDeal());
    // Adding Y selects it while x.json remains the current file, so the next save concerns a deal
    // that file does not hold.
    store.addDeal(sampleDeal(QStringLiteral("Y")));

    const auto cancelled = store.saveDeal();
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error(), saveCancelledError());
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("x.json")));

    ASSERT_TRUE(store.saveDeal());
    EXPECT_EQ(dealInFile(path(QStringLiteral("x.json"))).id, x.id) << "X's file still holds X";
    EXPECT_EQ(dealInFile(path(QStringLiteral("y.json"))).name, QStringLiteral("Y"));
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("y.json")));
    ASSERT_EQ(chooser->requests.size(), 3);
    // Request 0 was the load and request 1 the cancelled save. The name proposed is the deal's own
    // name with .json added.
    EXPECT_EQ(chooser->requests.at(2).proposedName, QStringLiteral("Y.json"));
}

// The reopening of a recent file assigns the properties directly; the store then learns
// which deal the file holds from the file itself.
TEST_F(DealStoreFiles, DirectlyAssignedFileIsProtectedToo)
{
    const Deal x = sampleDeal(QStringLiteral("X"));
    ASSERT_TRUE(writeDealFile(path(QStringLiteral("x.json")), x));
    store.setCurrentFileURL(path(QStringLiteral("x.json")));
    store.setDeals({x});
    store.setSelectedDeal(x);

    ASSERT_TRUE(store.saveDeal());
    EXPECT_TRUE(chooser->requests.isEmpty()) << "the file's own deal is written in place";

    store.addDeal(sampleDeal(QStringLiteral("Y")));
    EXPECT_FALSE(store.saveDeal());
    EXPECT_EQ(chooser->requests.size(), 1);
    EXPECT_EQ(dealInFile(path(QStringLiteral("x.json"))).id, x.id);
}

TEST_F(DealStoreFiles, SaveAsAlwaysAsksAndMovesTheCurrentFile)
{
    store.addDeal(sampleDeal(QStringLiteral("Oak")));
    chooser->answers = {path(QStringLiteral("one.json")), std::nullopt,
                        path(QStringLiteral("two.json"))};
    ASSERT_TRUE(store.saveAsNewFile());
    // Set by hand, because the save just made has cleared it; the cancelled panel below must leave
    // it on.
    store.setHasUnsavedChanges(true);

    EXPECT_FALSE(store.saveAsNewFile());
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("one.json")));
    EXPECT_TRUE(store.hasUnsavedChanges());

    ASSERT_TRUE(store.saveAsNewFile());
    EXPECT_EQ(store.currentFileURL(), path(QStringLiteral("two.json")));
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(RecentFiles::list(),
              (QStringList{path(QStringLiteral("two.json")), path(QStringLiteral("one.json"))}));
}

TEST_F(DealStoreFiles, FailedWriteToTheKnownFileKeepsTheFlag)
{
    store.addDeal(sampleDeal(QStringLiteral("Oak")));
    chooser->answers = {path(QStringLiteral("oak.json"))};
    ASSERT_TRUE(store.saveDeal());
    Deal broken = *store.selectedDeal();
    // JSON has no notation for NaN, so the deal cannot be encoded and the save fails with an
    // EncodeError that names the field.
    broken.vacancy = std::numeric_limits<double>::quiet_NaN();
    store.updateDeal(broken);
    // Read after the successful save, so the comparison at the end shows that the failed one left
    // the file's bytes alone.
    const QByteArray before = fileContents(path(QStringLiteral("oak.json")));

    const auto saved = store.saveDeal();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().domain, QStringLiteral("EncodeError"));
    EXPECT_TRUE(saved.error().localizedDescription.contains(QStringLiteral("vacancy")));
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(fileContents(path(QStringLiteral("oak.json"))), before);
}

} // namespace
} // namespace glimmox
