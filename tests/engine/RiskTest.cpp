/*
 * Exercises the risk side of the engine: the tornado chart, which moves one input of a deal at a
 * time and ranks the effects, and the Monte Carlo run, which draws inputs from triangular ranges.
 * The Monte Carlo tests follow the data: a plan is made from deal and options, a draw turns a path
 * number into a deal, runPaths analyses such deals, and summarize condenses the paths into
 * percentiles, probabilities and a histogram. Figures that must not depend on threads are compared
 * bit for bit. The last tests cover progress, cancelling and pools.
 */
#include "engine/Risk.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <QFuture>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>

namespace glimmox {
namespace {

using enginetest::workedDeal;

// Compares the representation and not the value: 0.0 and -0.0 differ, while two NaNs with the same
// bits are equal, the other way round from ==. A tolerance would hide a result that depends on the
// order of the calculation.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Bit for bit, so a difference in the last place of any figure fails.
void expectSamePaths(const QList<RiskPath>& a, const QList<RiskPath>& b)
{
    // A size mismatch has to leave the function here, as the loop indexes both lists by the length
    // of the first. ASSERT returns from this helper alone, so a calling test goes on after it.
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].index, b[i].index);
        EXPECT_EQ(a[i].error, b[i].error);
        EXPECT_TRUE(sameBits(a[i].irr, b[i].irr));
        EXPECT_TRUE(sameBits(a[i].npv, b[i].npv));
        EXPECT_TRUE(sameBits(a[i].equityMultiple, b[i].equityMultiple));
        EXPECT_TRUE(sameBits(a[i].totalProfit, b[i].totalProfit));
        EXPECT_EQ(a[i].lpIrr.has_value(), b[i].lpIrr.has_value());
        if (a[i].lpIrr && b[i].lpIrr) {
            EXPECT_TRUE(sameBits(*a[i].lpIrr, *b[i].lpIrr));
        }
    }
}

// The worked deal held for 10 years instead of 5, with fees and three tiers, so that the LP
// figures exist. The rate of the first tier, 8, is what a plan made from this deal reports as its
// hurdle.
Deal syndicatedDeal()
{
    Deal deal = workedDeal(6);
    deal.holdPeriod = 10;
    deal.syndication = Syndication{.lpEquityShare = 90,
                                   .acquisitionFeeRate = 1,
                                   .assetManagementFeeRate = 1,
                                   .tiers = {{8, 90}, {12, 80}, {15, 70}},
                                   .residualLpShare = 60};
    return deal;
}

// ----------------------------------------------------------------------------------------------
// Tornado

TEST(Tornado, StandardSwingsFollowTheKindOfInput)
{
    using Step = SensitivityAxis::Step;
    // Amounts and the loan term swing by 10 % of themselves, while rates move by 1 point and the
    // hold period by 1 year. A relative 10 % of a 6 % rate would be a move of 0.6 points.
    const struct
    {
        SensitivityInput input;
        double step;
        Step kind;
    } cases[] = {
        {SensitivityInput::purchasePrice, 10, Step::relative},
        {SensitivityInput::monthlyRent, 10, Step::relative},
        {SensitivityInput::loanTerm, 10, Step::relative},
        {SensitivityInput::interestRate, 1, Step::absolute},
        {SensitivityInput::vacancy, 1, Step::absolute},
        {SensitivityInput::appreciation, 1, Step::absolute},
        {SensitivityInput::exitCapRate, 1, Step::absolute},
        {SensitivityInput::holdPeriod, 1, Step::absolute},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sensitivity::inputName(c.input).toStdString());
        const TornadoSwing swing = TornadoSwing::standard(c.input);
        EXPECT_EQ(swing.step, c.step);
        EXPECT_EQ(swing.kind, c.kind);
    }
}

