#include "screens/CalculatedTab.h"

#include "tests/tabs/TabsTestSupport.h"

#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QList>
#include <QPromise>
#include <QShowEvent>
#include <QString>
#include <QWidget>
#include <stdexcept>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

using Tab = CalculatedTab<int>;

const FinancialCalculationError refused =
    FinancialCalculationError::invalidInput(QStringLiteral("refused"));

// A tab as the views build one: it owns its CalculatedTab, forwards its show events, and
// records what the hooks were asked to show. Its calculations are finished by the test.
class TabView : public QWidget
{
public:
    explicit TabView(const Deal& deal, CalculatedTabRules rules = {})
        : tab(
              this, deal, [this](const Deal& calculated) { return start(calculated); },
              {QStringLiteral("Unexpected: "), QStringLiteral("cancelled")}, hooks(), rules)
    {
    }

    // A tab whose calculation runs at once.
    TabView(const Deal& deal, Tab::Immediate immediate, CalculatedTabRules rules)
        : tab(this, deal, std::move(immediate),
              {QStringLiteral("Unexpected: "), QStringLiteral("cancelled")}, hooks(), rules)
    {
    }

    void finish(qsizetype call, const Tab::Outcome& outcome)
    {
        QPromise<Tab::Outcome>& promise = *calls.at(call).promise;
        promise.addResult(outcome);
        promise.finish();
        deliver();
    }

    static void deliver()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    struct Call
    {
        Deal deal;
        std::shared_ptr<QPromise<Tab::Outcome>> promise;
    };
    QList<Call> calls;
    // The outcomes put on the widgets, with the name of the deal they were calculated for.
    QList<std::pair<Tab::Shown, QString>> shownOutcomes;
    int finishedCount = 0;
    int restoredCount = 0;
    Tab tab;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        tab.shown(*event);
    }

private:
    QFuture<Tab::Outcome> start(const Deal& deal)
    {
        auto promise = std::make_shared<QPromise<Tab::Outcome>>();
        promise->start();
        calls.append({deal, promise});
        return promise->future();
    }

    Tab::Hooks hooks()
    {
        return {.showOutcome =
                    [this](const Tab::Shown& outcome, const Deal& deal) {
                        shownOutcomes.append({outcome, deal.name});
                    },
                .showState = [] {},
                .finished = [this] { ++finishedCount; },
                .hasWork = [](const Deal& deal) { return deal.purchasePrice > 0; },
                .dealChanged = {},
                .restored = [this] { ++restoredCount; }};
    }
};

Deal named(const QString& name)
{
    Deal deal = workedDeal(6);
    deal.name = name;
    return deal;
}

using CalculatedTabTest = TabsTest;

TEST_F(CalculatedTabTest, OnlyTheLatestOutcomeIsShownAndUnderItsOwnDeal)
{
    TabView view(named(QStringLiteral("A")));
    view.show();
    ASSERT_EQ(view.calls.size(), 1);
    EXPECT_TRUE(view.tab.isCalculating());
    view.tab.setDeal(named(QStringLiteral("B")));
    ASSERT_EQ(view.calls.size(), 2);

    view.finish(0, 1);
    EXPECT_TRUE(view.shownOutcomes.isEmpty()) << "A's figures would stand under B's name";
    EXPECT_EQ(view.finishedCount, 0);
    EXPECT_TRUE(view.tab.isCalculating());

    view.finish(1, 2);
    ASSERT_EQ(view.shownOutcomes.size(), 1);
    EXPECT_EQ(view.shownOutcomes[0].first, Tab::Shown(2));
    EXPECT_EQ(view.shownOutcomes[0].second, u"B");
    EXPECT_EQ(view.finishedCount, 1);
    EXPECT_FALSE(view.tab.isCalculating());
    EXPECT_EQ(view.tab.lastCalculatedDeal(), view.calls[1].deal);
    ASSERT_NE(view.tab.lastValue(), nullptr);
    EXPECT_EQ(*view.tab.lastValue(), 2);

    // An outcome that is no value: the engine's message, or the view's texts for a
    // calculation that ended without one.
    view.tab.retry();
    view.finish(2, std::unexpected(refused));
    EXPECT_EQ(view.tab.error(), refused.errorDescription());
    EXPECT_EQ(view.tab.lastValue(), nullptr);
    view.tab.retry();
    view.calls[3].promise->future().cancel();
    view.calls[3].promise->finish();
    TabView::deliver();
    EXPECT_EQ(view.tab.error(), u"Unexpected: cancelled");
    EXPECT_EQ(view.finishedCount, 3);
}

