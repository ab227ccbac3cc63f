/*
 * Checks the Deal value type, the store that holds deals and the list model that shows them. The
 * first tests pin down defaults, equality and hashing, on which the later comparisons rest. The
 * store tests share a fixture that watches both store signals, so they can check a change's result
 * and its announcements together. Two long tests keep a second copy beside the store: one applies
 * the same changes to a plain list, the other rebuilds the rows from model signals. Both compare
 * after each step, so a mismatch points to the step that caused it.
 */
#include "compact/DealListModel.h"
#include "compact/DealStore.h"
#include "tests/compact/CompactTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <unordered_set>
#include <vector>

using glimmox::compact::Deal;
using glimmox::compact::DealStore;

TEST(CompactDeal, DefaultsAndFreshIdentity)
{
    const Deal a;
    const Deal b;
    EXPECT_EQ(a.name, QString());
    EXPECT_EQ(a.purchasePrice, 0);
    EXPECT_EQ(a.loanAmount, 0);
    EXPECT_EQ(a.loanTerm, 30);
    EXPECT_EQ(a.vacancy, 5.0);
    EXPECT_EQ(a.appreciation, 3.0);
    EXPECT_EQ(a.holdPeriod, 5);
    EXPECT_FALSE(a.id.isNull());
    // Ids are drawn at construction, so equality between deals means the same record, not merely
    // the same numbers. Copies keep the id and compare equal.
    EXPECT_NE(a, b) << "two default deals differ by id";
}

TEST(CompactDeal, EqualityAndHashCoverTheThirteenFields)
{
    const Deal base = compact_test::sampleDeal();
    // One lambda per field, each changing that field alone. A field added to Deal needs its own
    // entry here, or leaving it out of the equality would go unnoticed.
    const std::vector<void (*)(Deal&)> changes = {
        [](Deal& d) { d.id = QUuid::createUuid(); },
        [](Deal& d) { d.name = QStringLiteral("maple court"); },
        [](Deal& d) { d.purchasePrice += 1; },
        [](Deal& d) { d.downPayment += 1; },
        [](Deal& d) { d.loanAmount += 1; },
        [](Deal& d) { d.interestRate += 1; },
        [](Deal& d) { d.loanTerm += 1; },
        [](Deal& d) { d.monthlyRent += 1; },
        [](Deal& d) { d.vacancy += 1; },
        [](Deal& d) { d.expenses += 1; },
        [](Deal& d) { d.appreciation += 1; },
        [](Deal& d) { d.holdPeriod += 1; },
        [](Deal& d) { d.createdDate = d.createdDate.addSecs(1); },
    };
    std::unordered_set<Deal> set{base};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Deal changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change #" << i;
        EXPECT_FALSE(set.contains(changed)) << "change #" << i;
    }
    // A copy has to give the same hash as well as compare equal, or the lookup would probe the
    // wrong bucket.
    EXPECT_TRUE(set.contains(Deal(base)));

    Deal zero = base;
    zero.expenses = 0.0;
    Deal negativeZero = zero;
    // 0.0 and -0.0 compare equal but differ in their sign bit. Equal keys must hash alike, so a
    // hash over the raw bytes would break this.
    negativeZero.expenses = -0.0;
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));

    Deal withNaN = base;
    withNaN.vacancy = std::numeric_limits<double>::quiet_NaN();
    // NaN compares unequal to itself, and one such field makes the whole deal unequal to itself. A
    // search by equality therefore cannot find it, which the mixed-changes test below relies on.
    EXPECT_FALSE(withNaN == withNaN);
}

// The spies take the store's address, so the store has to stay declared before them: members are
// built in declaration order and destroyed in reverse.
class CompactStore : public compact_test::CompactTest
{
protected:
    DealStore store;
    QSignalSpy dealsSpy{&store, &DealStore::dealsChanged};
    QSignalSpy selectionSpy{&store, &DealStore::selectedDealChanged};