TEST(Tornado, BarsAreEveryOfferedInputSortedBySpreadAroundTheBase)
{
    const Deal deal = workedDeal(6);
    const auto chart = Tornado::calculate(deal, {});
    ASSERT_TRUE(chart) << chart.error().errorDescription().toStdString();
    EXPECT_TRUE(sameBits(chart->base, FinancialCalculator::calculateAllMetrics(deal).irr()));
    ASSERT_EQ(chart->bars.size(), Sensitivity::offeredInputs(deal).size());
    for (qsizetype i = 1; i < chart->bars.size(); ++i) {
        EXPECT_GE(chart->bars[i - 1].spread, chart->bars[i].spread);
    }
    // Each end is the metric of the deal with that one input moved, to the bit.
    for (const TornadoBar& bar : chart->bars) {
        const SensitivityAxis axis{bar.swing.input, bar.swing.step, 1, bar.swing.kind};
        // The low end belongs to the lower input value, not to the lower metric: a cheaper price
        // gives the higher IRR, so low may exceed high. That is why the spread is an absolute
        // difference.
        const double low = FinancialCalculator::calculateAllMetrics(
                               Sensitivity::varied(deal, axis, -bar.swing.step))
                               .irr();
        ASSERT_TRUE(bar.low && bar.high);
        EXPECT_TRUE(sameBits(*bar.low, low));
        EXPECT_EQ(bar.spread, std::abs(*bar.high - *bar.low));
    }
    // ±10 % of the price, ±1 year of the hold: the ends' input values show the swing.
    const auto price = std::ranges::find_if(chart->bars, [](const TornadoBar& bar) {
        return bar.swing.input == SensitivityInput::purchasePrice;
    });
    ASSERT_NE(price, chart->bars.end());
    EXPECT_DOUBLE_EQ(price->lowInput, 270000);
    EXPECT_DOUBLE_EQ(price->highInput, 330000);
    const auto hold = std::ranges::find_if(chart->bars, [](const TornadoBar& bar) {
        return bar.swing.input == SensitivityInput::holdPeriod;
    });
    ASSERT_NE(hold, chart->bars.end());
    EXPECT_EQ(hold->lowInput, 4);
    EXPECT_EQ(hold->highInput, 6);
}

TEST(Tornado, GivenSwingReplacesTheStandardOne)
{
    const Deal deal = workedDeal(6);
    // 20 % of the rent of 2 500 is 500, hence the ends 2 000 and 3 000 instead of the 2 250 and 2
    // 750 of the standard swing. The span below only points at this object, so it has to outlive
    // the call.
    const TornadoSwing rent{SensitivityInput::monthlyRent, 20, SensitivityAxis::Step::relative};
    const auto chart = Tornado::calculate(deal, {}, std::span(&rent, 1));
    ASSERT_TRUE(chart);
    const auto bar = std::ranges::find_if(chart->bars, [](const TornadoBar& b) {
        return b.swing.input == SensitivityInput::monthlyRent;
    });
    ASSERT_NE(bar, chart->bars.end());
    EXPECT_DOUBLE_EQ(bar->lowInput, 2000);
    EXPECT_DOUBLE_EQ(bar->highInput, 3000);
}

TEST(Tornado, LpIrrNeedsASyndicationAndFollowsTheWaterfall)
{
    // Without a syndication there is no waterfall to read an LP IRR from, so the whole chart is
    // refused.
    EXPECT_FALSE(Tornado::calculate(workedDeal(6), TornadoMetric::investorsIrr()));
    const Deal deal = syndicatedDeal();
    const auto chart = Tornado::calculate(deal, TornadoMetric::investorsIrr());
    ASSERT_TRUE(chart) << chart.error().errorDescription().toStdString();
    EXPECT_TRUE(sameBits(chart->base, *FinancialCalculator::calculateSyndication(deal)->lpIrr));
    EXPECT_EQ(chart->metric.name(), QStringLiteral("LP IRR"));
}

TEST(Tornado, UnusableSwingsFail)
{
    const Deal deal = workedDeal(6);
    // Zero would give bars of no width and a negative step would swap the ends. NaN is listed
    // because a test such as step <= 0 lets it through. The last swing is usable in itself but
    // names an input that the worked deal does not set.
    const TornadoSwing cases[] = {
        {SensitivityInput::monthlyRent, 0, SensitivityAxis::Step::relative},
        {SensitivityInput::monthlyRent, -5, SensitivityAxis::Step::relative},
        {SensitivityInput::monthlyRent, std::numeric_limits<double>::quiet_NaN(),
         SensitivityAxis::Step::relative},
        {SensitivityInput::exitCapRate, 1, SensitivityAxis::Step::absolute}, // not set
    };
    for (const TornadoSwing& swing : cases) {
        const auto chart = Tornado::calculate(deal, {}, std::span(&swing, 1));
        ASSERT_FALSE(chart);
        EXPECT_EQ(chart.error().kind(), FinancialCalculationError::Kind::invalidInput);
    }
}