// A deal shown again while the calculation of the one between still runs: the last outcome is
// its own, so it comes back without a calculation, unless it failed and the tab calculates a
// failed deal anew. The calculation of the deal between is not heard afterwards.
TEST_F(CalculatedTabTest, ADealShownAgainGetsItsLastOutcomeBackWithoutACalculation)
{
    struct Case
    {
        const char* label;
        bool fails;
        CalculatedTabRules rules;
        bool calculatesAgain;
    };
    const Case cases[] = {
        {"succeeded", false, {}, false},
        {"failed", true, {}, true},
        {"failed, shown again", true, {.showsFailuresAgain = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Deal a = named(QStringLiteral("A"));
        TabView view(a, c.rules);
        view.show();
        view.finish(0, c.fails ? Tab::Outcome(std::unexpected(refused)) : Tab::Outcome(5));
        view.tab.setDeal(named(QStringLiteral("B")));
        ASSERT_EQ(view.calls.size(), 2);
        EXPECT_FALSE(view.tab.error()) << "B calculates";

        view.tab.setDeal(a);
        EXPECT_EQ(view.calls.size(), c.calculatesAgain ? 3 : 2);
        EXPECT_EQ(view.tab.isCalculating(), c.calculatesAgain);
        EXPECT_EQ(view.restoredCount, c.calculatesAgain ? 0 : 1);
        if (!c.calculatesAgain) {
            EXPECT_EQ(view.tab.error(),
                      c.fails ? std::optional(refused.errorDescription()) : std::nullopt);
            EXPECT_EQ(view.tab.lastValue() != nullptr, !c.fails);
        }

        view.finish(1, 9);
        EXPECT_EQ(view.shownOutcomes.size(), 1) << "B's outcome came after A was shown again";
        EXPECT_EQ(view.finishedCount, 1);
        EXPECT_EQ(view.tab.lastCalculatedDeal(), a);
    }
}

TEST_F(CalculatedTabTest, AHiddenTabCalculatesOnlyWhenItAppears)
{
    const Deal a = named(QStringLiteral("A"));
    TabView view(a);
    view.tab.setDeal(named(QStringLiteral("B")));
    EXPECT_TRUE(view.calls.isEmpty());
    view.show();
    ASSERT_EQ(view.calls.size(), 1);
    EXPECT_EQ(view.calls[0].deal.name, u"B");

    Deal copy = view.tab.deal();
    view.tab.setDeal(copy);
    EXPECT_EQ(view.calls.size(), 1) << "an equal deal";
    view.hide();
    view.tab.setDeal(a);
    EXPECT_EQ(view.calls.size(), 1) << "hidden";
    view.show();
    EXPECT_EQ(view.calls.size(), 2) << "appeared";

    // A deal without anything to calculate is not calculating.
    Deal nothing = a;
    nothing.purchasePrice = 0;
    view.tab.setDeal(nothing);
    EXPECT_EQ(view.calls.size(), 2);
    EXPECT_FALSE(view.tab.isCalculating());
}

// The message of a failure while the next calculation runs: gone, kept for an edit of the same
// deal, or gone at once for another deal even where it is kept.
TEST_F(CalculatedTabTest, AFailuresMessageWhileTheNextCalculationRuns)
{
    struct Case
    {
        const char* label;
        CalculatedTabRules rules;
        bool anotherDeal;
        bool visible;
        bool kept;
    };
    const CalculatedTabRules keeps{.keepsErrorWhileCalculating = true,
                                   .dropsOutcomeForAnotherDeal = true};
    const Case cases[] = {
        {"dropped", {}, false, true, false},
        {"kept", keeps, false, true, true},
        {"another deal", keeps, true, true, false},
        {"another deal, hidden", keeps, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Deal a = named(QStringLiteral("A"));
        TabView view(a, c.rules);
        view.show();
        view.finish(0, std::unexpected(refused));
        ASSERT_TRUE(view.tab.error());
        view.setVisible(c.visible);
        Deal next = c.anotherDeal ? named(QStringLiteral("A")) : a;
        next.holdPeriod = 4;
        view.tab.setDeal(next);
        EXPECT_EQ(view.tab.error().has_value(), c.kept);
    }
}

TEST_F(CalculatedTabTest, AnImmediateCalculationThatFailsLeavesTheLastFiguresInPlace)
{
    // A deal held 0 years fails, one held 99 throws, any other is worth its purchase price.
    const Tab::Immediate calculation = [](const Deal& deal) -> Tab::Outcome {
        if (deal.holdPeriod == 99) {
            throw std::runtime_error("out of memory");
        }
        if (deal.holdPeriod == 0) {
            return std::unexpected(refused);
        }
        return int(deal.purchasePrice);
    };
    const Deal good = named(QStringLiteral("good"));
    TabView view(good, calculation, {.remembersSuccessesOnly = true});
    view.show();
    EXPECT_EQ(view.finishedCount, 1) << "at once";
    ASSERT_NE(view.tab.lastValue(), nullptr);

    Deal broken = good;
    broken.holdPeriod = 0;
    view.tab.setDeal(broken);
    EXPECT_EQ(view.finishedCount, 2);
    EXPECT_EQ(view.tab.error(), refused.errorDescription());
    Deal throws = good;
    throws.holdPeriod = 99;
    view.tab.setDeal(throws);
    EXPECT_EQ(view.tab.error(), u"Unexpected: out of memory");
    EXPECT_EQ(view.tab.lastCalculatedDeal(), good);
    ASSERT_NE(view.tab.lastValue(), nullptr);
    EXPECT_EQ(*view.tab.lastValue(), 300000);

    view.tab.setDeal(good);
    EXPECT_EQ(view.finishedCount, 3) << "the good deal's rows are still there";
    EXPECT_FALSE(view.tab.error());
    EXPECT_FALSE(view.tab.isCalculating());
}

} // namespace