    // Gives the sample deal a fresh id on each call, so two deals made with one name are still
    // different records. A test that wants a shared id copies a deal instead.
    Deal named(const QString& name) const
    {
        Deal deal = compact_test::sampleDeal();
        deal.id = QUuid::createUuid();
        deal.name = name;
        return deal;
    }

    QStringList names() const
    {
        QStringList list;
        for (const Deal& deal : store.deals()) {
            list.append(deal.name);
        }
        return list;
    }
};

TEST_F(CompactStore, StartsEmptyAndAddAppendsAndSelectsEvenADuplicateId)
{
    EXPECT_TRUE(store.deals().isEmpty());
    EXPECT_FALSE(store.selectedDeal().has_value());

    const Deal a = named(QStringLiteral("A"));
    store.addDeal(a);
    // The copy keeps a's id and changes only the name, which makes two different deals under one
    // id.
    Deal again = a;
    again.name = QStringLiteral("A again");
    store.addDeal(again);

    EXPECT_EQ(names(), QStringList({QStringLiteral("A"), QStringLiteral("A again")}));
    EXPECT_EQ(store.deals()[0].id, store.deals()[1].id);
    EXPECT_EQ(store.selectedDeal(), std::optional<Deal>(again));
    EXPECT_EQ(dealsSpy.count(), 2);
    EXPECT_EQ(selectionSpy.count(), 2);

    // A deal of the list itself can be added again.
    store.addDeal(store.deals()[0]);
    // The argument may refer to an element of the list being appended to, so growing the list must
    // not spoil it before it is copied.
    EXPECT_EQ(store.deals().size(), 3);
    EXPECT_EQ(store.deals()[2], a);
}

