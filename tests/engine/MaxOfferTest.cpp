/*
 * Checks the search for the highest whole-dollar price at which a deal still meets a set of
 * targets. The main pattern is to solve, rebuild the deal with dealAtPrice at the found price and
 * at one dollar more, compute the figures afresh, and require the first to meet the targets and
 * the second to miss them. Other tests cover the outcomes without a price, the top of the range at
 * ten times the entered price, the scaling of a deal, the reading of targets and the independence
 * from the thread pool. The deals used are variations of workedDeal(6), bought for 300 000.
 */
#include "engine/MaxOffer.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <QThreadPool>
#include <string>
#include <vector>

namespace glimmox {
namespace {

using enginetest::workedDeal;

// Compares the representation rather than the value: 0 and -0 differ, and a NaN equals its own
// copy, unlike with ==.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Recomputes the figures by the plain route, so the search is judged by something other than its
// own output.
CalculationResult metricsAt(const Deal& deal, double price)
{
    return FinancialCalculator::calculateAllMetrics(MaxOffer::dealAtPrice(deal, price));
}

std::string describe(const CalculationResult& result)
{
    if (result.error()) {
        return "error " + result.error()->toStdString();
    }
    // The monthly cash flow is optional; NAN keeps the text printable when it is absent.
    return "coc " + std::to_string(result.cashOnCash()) + ", irr " + std::to_string(result.irr()) +
           ", dscr " + std::to_string(result.debtCoverageRatio()) + ", cash flow " +
           std::to_string(result.monthlyCashFlow().value_or(NAN)) + ", score " +
           std::to_string(result.glimmoxScore());
}

TEST(MaxOffer, FoundPriceMeetsTheTargetsAndOneDollarMoreDoesNot)
{
    // The worked example at 6 %: IRR about 20.31 %, score 74, bought for 300 000.
    const Deal deal = workedDeal(6);
    const CalculationResult today = FinancialCalculator::calculateAllMetrics(deal);
    // Debt coverage and the monthly cash flow are linear in the loan, which scales with the
    // price, so their limits are known beforehand: the price at which the figure equals the
    // target, to within the dollar.
    const double debt = *today.netOperatingIncome() / today.debtCoverageRatio();
    const struct
    {
        const char* what;
        OfferTargets targets;
        // Example: $250 a month is 3000 a year, so the debt service may be at most the income
        // minus 3000; dividing that by today's debt service gives the factor on 300 000. A target
        // of -$100 a month adds 1200 to the income instead.
        double expectedNear; // 0: no closed form
    } cases[] = {
        {"debt coverage 1.25",
         {.debtCoverageRatio = 1.25},
         300000 * today.debtCoverageRatio() / 1.25},
        {"cash flow $250 a month",
         {.monthlyCashFlow = 250},
         300000 * (*today.netOperatingIncome() - 3000) / debt},
        {"cash flow -$100 a month, above today's price",
         {.monthlyCashFlow = -100},
         300000 * (*today.netOperatingIncome() + 1200) / debt},
        {"cash-on-cash 8 %", {.cashOnCash = 8}, 0},
        {"IRR 15 %, above today's price", {.irr = 15}, 0},
        {"IRR 25 %, below today's price", {.irr = 25}, 0},
        {"score 80", {.glimmoxScore = 80}, 0},
        {"IRR 12 % and debt coverage 1.1", {.irr = 12, .debtCoverageRatio = 1.1}, 0},
        {"every target",
         {.cashOnCash = 5,
          .irr = 14,
          .debtCoverageRatio = 1.2,
          .monthlyCashFlow = 100,
          .glimmoxScore = 50},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MaxOfferOutcome outcome = MaxOffer::solve(deal, c.targets);
        ASSERT_TRUE(outcome) << outcome.error().message.toStdString();
        const double price = outcome->price;
        EXPECT_EQ(price, std::floor(price)) << "to the dollar";
        EXPECT_GE(price, 1);
        EXPECT_LT(price, 3'000'000) << "below the top of the range, so price + 1 is in it";
        const CalculationResult at = metricsAt(deal, price);
        const CalculationResult above = metricsAt(deal, price + 1);
        EXPECT_TRUE(MaxOffer::meets(at, c.targets)) << price << ": " << describe(at);
        EXPECT_FALSE(MaxOffer::meets(above, c.targets)) << price + 1 << ": " << describe(above);
        // Cutting the exact price down to a whole dollar loses less than a dollar, hence the bound
        // of 1.0.
        if (c.expectedNear != 0) {
            EXPECT_NEAR(price, c.expectedNear, 1.0);
        }
        // The result carries the deal at that price and its very figures.
        EXPECT_EQ(outcome->deal, MaxOffer::dealAtPrice(deal, price));
        ASSERT_FALSE(outcome->metrics.error());
        // Comparing bits demands that the outcome carries the figures of this very deal, not those
        // of a neighbouring step of the search.
        EXPECT_TRUE(sameBits(outcome->metrics.irr(), at.irr()));
        EXPECT_TRUE(sameBits(outcome->metrics.npv(), at.npv()));
        EXPECT_EQ(outcome->metrics.underwriting(), at.underwriting());
    }
}

TEST(MaxOffer, TopOfTheRangeWhenEveryPriceQualifies)
{
    // A deal bought for cash with no rent: every figure scales with the price, so a target
    // that holds at one price holds at all of them, up to 10 × the price.
    Deal deal = workedDeal(6);
    deal.downPayment = 300000;
    deal.loanAmount = 0;
    deal.monthlyRent = 0;
    deal.expenses = 0;
    // The IRR of such a deal is about 1.7 % at every price, so a target of 1 never binds.
    const MaxOfferOutcome outcome = MaxOffer::solve(deal, {.irr = 1});
    ASSERT_TRUE(outcome) << outcome.error().message.toStdString();
    EXPECT_EQ(outcome->price, 3'000'000);
    EXPECT_EQ(outcome->deal.downPayment, 3'000'000) << "a 100 % share stays within the price";
}

// What stops the price: the target a dollar more misses (the first in target order when
// several do), or the top of the range; the key names it as the command line does.
TEST(MaxOffer, TheLimitIsWhatADollarMoreMisses)
{
    // An all-cash deal without rent or expenses, whose returns do not change with the price; with
    // a target of 1 % only the range can stop the search.
    Deal cash = workedDeal(6);
    cash.downPayment = 300000;
    cash.loanAmount = 0;
    cash.monthlyRent = 0;
    cash.expenses = 0;
    const struct
    {
        const char* what;
        Deal deal;
        OfferTargets targets;
        MaxOfferLimit::Kind kind;
        // Set for the kind target, empty for the kind range.
        std::optional<OfferTarget> target;
        const char* key;
    } cases[] = {
        {"a binding IRR",
         workedDeal(6),
         {.irr = 15},
         MaxOfferLimit::Kind::target,
         OfferTarget::irr,
         "irr"},
        {"a binding coverage",
         workedDeal(6),
         {.debtCoverageRatio = 1.2},
         MaxOfferLimit::Kind::target,
         OfferTarget::debtCoverageRatio,
         "debtCoverageRatio"},
        {"every price qualifies",
         cash,
         {.irr = 1},
         MaxOfferLimit::Kind::range,
         std::nullopt,
         "range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MaxOfferOutcome found = MaxOffer::solve(c.deal, c.targets);
        ASSERT_TRUE(found);
        // limitAt takes the price found by solve and reports what lies just above it, so solve has
        // to come first.
        const MaxOfferLimit limit = MaxOffer::limitAt(c.deal, c.targets, found->price);
        EXPECT_EQ(limit.kind, c.kind);
        EXPECT_EQ(limit.target, c.target);
        EXPECT_EQ(limit.key(), QLatin1StringView(c.key));
        if (c.target) {
            // The price itself meets the target and a dollar more does not.
            EXPECT_TRUE(MaxOffer::meets(FinancialCalculator::calculateAllMetrics(
                                            MaxOffer::dealAtPrice(c.deal, found->price)),
                                        c.targets));
            // Asking failingTarget one dollar up gives a second answer, which must name the same
            // target as the limit.
            EXPECT_EQ(MaxOffer::failingTarget(FinancialCalculator::calculateAllMetrics(
                                                  MaxOffer::dealAtPrice(c.deal, found->price + 1)),
                                              c.targets),
                      c.target);
        }
    }
    // 10 × 300 000, the same ceiling that solve returns when nothing binds.
    EXPECT_EQ(MaxOffer::topPrice(cash), 3'000'000);
}

TEST(MaxOffer, NoPriceNamesWhatFailsAtOneDollar)
{
    Deal cash = workedDeal(6);
    cash.downPayment = 300000;
    cash.loanAmount = 0;
    cash.monthlyRent = 0;
    cash.expenses = 0;
    Deal invalid = workedDeal(6);
    // Vacancy does not scale with the price, so the deal stays invalid wherever the search looks.
    invalid.vacancy = 150;
    const struct
    {
        const char* what;
        Deal deal;
        OfferTargets targets;
        // Each row expects one of these two, not both: either the figures exist at $1 and a target
        // is missed, or the calculation fails and there are no figures to judge.
        std::optional<OfferTarget> failingTarget;
        std::optional<QString> calculationError;
    } cases[] = {
        // The cash deal's IRR is about 1.7 % at every price, and its cash-on-cash 0.
        {"IRR out of reach", cash, {.irr = 5}, OfferTarget::irr, std::nullopt},
        {"the first failing target in their order",
         cash,
         {.cashOnCash = 1, .irr = 5},
         OfferTarget::cashOnCash,
         std::nullopt},
        // The IRR solver finds no rate above 1 000 %; at $1 the worked example earns a whole
        // year's rent on 20 cents, which has no IRR in its range.
        {"calculation fails at $1",
         workedDeal(6),
         {.irr = 2000},
         std::nullopt,
         QStringLiteral(
             "Calculation did not converge: IRR calculation resulted in unreasonable rate")},
        {"a deal no price makes valid",
         invalid,
         {.irr = 1},
         std::nullopt,
         QStringLiteral("Invalid input: Vacancy rate must be between 0% and 100%")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MaxOfferOutcome outcome = MaxOffer::solve(c.deal, c.targets);
        // The price is streamed only if one was found against expectation.
        ASSERT_FALSE(outcome) << "found " << outcome->price;
        // The message is the same for every row; the reason is told by the two fields below.
        EXPECT_EQ(outcome.error().message, QStringLiteral("No price meets every target"));
        EXPECT_EQ(outcome.error().failingTarget, c.failingTarget);
        EXPECT_EQ(outcome.error().calculationError, c.calculationError);
    }
}

TEST(MaxOffer, UnusablePriceOrTargetIsRefusedBeforeSearching)
{
    // The search treats down payment and loan as shares of the entered price and ends at ten times
    // that price, so 0 or NaN leaves it neither shares nor a range.
    Deal free = workedDeal(6);
    free.purchasePrice = 0;
    Deal nan = workedDeal(6);
    nan.purchasePrice = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        Deal deal;
        OfferTargets targets;
        const char* message;
    } cases[] = {
        {free,
         {.irr = 10},
         "Invalid input: The purchase price must be a positive number to search for the maximum "
         "offer"},
        {nan,
         {.irr = 10},
         "Invalid input: The purchase price must be a positive number to search for the maximum "
         "offer"},
        {workedDeal(6),
         {.debtCoverageRatio = std::numeric_limits<double>::infinity()},
         "Invalid input: Target \"debtCoverageRatio\" must be a finite number"},
        {workedDeal(6),
         {.irr = std::numeric_limits<double>::quiet_NaN()},
         "Invalid input: Target \"irr\" must be a finite number"},
    };
    for (const auto& c : cases) {
        const MaxOfferOutcome outcome = MaxOffer::solve(c.deal, c.targets);
        ASSERT_FALSE(outcome) << c.message;
        EXPECT_EQ(outcome.error().message, QString::fromUtf8(c.message));
        // Both fields stay empty because the refusal comes before any price is tried; the message
        // alone carries the reason.
        EXPECT_FALSE(outcome.error().failingTarget);
        EXPECT_FALSE(outcome.error().calculationError);
    }
}

// The LPs' IRR of the syndication waterfall as a target: the price found gives them at least
// it, a dollar more does not; alone or with the deal's own targets.
TEST(MaxOffer, LpIrrTargetHoldsOnTheWaterfall)
{
    Deal deal = workedDeal(6);
    deal.syndication = Syndication::standard();
    // Dereferences both the syndication result and the lpIrr in it, so it may be called only for
    // prices where both exist.
    const auto lpIrrAt = [&](double price) {
        return *FinancialCalculator::calculateSyndication(MaxOffer::dealAtPrice(deal, price))
                    ->lpIrr;
    };
    for (const OfferTargets& targets :
         {OfferTargets{.lpIrr = 14}, OfferTargets{.irr = 10, .lpIrr = 12}}) {
        const MaxOfferOutcome outcome = MaxOffer::solve(deal, targets);
        ASSERT_TRUE(outcome) << outcome.error().message.toStdString();
        EXPECT_GE(lpIrrAt(outcome->price), *targets.lpIrr);
        // With two targets, either may be the one that a dollar more breaks. The LP IRR has to
        // fall short there only if the deal's own IRR still holds; without an IRR target this is
        // true from the start.
        const bool irrHoldsAbove =
            !targets.irr || metricsAt(deal, outcome->price + 1).irr() >= *targets.irr;
        if (irrHoldsAbove) {
            EXPECT_LT(lpIrrAt(outcome->price + 1), *targets.lpIrr) << outcome->price;
        }
        EXPECT_TRUE(MaxOffer::meets(outcome->metrics, targets));
    }
    // The lower demand on the same deal leaves room for a higher price.
    EXPECT_GT(MaxOffer::solve(deal, {.lpIrr = 12})->price,
              MaxOffer::solve(deal, {.lpIrr = 14})->price);

    // Out of reach at every price: the LP IRR is what fails at $1.
    Deal cash = deal;
    // The copy keeps the syndication, so the LP target is accepted and the search runs instead of
    // being refused.
    cash.downPayment = 300000;
    cash.loanAmount = 0;
    cash.monthlyRent = 0;
    cash.expenses = 0;
    const MaxOfferOutcome none = MaxOffer::solve(cash, {.lpIrr = 50});
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, MaxOffer::noPriceMessage());
    EXPECT_EQ(none.error().failingTarget, OfferTarget::lpIrr);

    // No structure, or a broken one: refused before searching.
    Deal bare = workedDeal(6);
    Deal broken = deal;
    // A share of 120 % breaks the structure alone; the rest of the deal stays as it was.
    broken.syndication->residualLpShare = 120;
    const std::pair<Deal, const char*> refused[] = {
        {bare, "Invalid input: An LP IRR target needs a syndication structure"},
        {broken, "Invalid input: Residual LP share must be between 0% and 100%"},
        {deal, "Invalid input: Target \"lpIrr\" must be a finite number"},
    };
    for (const auto& [refusedDeal, message] : refused) {
        // Only the intact deal gets the infinite target, the other two get 10, so each row has a
        // single cause of refusal. The comparison has to notice the syndication, the one thing in
        // which bare differs from deal.
        const double target = refusedDeal == deal ? std::numeric_limits<double>::infinity() : 10;
        const MaxOfferOutcome outcome = MaxOffer::solve(refusedDeal, {.lpIrr = target});
        ASSERT_FALSE(outcome) << message;
        EXPECT_EQ(outcome.error().message, QString::fromUtf8(message));
        EXPECT_FALSE(outcome.error().failingTarget);
    }
}

TEST(MaxOffer, DealAtPriceKeepsSharesAndTheEnteredAfterRepairValue)
{
    Deal deal = workedDeal(6);
    deal.closingCosts = 9000;
    deal.rehabCost = 20000;
    deal.afterRepairValue = 360000;
    // Targets are stored in the deal itself and must come through the rescaling untouched, which
    // the comparisons of whole deals below include.
    deal.offerTargets.irr = 15;

    EXPECT_EQ(MaxOffer::dealAtPrice(deal, 300000), deal) << "its own price changes nothing";

    Deal expected = deal;
    expected.purchasePrice = 150000;
    // 60 000 of 300 000 is a share of 20 %, so 150 000 needs 30 000 down; the loan of 240 000 and
    // the closing costs of 9000 follow in the same proportion.
    expected.downPayment = 30000;
    expected.loanAmount = 120000;
    expected.closingCosts = 4500;
    EXPECT_EQ(MaxOffer::dealAtPrice(deal, 150000), expected)
        << "down payment, loan and closing costs halve; rehab and after-repair value stay";

    Deal unset = workedDeal(6);
    // The shares are again 20 % and 80 %: 0.2 × 240 000 = 48 000 and 0.8 × 240 000 = 192 000.
    // Fields left unset must stay unset rather than turn into 0.
    const Deal cheaper = MaxOffer::dealAtPrice(unset, 240000);
    EXPECT_FALSE(cheaper.closingCosts);
    EXPECT_FALSE(cheaper.afterRepairValue) << "an unset value follows the price";
    EXPECT_EQ(cheaper.downPayment, 48000);
    EXPECT_EQ(cheaper.loanAmount, 192000);

    // All cash: the product may round above the price, which validation would refuse.
    Deal cash = workedDeal(6);
    cash.downPayment = 300000;
    cash.loanAmount = 0;
    cash.closingCosts = 300000;
    // The steps 1, 2.37, 4.2469 and so on give many uneven prices below 3 000 000, where rounding
    // is most likely to push a 100 % share just past the price.
    for (double price = 1; price < 3e6; price = price * 1.37 + 1) {
        const Deal at = MaxOffer::dealAtPrice(cash, price);
        ASSERT_LE(at.downPayment, price) << price;
        ASSERT_LE(*at.closingCosts, price) << price;
    }
}

TEST(MaxOffer, TargetsAreReadFromTheFigures)
{
    // Built by hand, so no solver is involved: cash-on-cash 8, IRR 15, coverage 1.25, score 70 and
    // a monthly cash flow of 200. The rows below set their targets at these figures or slightly
    // above them.
    const CalculationResult result = CalculationResult::success(
        8, 15, 1000, 6, 1.25, 70, UnderwritingMetrics{.monthlyCashFlow = 200});
    const struct
    {
        OfferTargets targets;
        // A figure equal to its target meets it, and an unset target asks nothing. Of several
        // misses the first in target order is named, as with an IRR of 16 and a score of 71, where
        // irr is expected.
        std::optional<OfferTarget> failing;
    } cases[] = {
        {{}, std::nullopt},
        {{.cashOnCash = 8,
          .irr = 15,
          .debtCoverageRatio = 1.25,
          .monthlyCashFlow = 200,
          .glimmoxScore = 70},
         std::nullopt},
        {{.cashOnCash = 8.01}, OfferTarget::cashOnCash},
        {{.irr = 15.5}, OfferTarget::irr},
        {{.debtCoverageRatio = 1.3}, OfferTarget::debtCoverageRatio},
        {{.monthlyCashFlow = 201}, OfferTarget::monthlyCashFlow},
        {{.glimmoxScore = 71}, OfferTarget::glimmoxScore},
        {{.irr = 16, .glimmoxScore = 71}, OfferTarget::irr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxOffer::failingTarget(result, c.targets), c.failing);
        // meets has to agree with failingTarget: it is true precisely when no target is named.
        EXPECT_EQ(MaxOffer::meets(result, c.targets), !c.failing);
    }
    // An error or a result still loading has no figures to judge, so it does not meet even an
    // empty set of targets.
    EXPECT_FALSE(MaxOffer::meets(CalculationResult::error(QStringLiteral("x")), {}));
    EXPECT_FALSE(MaxOffer::meets(CalculationResult::loading(), {}));
}

TEST(MaxOffer, SamePriceOnEveryPoolAndFromAPoolThread)
{
    const Deal deal = workedDeal(6);
    const OfferTargets targets{.irr = 18, .debtCoverageRatio = 1.2};
    // The run without a pool is the reference for all the others.
    const MaxOfferOutcome direct = MaxOffer::solve(deal, targets);
    ASSERT_TRUE(direct);
    // A pool of one thread: the task runs on its only thread while its helpers wait in the
    // queue; the search must not wait for them.
    QThreadPool single;
    single.setMaxThreadCount(1);
    QThreadPool four;
    four.setMaxThreadCount(4);
    // The cast gives the braced list a single element type, which the loop needs to deduce it; the
    // null pool is a case of its own.
    for (QThreadPool* pool : {static_cast<QThreadPool*>(nullptr), &single, &four}) {
        const MaxOfferOutcome pooled = async::calculateMaxOffer(deal, targets, pool).result();
        ASSERT_TRUE(pooled);
        // Equality, not nearness: the way the work is spread over threads must not shift the price
        // by even a dollar.
        EXPECT_EQ(pooled->price, direct->price);
        EXPECT_EQ(pooled->deal, direct->deal);
        // Here the search starts on the test's own thread, with the pool only passed in, instead
        // of inside a pool task as above.
        EXPECT_EQ(MaxOffer::solve(deal, targets, pool)->price, direct->price);
    }
}

} // namespace
} // namespace glimmox