// ----------------------------------------------------------------------------------------------
// The generator and the distribution

TEST(MonteCarlo, UniformIsAFunctionOfSeedPathAndDrawAlone)
{
    // The arguments are seed, path and draw. No state is carried from call to call, so a thread
    // can compute the numbers of one path without those before it, which the test on threads and
    // splits relies on.
    EXPECT_TRUE(sameBits(MonteCarlo::uniform(1, 7, 2), MonteCarlo::uniform(1, 7, 2)));
    EXPECT_NE(MonteCarlo::uniform(1, 7, 2), MonteCarlo::uniform(2, 7, 2));
    EXPECT_NE(MonteCarlo::uniform(1, 7, 2), MonteCarlo::uniform(1, 8, 2));
    EXPECT_NE(MonteCarlo::uniform(1, 7, 2), MonteCarlo::uniform(1, 7, 3));
    // Over many counters: inside [0, 1), and the mean and the low decile near a uniform's.
    double sum = 0;
    int lowTenth = 0;
    constexpr int count = 100000;
    for (int path = 0; path < count; ++path) {
        const double u = MonteCarlo::uniform(0, path, 0);
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
        sum += u;
        lowTenth += u < 0.1;
    }
    // With 100 000 draws the standard error of the mean is about 0.289 / 316 = 0.0009, and that of
    // the share is about the same, so 0.005 leaves more than five standard errors. The seed is
    // fixed, so the outcome does not vary between runs.
    EXPECT_NEAR(sum / count, 0.5, 0.005);
    EXPECT_NEAR(lowTenth / double(count), 0.1, 0.005);
}

TEST(MonteCarlo, TriangularInverseCdfHitsTheCorners)
{
    // Below the mode the inverse is low + sqrt(u x (high - low) x (mode - low)): for {0, 5, 10}
    // and 0.125 that is sqrt(0.125 x 10 x 5) = 2.5, and 0.875 mirrors it to 7.5. The branches meet
    // at u = (mode - low) / (high - low), 0.25 for {2, 4, 10}, which gives the mode itself. The
    // range {3, 3, 3} has no width, so that quotient would be 0 / 0, yet the answer must be 3.
    const struct
    {
        TriangularRange range;
        double u;
        double expected;
    } cases[] = {
        {{0, 5, 10}, 0, 0},  {{0, 5, 10}, 0.5, 5},     {{0, 5, 10}, 1, 10},
        {{0, 0, 10}, 0, 0},  {{0, 10, 10}, 1, 10},     {{2, 4, 10}, 0.25, 4},
        {{3, 3, 3}, 0.7, 3}, {{0, 5, 10}, 0.125, 2.5}, {{0, 5, 10}, 0.875, 7.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.range.low << " " << c.range.mode << " " << c.range.high << " u=" << c.u);
        EXPECT_NEAR(MonteCarlo::triangular(c.range, c.u), c.expected, 1e-12);
    }
}

// ----------------------------------------------------------------------------------------------
// The plan

