// The score badges of the deal list and of Compare Deals, and the sort by score: each deal's
// badge is the score on its own Analysis card, also for deals alike in the base inputs and
// apart in an assumption, through import, duplicate, edit and restart.
#include "screens/AnalysisView.h"
#include "screens/CompareDealsWindow.h"
#include "screens/DealListModel.h"
#include "screens/MetricCardView.h"
#include "screens/SidebarView.h"
#include "tests/app/AppFixture.h"

#include <algorithm>
#include <functional>
#include <QFile>
#include <QListView>
#include <QMap>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// The base inputs every deal of the test shares, as a CSV row would give them.
Deal baseDeal(const QString& name)
{
    return Deal{.name = name,
                .purchasePrice = 250000,
                .downPayment = 50000,
                .loanAmount = 200000,
                .interestRate = 6.5,
                .loanTerm = 30,
                .monthlyRent = 2600,
                .vacancy = 5,
                .expenses = 6000,
                .appreciation = 3,
                .holdPeriod = 5};
}

class ScoreBadgeTest : public AppFixture
{
protected:
    DealListModel& listModel() const { return *content().sidebar()->model(); }

    // The Glimmox Score on the deal's Analysis card, as the window shows it once selected.
    QString cardScore(const QUuid& id)
    {
        const int row = store().rowOf(id);
        EXPECT_GE(row, 0);
        if (row < 0) {
            return {};
        }
        const Deal deal = store().deals().at(row);
        store().setSelectedDeal(deal);
        auto* analysis = window().findChild<AnalysisView*>();
        EXPECT_NE(analysis, nullptr);
        if (!analysis) {
            return {};
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return analysis->lastCalculatedDeal() == deal && !analysis->cards().isEmpty(); },
            10000))
            << deal.name.toStdString();
        for (const MetricCardView* card : analysis->cards()) {
            if (card->title() == u"Glimmox Score"_s) {
                return card->value();
            }
        }
        ADD_FAILURE() << "no Glimmox Score card for " << deal.name.toStdString();
        return {};
    }

    static QString badge(const QAbstractItemModel& model, int row)
    {
        const QVariant score = model.index(row, 0).data(DealListModel::ScoreRole);
        return score.isValid() ? QString::number(score.toLongLong()) : u"(none)"_s;
    }

    // Every deal's badge in the list (and in Compare Deals' list, when it is open) against
    // its card; returns the cards by name.
    QMap<QString, QString> expectBadgesEqualCards(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !listModel().computingScores(); }, 10000));
        QMap<QString, QString> cards;
        const QList<Deal> deals = store().deals();
        for (const Deal& deal : deals) {
            cards.insert(deal.name, cardScore(deal.id));
        }
        for (const Deal& deal : deals) {
            EXPECT_EQ(badge(listModel(), listModel().rowOf(deal.id)), cards.value(deal.name))
                << deal.name.toStdString();
        }
        if (CompareDealsWindow* compare = content().compareDealsWindow()) {
            const QAbstractItemModel& choices = *compare->dealList()->model();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return choices.rowCount() == deals.size() &&
                           choices.index(0, 0).data(DealListModel::ScoreRole).isValid();
                },
                10000));
            for (int row = 0; row < choices.rowCount(); ++row) {
                const QString name =
                    choices.index(row, 0).data(DealListModel::TitleRole).toString();
                EXPECT_EQ(badge(choices, row), cards.value(name))
                    << "Compare Deals: " << name.toStdString();
            }
        }
        return cards;
    }
};

TEST_F(ScoreBadgeTest, EachBadgeIsItsCardsScoreWhenOnlyAnAssumptionTellsDealsApart)
{
    Deal assumed = baseDeal(u"Assumed"_s);
    assumed.managementRate = 12;
    assumed.rehabCost = 40000;
    store().addDeal(assumed);
    const QMap<QString, QString> first = expectBadgesEqualCards("one deal");

    // A twin in the base inputs, imported from CSV (which carries no assumptions).
    const QString csv = writeFile(
        u"twin.csv"_s, "Name,Purchase Price,Down Payment,Loan Amount,Interest Rate,Loan Term,"
                       "Monthly Rent,Vacancy Rate,Annual Expenses,Appreciation Rate,Hold Period\n"
                       "Imported,250000,50000,200000,6.5,30,2600,5,6000,3,5\n");
    chooser->answers.push_back(csv);
    actions().importCSV->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(content().showingAlert()) << content().alertMessage().toStdString();
    ASSERT_EQ(store().deals().size(), 2);
    const QMap<QString, QString> imported = expectBadgesEqualCards("after the import");
    ASSERT_NE(imported.value(u"Assumed"_s), imported.value(u"Imported"_s))
        << "the assumptions move the score";
    EXPECT_EQ(imported.value(u"Assumed"_s), first.value(u"Assumed"_s));

    // Compare Deals' list follows the store from here on.
    press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_NE(content().compareDealsWindow(), nullptr);

    store().setSelectedDeal(store().deals().at(0));
    actions().duplicateDeal->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 3);
    const QMap<QString, QString> duplicated = expectBadgesEqualCards("after the duplicate");
    EXPECT_EQ(duplicated.value(u"Assumed Copy"_s), duplicated.value(u"Assumed"_s));

    // The imported deal takes another assumption, then the assumed deal drops its own: the
    // second edit gives back the imported deal's former inputs, whose score is kept.
    Deal edited = store().deals().at(1);
    ASSERT_EQ(edited.name, u"Imported"_s);
    edited.sellingCostRate = 15;
    edited.rentGrowth = 0;
    store().updateDeal(edited);
    Deal dropped = store().deals().at(0);
    dropped.managementRate.reset();
    dropped.rehabCost.reset();
    store().updateDeal(dropped);
    const QMap<QString, QString> afterEdits = expectBadgesEqualCards("after the edits");
    EXPECT_EQ(afterEdits.value(u"Assumed"_s), imported.value(u"Imported"_s));
    EXPECT_NE(afterEdits.value(u"Imported"_s), imported.value(u"Imported"_s));

    // Sorting by score orders the rows by their cards.
    content().sidebar()->sortActions().at(5)->trigger();
    QCoreApplication::processEvents();
    QList<int> sorted;
    for (int row = 0; row < listModel().rowCount(); ++row) {
        sorted.append(afterEdits.value(listModel().dealAt(row).name).toInt());
    }
    EXPECT_TRUE(std::ranges::is_sorted(sorted, std::greater<>()));

    // After a restart every score is calculated afresh, all at once.
    content().compareDealsWindow()->close();
    app.reset();
    startApp();
    QCoreApplication::processEvents();
    ASSERT_EQ(store().deals().size(), 3);
    EXPECT_EQ(expectBadgesEqualCards("after a restart"), afterEdits);
}

} // namespace
} // namespace glimmox::testing