TEST_F(CompactStore, UpdateReplacesInPlaceOrChangesNothing)
{
    const Deal a = named(QStringLiteral("A"));
    const Deal b = named(QStringLiteral("B"));
    store.addDeal(a);
    store.addDeal(b);
    // The last add left b selected. Selecting a first lets the update of b below show that the
    // selection moves.
    store.setSelectedDeal(a);
    // Drops the signals of the set-up, so the counts below belong to updateDeal alone.
    dealsSpy.clear();
    selectionSpy.clear();

    store.updateDeal(named(QStringLiteral("stranger")));
    EXPECT_EQ(names(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(store.selectedDeal(), std::optional<Deal>(a));
    EXPECT_EQ(dealsSpy.count() + selectionSpy.count(), 0) << "an unknown id announces nothing";

    Deal renamed = b;
    renamed.name = QStringLiteral("B2");
    store.updateDeal(renamed);
    EXPECT_EQ(names(), QStringList({QStringLiteral("A"), QStringLiteral("B2")}));
    // Updating a deal also selects it: a was selected, and the new version of b is now.
    EXPECT_EQ(store.selectedDeal(), std::optional<Deal>(renamed));
    EXPECT_EQ(dealsSpy.count(), 1);
    EXPECT_EQ(selectionSpy.count(), 1);
}

TEST_F(CompactStore, DeleteRemovesEveryCopyAndMovesOnlyItsOwnSelection)
{
    const Deal a = named(QStringLiteral("A"));
    const Deal b = named(QStringLiteral("B"));
    const Deal c = named(QStringLiteral("C"));
    // Shares b's id under another name. The list becomes A, B, C, B twin, so deleting b has to
    // take rows 1 and 3, which are not adjacent.
    Deal bTwin = b;
    bTwin.name = QStringLiteral("B twin");
    for (const Deal& deal : {a, b, c, bTwin}) {
        store.addDeal(deal);
    }

    // Adding the twin selected it, so the selection is moved to a deal that the deletion of b
    // leaves alone.
    store.setSelectedDeal(c);
    store.deleteDeal(b);
    EXPECT_EQ(names(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(store.selectedDeal(), std::optional<Deal>(c)) << "another selection stays";

    // The selected deal's deletion selects the first deal left, not a neighbour.
    store.deleteDeal(c);
    EXPECT_EQ(store.selectedDeal(), std::optional<Deal>(a));

    store.deleteDeal(a);
    EXPECT_TRUE(store.deals().isEmpty());
    EXPECT_FALSE(store.selectedDeal().has_value());

    store.setSelectedDeal(std::nullopt);
    store.addDeal(a);
    // addDeal has just selected a, so the selection is cleared again to delete a deal while
    // nothing is selected.
    store.setSelectedDeal(std::nullopt);
    store.deleteDeal(a);
    EXPECT_FALSE(store.selectedDeal().has_value()) << "no selection stays none";
}

TEST_F(CompactStore, CreateNewDealNumbersByCount)
{
    store.addDeal(named(QStringLiteral("A")));
    store.addDeal(named(QStringLiteral("B")));
    const Deal created = store.createNewDeal();
    // The number is the count before the add plus one: two deals are listed, so the name ends in
    // 3.
    EXPECT_EQ(created.name, QStringLiteral("New Deal 3"));
    EXPECT_EQ(created.loanTerm, 30);
    EXPECT_EQ(created.vacancy, 5);
    EXPECT_EQ(created.appreciation, 3);
    EXPECT_EQ(created.holdPeriod, 5);
    EXPECT_EQ(created.purchasePrice, 0);
    EXPECT_EQ(store.deals().last(), created);
    EXPECT_EQ(store.selectedDeal(), std::optional<Deal>(created));

    store.deleteDeal(store.deals()[0]);
    // Three deals less one leaves two, so the next number is 3 again although the first "New Deal
    // 3" is still listed. Names are not keys; ids are.
    EXPECT_EQ(store.createNewDeal().name, QStringLiteral("New Deal 3"))
        << "the count-based number repeats after a deletion";
}

// A long mixed sequence of adds (new ids, repeated ids, exact copies), updates and deletes,
// checked after every step against a plain list kept beside the store: the list itself, and
// the row the store finds for every listed deal and for deals it does not hold, against a
// search of every row.
TEST_F(CompactStore, RowOfAgreesWithASearchOfEveryRowThroughMixedChanges)
{
    QList<Deal> expected;
    // Returns the first row equal to the deal in all fields, or -1. Exact copies give the lowest
    // row, and a deal holding NaN gives -1 even while it is listed.
    const auto searched = [&expected](const Deal& deal) {
        for (int row = 0; row < expected.size(); ++row) {
            if (expected[row] == deal) {
                return row;
            }
        }
        return -1;
    };
    // A fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined. The low bits of such a
        // generator repeat quickly, so the next line drops eight of them. The first call makes the
        // seed 87628868, shifted 342300, which gives 0 for a bound of 10.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 600; ++step) {
        // An empty list forces an add, because next(0) would divide by zero. Otherwise 0 to 3 add,
        // 4 to 6 update and 7 to 9 delete.
        const std::uint32_t choice = expected.isEmpty() ? 0 : next(10);
        if (choice < 4) {
            Deal added = named(QStringLiteral("Deal %1").arg(step));
            if (choice == 1) {
                // Another deal under a listed id.
                added.id = expected[next(expected.size())].id;
            } else if (choice == 2) {
                // An exact copy of a listed deal.
                added = expected[next(expected.size())];
            } else if (choice == 3 && step % 7 == 0) {
                // Equal to nothing, itself included.
                added.vacancy = std::numeric_limits<double>::quiet_NaN();
            }
            store.addDeal(added);
            expected.append(added);
        } else if (choice < 7) {
            Deal edited = expected[next(expected.size())];
            edited.purchasePrice += 1000;
            store.updateDeal(edited);
            // An update goes to the first row with the id, even when the edited copy came from a
            // later row. The id was taken from this list, so the search cannot come up empty.
            const auto first = std::ranges::find(expected, edited.id, &Deal::id);
            *first = edited;
        } else {
            // A copy, because removeIf moves elements while its predicate still reads the victim's
            // id.
            const Deal victim = expected[next(expected.size())];
            store.deleteDeal(victim);
            expected.removeIf([&victim](const Deal& listed) { return listed.id == victim.id; });
        }
        // Field by field where it matters: a deal holding NaN equals no deal, not even itself.
        ASSERT_EQ(store.deals().size(), expected.size()) << "step " << step;
        for (int row = 0; row < expected.size(); ++row) {
            ASSERT_EQ(store.deals()[row].id, expected[row].id) << "step " << step;
            ASSERT_EQ(store.deals()[row].name, expected[row].name) << "step " << step;
            ASSERT_EQ(store.deals()[row].purchasePrice, expected[row].purchasePrice)
                << "step " << step;
        }
        for (const Deal& listed : expected) {
            ASSERT_EQ(store.rowOf(listed), searched(listed)) << "step " << step;
            // Keeps a listed id but changes the name, so a lookup that matched on the id alone
            // would return a row here instead of -1.
            Deal stranger = listed;
            stranger.name += QStringLiteral(" (edited)");
            ASSERT_EQ(store.rowOf(stranger), searched(stranger)) << "step " << step;
        }
        ASSERT_EQ(store.rowOf(named(QStringLiteral("Unlisted"))), -1);
    }
}

// The list model over the store announces each change as the rows it touches, never as a
// reset: a copy of the rows kept only from its signals matches the store after every step,
// through appends, replacements and deletions of an id's rows that lie apart, while Qt's
// model tester checks each signal against the rows before and after.
TEST_F(CompactStore, ListModelAnnouncesTheRowsEachChangeTouches)
{
    glimmox::compact::DealListModel model(&store);
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList mirror;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [&](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) {
                             // Going upwards from first puts each title at its final row. The
                             // connection is direct, so the model is read while it is announcing
                             // the change.
                             mirror.insert(row, model.index(row).data().toString());
                         }
                     });
    // Both ends are inclusive: rows 3 to 4 become remove(3, 2). Separate runs arrive as separate
    // signals, each numbered by the rows as they stand at that moment.
    QObject::connect(
        &model, &QAbstractItemModel::rowsRemoved, &model,
        [&](const QModelIndex&, int first, int last) { mirror.remove(first, last - first + 1); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                             mirror[row] = model.index(row).data().toString();
                         }
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++resets; });

    const Deal a = named(QStringLiteral("A"));
    const Deal b = named(QStringLiteral("B"));
    const Deal c = named(QStringLiteral("C"));
    Deal bTwin = b;
    bTwin.name = QStringLiteral("B twin");
    Deal aRenamed = a;
    aRenamed.name = QStringLiteral("A renamed");
    Deal cTwin = c;
    cTwin.name = QStringLiteral("C twin");

    // The steps depend on their order. Six adds fill rows 0 to 5, deleting b leaves A renamed, C
    // and C twin, and the later steps empty the list. Deleting c then removes two adjacent rows,
    // and a still deletes its renamed version because only the id counts.
    const std::vector<std::function<void()>> steps = {
        [&] { store.addDeal(a); },
        [&] { store.addDeal(b); },
        [&] { store.addDeal(c); },
        [&] { store.addDeal(bTwin); },
        [&] { store.addDeal(b); },
        [&] { store.addDeal(cTwin); },
        [&] { store.updateDeal(aRenamed); },
        [&] { store.updateDeal(named(QStringLiteral("Unlisted"))); },
        // Rows 1, 3 and 4: one run of one row and one of two.
        [&] { store.deleteDeal(b); },
        [&] { store.deleteDeal(named(QStringLiteral("Unlisted"))); },
        [&] { store.createNewDeal(); },
        [&] { store.deleteDeal(c); },
        [&] { store.deleteDeal(a); },
        [&] { store.deleteDeal(store.deals().constFirst()); },
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        steps[step]();
        EXPECT_EQ(mirror, names()) << "step " << step;
    }
    EXPECT_TRUE(store.deals().isEmpty());
    EXPECT_EQ(resets, 0);
}