TEST(MonteCarlo, DefaultPlanSpreadsAroundTheDealsOwnValuesWithinTheirRanges)
{
    Deal deal = workedDeal(6);
    // Values near the limits make the clipping visible. Only the end that crosses a limit moves:
    // 49 ± 2 becomes 47 to 50 with the mode still at 49, while 3 ± 1.5 for the appreciation is
    // untouched.
    deal.vacancy = 1;
    deal.expenseGrowth = 49;
    const auto plan = MonteCarlo::plan(deal);
    ASSERT_TRUE(plan) << plan.error().errorDescription().toStdString();
    EXPECT_EQ(plan->paths, 10000);
    EXPECT_EQ(plan->seed, 1);
    EXPECT_EQ(plan->discountRate, 8);
    EXPECT_FALSE(plan->hurdle);
    ASSERT_EQ(plan->distributions.size(), 4);
    const struct
    {
        RiskVariable variable;
        TriangularRange range;
    } expected[] = {
        {RiskVariable::rentGrowth, {1, 3, 5}},       // around the appreciation it follows
        {RiskVariable::expenseGrowth, {47, 49, 50}}, // clipped at 50 %
        {RiskVariable::vacancy, {0, 1, 4}},          // clipped at 0 %
        {RiskVariable::appreciation, {1.5, 3, 4.5}},
    };
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(plan->distributions[i].variable, expected[i].variable);
        EXPECT_EQ(plan->distributions[i].range, expected[i].range);
    }

    // The list still has 4 entries, now with the exit cap rate in the place where the appreciation
    // was. Its range is 0.5 ± 0.75, with the low end of -0.25 raised to 0.01 so that a drawn rate
    // stays above zero.
    deal.exitCapRate = 0.5;
    deal.syndication = syndicatedDeal().syndication;
    const auto withExit = MonteCarlo::plan(deal);
    ASSERT_TRUE(withExit);
    EXPECT_EQ(withExit->hurdle, 8);
    ASSERT_EQ(withExit->distributions.size(), 4);
    EXPECT_EQ(withExit->distributions[3].variable, RiskVariable::exitCapRate);
    EXPECT_EQ(withExit->distributions[3].range, (TriangularRange{0.01, 0.5, 1.25}));

    // The first hurdle of a structure that opens with a preferred return is its rate; one
    // that opens with a multiple has no rate to fall short of.
    deal.syndication->tiers.front() = {.kind = TierKind::pref, .rate = 7};
    EXPECT_EQ(MonteCarlo::plan(deal)->hurdle, 7);
    deal.syndication->tiers.front() = {.kind = TierKind::multiple, .multiple = 1.5};
    EXPECT_FALSE(MonteCarlo::plan(deal)->hurdle);
}

TEST(MonteCarlo, DealsRangesAndOptionsOverrideTheDefaults)
{
    Deal deal = workedDeal(6);
    deal.risk = RiskInputs{.vacancy = TriangularRange{2, 6, 20}, .paths = 500, .seed = 9};
    deal.capex = {{1, 10000}};
    deal.risk->capexOverrun = TriangularRange{0, 10, 50};
    auto plan = MonteCarlo::plan(deal);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->paths, 500);
    EXPECT_EQ(plan->seed, 9);
    // The usual four distributions plus the capex overrun. The vacancy, at index 2, takes the
    // deal's range in place of the default around 5.
    ASSERT_EQ(plan->distributions.size(), 5);
    EXPECT_EQ(plan->distributions[2].range, (TriangularRange{2, 6, 20}));
    EXPECT_EQ(plan->distributions[4].variable, RiskVariable::capexOverrun);
    // Options win over the deal's own 500 paths and seed 9. Seed 0 is a real value and must not be
    // taken for one that was left out.
    plan = MonteCarlo::plan(deal, {.paths = 7, .seed = 0});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->paths, 7);
    EXPECT_EQ(plan->seed, 0);
    // The overrun scales the capital plan of each path.
    const Deal drawn = MonteCarlo::drawnDeal(deal, *plan, 3);
    EXPECT_GE(drawn.capex[0].amount, 10000);
    EXPECT_LE(drawn.capex[0].amount, 15000);

    // The refinance's rate is drawn only when the deal gives its range, and stays in it.
    deal.refinance = Refinance{.year = 2, .loanToValue = 70, .interestRate = 5};
    deal.risk->interestRate = TriangularRange{4, 5, 7};
    plan = MonteCarlo::plan(deal);
    ASSERT_TRUE(plan) << plan.error().errorDescription().toStdString();
    for (std::int64_t path = 0; path < 50; ++path) {
        const double rate = MonteCarlo::drawnDeal(deal, *plan, path).refinance->interestRate;
        EXPECT_GE(rate, 4);
        EXPECT_LE(rate, 7);
    }
    // The bounds alone would also hold if the rate stayed at its mode of 5; two paths with
    // different rates show that it is drawn.
    EXPECT_NE(MonteCarlo::drawnDeal(deal, *plan, 0).refinance->interestRate,
              MonteCarlo::drawnDeal(deal, *plan, 1).refinance->interestRate);
}

TEST(MonteCarlo, UnusablePlansFailWithAMessage)
{
    // Each of these deals breaks one rule: a mode of 2 under a low of 5, a growth of -60 % beyond
    // the limit, a rate range for a refinance the deal lacks, and a hold of 0 years.
    Deal badRange = workedDeal(6);
    badRange.risk = RiskInputs{.vacancy = TriangularRange{5, 2, 8}};
    Deal outOfRange = workedDeal(6);
    outOfRange.risk = RiskInputs{.rentGrowth = TriangularRange{-60, 0, 5}};
    Deal noRefinance = workedDeal(6);
    noRefinance.risk = RiskInputs{.interestRate = TriangularRange{4, 5, 6}};
    Deal invalidDeal = workedDeal(6);
    invalidDeal.holdPeriod = 0;
    const struct
    {
        Deal deal;
        RiskOptions options;
        const char* message;
    } cases[] = {
        {badRange, {}, "Invalid input: Risk Vacancy must have low ≤ mode ≤ high"},
        {outOfRange, {}, "Invalid input: Risk Rent Growth must be between -50% and 50%"},
        {noRefinance, {}, "Invalid input: Risk interest rate needs a refinance"},
        {invalidDeal, {}, "Invalid input: Hold period must be between 1 and 50 years"},
        {workedDeal(6),
         {.paths = 0},
         "Invalid input: Paths must be a whole number between 1 and 1,000,000"},
        {workedDeal(6),
         {.paths = 1000001},
         "Invalid input: Paths must be a whole number between 1 and 1,000,000"},
        {workedDeal(6), {.seed = -1}, "Invalid input: Seed must be a whole number of 0 or more"},
        {workedDeal(6),
         {.paths = 10, .firstPath = 5, .lastPath = 11},
         "Invalid input: The paths asked for must lie between 0 and 10"},
    };
    for (const auto& c : cases) {
        const auto plan = MonteCarlo::plan(c.deal, c.options);
        ASSERT_FALSE(plan) << c.message;
        EXPECT_EQ(plan.error().errorDescription().toStdString(), c.message);
    }
}

// ----------------------------------------------------------------------------------------------
// Runs

TEST(MonteCarlo, SameSeedGivesTheSamePathsWhateverTheThreadsAndTheSplit)
{
    const Deal deal = syndicatedDeal();
    const auto plan = MonteCarlo::plan(deal, {.paths = 1000});
    ASSERT_TRUE(plan);
    // One thread gives a reference without concurrency; with four, chunks may finish in any order,
    // and the paths still have to come back in path order.
    QThreadPool one;
    one.setMaxThreadCount(1);
    QThreadPool four;
    four.setMaxThreadCount(4);
    const auto alone = MonteCarlo::runPaths(deal, *plan, {.pool = &one});
    const auto many = MonteCarlo::runPaths(deal, *plan, {.pool = &four});
    ASSERT_TRUE(alone && many);
    expectSamePaths(*alone, *many);
    // Two parts split off the chunk boundary make the whole.
    auto head = MonteCarlo::runPaths(deal, *plan, {.firstPath = 0, .lastPath = 333, .pool = &four});
    const auto tail =
        MonteCarlo::runPaths(deal, *plan, {.firstPath = 333, .lastPath = 1000, .pool = &four});
    ASSERT_TRUE(head && tail);
    head->append(*tail);
    expectSamePaths(*alone, *head);
    // Each path is the drawn deal analysed on its own.
    const Deal drawn = MonteCarlo::drawnDeal(deal, *plan, 417);
    EXPECT_TRUE(sameBits((*alone)[417].irr, FinancialCalculator::calculateAllMetrics(drawn).irr()));
    EXPECT_TRUE(
        sameBits(*(*alone)[417].lpIrr, *FinancialCalculator::calculateSyndication(drawn)->lpIrr));
    // And the paths differ from each other: the draws move the figures.
    EXPECT_NE((*alone)[0].irr, (*alone)[1].irr);
}

TEST(MonteCarlo, RunSummarisesTheWholeEngineIncludingTheWaterfall)
{
    const Deal deal = syndicatedDeal();
    const auto summary = MonteCarlo::run(deal, {.paths = 2000});
    ASSERT_TRUE(summary) << summary.error().errorDescription().toStdString();
    EXPECT_EQ(summary->paths, 2000);
    EXPECT_EQ(summary->failedPaths, 0);
    ASSERT_TRUE(summary->irr && summary->lpIrr && summary->lpMultiple);
    EXPECT_LT(summary->irr->p5, summary->irr->p50);
    EXPECT_LT(summary->irr->p50, summary->irr->p95);
    // The deal's own IRR is its rates' modes: it lies in the middle half of the spread.
    const double base = FinancialCalculator::calculateAllMetrics(deal).irr();
    EXPECT_GT(base, summary->irr->p25);
    EXPECT_LT(base, summary->irr->p75);
    EXPECT_EQ(summary->hurdle, 8);
    ASSERT_TRUE(summary->probabilityBelowHurdle && summary->lpIrrHistogram);
    EXPECT_GE(*summary->probabilityBelowHurdle, 0);
    EXPECT_LE(*summary->probabilityBelowHurdle, 1);
    // Each path lands in one bin, so the counts add up to the paths; a value on the top edge must
    // not fall out.
    std::int64_t binned = 0;
    for (const std::int64_t count : summary->irrHistogram->counts) {
        binned += count;
    }
    EXPECT_EQ(binned, 2000);
    EXPECT_LE(summary->irrHistogram->low, summary->irr->p5);
    EXPECT_GE(summary->irrHistogram->high, summary->irr->p95);
}

TEST(MonteCarlo, FailedPathsAreCountedByReason)
{
    // Expenses above the rent: where the value falls fast, the sale does not repay the loan,
    // every flow is negative and there is no IRR.
    Deal deal = workedDeal(6);
    // Rent of 28 500 against 40 000 of expenses makes the operation a loss, so an IRR depends on
    // the sale. The range up to 3 leaves room for paths that have one: at 3 % the sale brings 326
    // 915 against a balance of 223 330. Without any success there would be no histogram to read
    // below.
    deal.expenses = 40000;
    deal.risk = RiskInputs{.appreciation = TriangularRange{-50, -20, 3}};
    const auto summary = MonteCarlo::run(deal, {.paths = 3000});
    ASSERT_TRUE(summary);
    EXPECT_GT(summary->failedPaths, 0);
    std::int64_t counted = 0;
    for (const RiskFailure& failure : summary->failures) {
        EXPECT_FALSE(failure.message.isEmpty());
        counted += failure.count;
    }
    EXPECT_EQ(counted, summary->failedPaths);
    std::int64_t binned = 0;
    for (const std::int64_t count : summary->irrHistogram->counts) {
        binned += count;
    }
    // Failed paths have no IRR and stay out of the bins, but they still count in paths.
    EXPECT_EQ(binned, summary->paths - summary->failedPaths);
}

TEST(MonteCarlo, SummaryUsesNearestRankPercentilesAndCountsThresholds)
{
    // Twenty paths with IRRs 1…20 (given out of order), one failure.
    QList<RiskPath> paths;
    for (int i = 20; i >= 1; --i) {
        paths.append({.index = i,
                      .irr = double(i),
                      .npv = double(i * 100),
                      .equityMultiple = i / 10.0,
                      .totalProfit = double(i - 3),
                      .lpIrr = double(i),
                      .lpMultiple = 1.0});
    }
    paths.append({.index = 0, .error = QStringLiteral("Calculation did not converge: IRR")});
    // 8 is the discount rate and 10 the hurdle. The probabilities count strictly below: the path
    // at 8 is not under the discount rate, and a profit of 0 is no loss. They divide by the 20
    // successes, not by all 21 paths.
    const RiskSummary summary = MonteCarlo::summarize(paths, 8, 10);
    EXPECT_EQ(summary.paths, 21);
    EXPECT_EQ(summary.failedPaths, 1);
    ASSERT_EQ(summary.failures.size(), 1);
    EXPECT_EQ(summary.failures[0].count, 1);
    ASSERT_TRUE(summary.irr);
    // Nearest rank takes the value at position ceil(p x n) of the sorted list without
    // interpolating: 0.05 x 20 = 1, 0.25 x 20 = 5, 0.95 x 20 = 19. With the IRRs 1 to 20 the rank
    // is the value itself.
    EXPECT_EQ(summary.irr->p5, 1);
    EXPECT_EQ(summary.irr->p25, 5);
    EXPECT_EQ(summary.irr->p50, 10);
    EXPECT_EQ(summary.irr->p75, 15);
    EXPECT_EQ(summary.irr->p95, 19);
    EXPECT_EQ(summary.npv->p50, 1000);
    EXPECT_EQ(summary.probabilityOfLoss, 2 / 20.0);        // profits −2 and −1
    EXPECT_EQ(summary.probabilityBelowDiscount, 7 / 20.0); // IRRs 1…7
    EXPECT_EQ(summary.probabilityBelowHurdle, 9 / 20.0);   // LP IRRs 1…9
    ASSERT_TRUE(summary.irrHistogram);
    EXPECT_EQ(summary.irrHistogram->low, 1);
    EXPECT_EQ(summary.irrHistogram->high, 20);
    // 50 bins over 1 to 20 are 0.38 wide, so the first and the last hold one path each. The
    // highest value belongs to the last bin although it lies on its upper edge.
    EXPECT_EQ(summary.irrHistogram->counts.size(), 50);
    EXPECT_EQ(summary.irrHistogram->counts.front(), 1);
    EXPECT_EQ(summary.irrHistogram->counts.back(), 1);

    // Nothing succeeded: no figures, only the failures.
    const RiskSummary failed = MonteCarlo::summarize(std::span(paths).last(1), 8, 10);
    EXPECT_EQ(failed.failedPaths, 1);
    EXPECT_FALSE(failed.irr);
    EXPECT_FALSE(failed.probabilityOfLoss);
    EXPECT_FALSE(failed.irrHistogram);
}

TEST(MonteCarlo, ProgressCanCancelTheRun)
{
    const Deal deal = workedDeal(6);
    std::int64_t lastDone = -1;
    const auto summary =
        MonteCarlo::run(deal, {.paths = 5000}, [&](std::int64_t done, std::int64_t total) {
            EXPECT_EQ(total, 5000);
            EXPECT_GE(done, lastDone);
            lastDone = done;
            // The first report of 1 000 or more returns false, which asks the run to stop. The
            // result is then an error and not a summary of the paths done so far.
            return done < 1000;
        });
    ASSERT_FALSE(summary);
    EXPECT_EQ(summary.error().message(), QStringLiteral("The run was cancelled"));
}

TEST(MonteCarlo, RunFromTheOnlyThreadOfItsOwnPoolFinishes)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    const Deal deal = workedDeal(6);
    // The outer task occupies the pool's one thread while the run inside it is given the same
    // pool. A run that merely waited for a free thread would never end, so it has to get its paths
    // done without a second one. The captured references stay valid because result() blocks until
    // the task is done.
    QFuture<std::int64_t> future = QtConcurrent::run(&pool, [&] {
        const auto summary = MonteCarlo::run(deal, {.paths = 1000, .pool = &pool});
        return summary ? summary->paths : -1;
    });
    EXPECT_EQ(future.result(), 1000);
}

TEST(MonteCarlo, RunOnThePoolGivesTheSameSummaryAndCanBeCancelled)
{
    const Deal deal = syndicatedDeal();
    const auto direct = MonteCarlo::run(deal, {.paths = 3000});
    QFuture<std::expected<RiskSummary, FinancialCalculationError>> future =
        async::runMonteCarlo(deal, {.paths = 3000});
    future.waitForFinished();
    // The one result is the whole summary, or the error, wrapped in expected. The count is
    // asserted first because result() needs a result to return.
    ASSERT_EQ(future.resultCount(), 1);
    const auto pooled = future.result();
    ASSERT_TRUE(direct && pooled);
    EXPECT_TRUE(sameBits(pooled->irr->p50, direct->irr->p50));
    EXPECT_TRUE(sameBits(pooled->lpIrr->p5, direct->lpIrr->p5));
    EXPECT_EQ(pooled->irrHistogram->counts, direct->irrHistogram->counts);
    EXPECT_EQ(future.progressMaximum(), 3000);
    EXPECT_EQ(future.progressValue(), 3000);

    // A million paths keep the run busy long enough for the cancel to take effect. The cancelled
    // future ends without any result, unlike the direct run, which returns an error.
    QFuture<std::expected<RiskSummary, FinancialCalculationError>> cancelled =
        async::runMonteCarlo(deal, {.paths = 1000000});
    cancelled.cancel();
    cancelled.waitForFinished();
    EXPECT_TRUE(cancelled.isCanceled());
    EXPECT_EQ(cancelled.resultCount(), 0);
}

} // namespace
} // namespace glimmox
