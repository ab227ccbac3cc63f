/*
 * Tests the two-way sensitivity grid, in which a row axis and a column axis each move one input of
 * a deal and a cell holds the chosen metric or the reason it failed. A cell comes from
 * Sensitivity::varied, applied for the row and then for the column, and from the calculator or the
 * waterfall. The grid is filled in sequence, on a thread pool, or cell by cell through a future,
 * and is held against direct calculations, with the unchanged deal at the centre. An unusable axis
 * fails the whole grid, a bad deal only its own cell.
 */
#include "engine/Sensitivity.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThreadPool>

namespace glimmox {
namespace {

using enginetest::workedDeal;

// Builds an axis that is relative unless told otherwise: the step is then a percentage of the
// deal's own value. An axis with n steps each way has 2n + 1 values, with the unchanged deal at
// index n.
SensitivityAxis axis(SensitivityInput input, double step, int stepsEachWay,
                     SensitivityAxis::Step kind = SensitivityAxis::Step::relative)
{
    return {input, step, stepsEachWay, kind};
}

// Bits are compared in place of a tolerance, since the pool and the sequential run are expected to
// do the same operations on a cell and so to agree to the last place.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Sensitivity, PriceByRentGridIsCentredOnTheDealItself)
{
    const Deal deal = workedDeal(6);
    const auto grid = Sensitivity::calculateGrid(deal, axis(SensitivityInput::purchasePrice, 2, 5),
                                                 axis(SensitivityInput::monthlyRent, 2, 5),
                                                 SensitivityMetric::irr);
    ASSERT_TRUE(grid) << grid.error().errorDescription().toStdString();
    // The changes are percentages and run from low to high, so index 0 is -10 and index 5 is 0.
    // The cells are indexed by row first, price here, then by column, rent.
    const QList<double> changes{-10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10};
    EXPECT_EQ(grid->rowChanges, changes);
    EXPECT_EQ(grid->columnChanges, changes);
    ASSERT_EQ(grid->cells.size(), 11);
    for (const auto& row : grid->cells) {
        ASSERT_EQ(row.size(), 11);
    }
    // The middle cell is the unvaried deal, to the bit.
    const CalculationResult base = FinancialCalculator::calculateAllMetrics(deal);
    ASSERT_TRUE(grid->cells[5][5]);
    // Exact equality means that a change of 0 has to leave the inputs as they are, without any
    // rounding on the way.
    EXPECT_TRUE(sameBits(*grid->cells[5][5], base.irr()));
    // A corner against a deal built by hand: price, down payment and loan 10 % lower, rent 10 %
    // higher.
    Deal corner = deal;
    corner.purchasePrice = 270000;
    corner.downPayment = 54000;
    corner.loanAmount = 216000;
    corner.monthlyRent = 2750;
    ASSERT_TRUE(grid->cells[0][10]);
    // The hand-built inputs are round numbers, whereas the grid computes them from percentages, so
    // the last place may differ and a tolerance is used.
    EXPECT_NEAR(*grid->cells[0][10], FinancialCalculator::calculateAllMetrics(corner).irr(), 1e-9);
    // Cheaper and better let is better: IRR falls down the rows and rises along the columns.
    EXPECT_GT(*grid->cells[0][5], *grid->cells[10][5]);
    EXPECT_LT(*grid->cells[5][0], *grid->cells[5][10]);
}

TEST(Sensitivity, VariedChangesOnlyItsInput)
{
    const Deal deal = workedDeal(6);
    struct Case
    {
        SensitivityAxis axis;
        // The whole change applied to the input, not a count of steps: 10 on an axis with step 2
        // means 10 %.
        double change;
        Deal expected;
        std::optional<Deal> from = std::nullopt; // the worked deal when not given
    };
    Deal price = deal;
    // The down payment of 60 000 and the loan of 240 000 are 20 % and 80 % of the price and keep
    // those shares when it moves: 330 000 gives 66 000 and 264 000. Otherwise the two would no
    // longer add up to the price.
    price.purchasePrice = 330000;
    price.downPayment = 66000;
    price.loanAmount = 264000;
    Deal priceUp = deal;
    priceUp.purchasePrice = 315000;
    priceUp.downPayment = 63000;
    priceUp.loanAmount = 252000;
    // Closing costs keep their share of the price; a set after-repair value stays as entered.
    Deal underwritten = deal;
    // 9 000 is 3 % of 300 000, and 3 % of 330 000 is 9 900.
    underwritten.closingCosts = 9000;
    underwritten.afterRepairValue = 350000;
    Deal underwrittenUp = underwritten;
    underwrittenUp.purchasePrice = 330000;
    underwrittenUp.downPayment = 66000;
    underwrittenUp.loanAmount = 264000;
    underwrittenUp.closingCosts = 9900;
    Deal rate = deal;
    rate.interestRate = 7.5;
    Deal term = deal;
    term.loanTerm = 27;
    Deal hold = deal;
    hold.holdPeriod = 7;
    Deal vacancy = deal;
    // A relative change works on the rate itself: half of 5 % is 2.5 %, not 5 less 50 points.
    vacancy.vacancy = 2.5;
    const std::vector<Case> cases{
        {axis(SensitivityInput::purchasePrice, 2, 5), 10, price},
        // An absolute price step keeps the shares of the price, too.
        {axis(SensitivityInput::purchasePrice, 5000, 3, SensitivityAxis::Step::absolute), 15000,
         priceUp},
        {axis(SensitivityInput::interestRate, 0.5, 3, SensitivityAxis::Step::absolute), 1.5, rate},
        {axis(SensitivityInput::purchasePrice, 2, 5), 10, underwrittenUp, underwritten},
        // Whole-year inputs take the nearest whole year: 30 × 0.9 = 27, 5 + 1.6 rounds to 7.
        {axis(SensitivityInput::loanTerm, 10, 1), -10, term},
        {axis(SensitivityInput::holdPeriod, 0.8, 2, SensitivityAxis::Step::absolute), 1.6, hold},
        {axis(SensitivityInput::vacancy, 50, 1), -50, vacancy},
        {axis(SensitivityInput::expenses, 2, 5), 0, deal},
    };
    for (const Case& c : cases) {
        const Deal varied = Sensitivity::varied(c.from.value_or(deal), c.axis, c.change);
        // Whole deals are compared, so a change that touched a further field would fail as well.
        // The change of 0 in the last case has to give back an equal deal.
        EXPECT_EQ(varied, c.expected)
            << "input " << int(c.axis.input) << " change " << c.change << ": price "
            << varied.purchasePrice << ", down " << varied.downPayment << ", loan "
            << varied.loanAmount << ", term " << varied.loanTerm << ", hold " << varied.holdPeriod;
    }
}

TEST(Sensitivity, CellsOfFailingDealsHoldTheirErrorAndTheRestIsComputed)
{
    // Vacancy 5 % in steps of 60 points: −115, −55, 5, 65 and 125; the first two and the last
    // are outside 0–100 %.
    const auto grid = Sensitivity::calculateGrid(
        workedDeal(6), axis(SensitivityInput::vacancy, 60, 2, SensitivityAxis::Step::absolute),
        axis(SensitivityInput::monthlyRent, 2, 0), SensitivityMetric::cashOnCash);
    // The grid succeeds even though three of its five cells fail; each failure stays in its cell
    // as a message.
    ASSERT_TRUE(grid) << grid.error().errorDescription().toStdString();
    ASSERT_EQ(grid->cells.size(), 5);
    EXPECT_FALSE(grid->cells[0][0]);
    EXPECT_EQ(grid->cells[0][0].error(),
              QStringLiteral("Invalid input: Vacancy rate must be between 0% and 100%"));
    ASSERT_TRUE(grid->cells[2][0]);
    EXPECT_TRUE(sameBits(*grid->cells[2][0],
                         FinancialCalculator::calculateAllMetrics(workedDeal(6)).cashOnCash()));
    EXPECT_TRUE(grid->cells[3][0]) << grid->cells[3][0].error().toStdString();
    EXPECT_FALSE(grid->cells[4][0]);
}

TEST(Sensitivity, EveryMetricIsReadFromTheResult)
{
    // The six values all differ, so a metric read from the wrong field cannot pass by chance.
    const CalculationResult result = CalculationResult::success(1.5, 2.5, 3.5, 4.5, 5.5, 66);
    const std::vector<std::pair<SensitivityMetric, double>> cases{
        {SensitivityMetric::cashOnCash, 1.5},
        {SensitivityMetric::irr, 2.5},
        {SensitivityMetric::npv, 3.5},
        {SensitivityMetric::capRate, 4.5},
        {SensitivityMetric::debtCoverageRatio, 5.5},
        {SensitivityMetric::glimmoxScore, 66},
    };
    for (const auto& [metric, expected] : cases) {
        EXPECT_EQ(Sensitivity::metricOf(result, metric), expected) << int(metric);
    }
    // The error text of a failed result passes through unchanged.
    EXPECT_EQ(
        Sensitivity::metricOf(CalculationResult::error(QStringLiteral("x")), SensitivityMetric::irr)
            .error(),
        QStringLiteral("x"));
}

// The LP metrics are the waterfall's figures of each varied deal, on the pool as in sequence;
// a deal without a structure cannot report them.
TEST(Sensitivity, LpMetricsComeFromTheWaterfallOfEachCell)
{
    Deal deal = workedDeal(6);
    deal.syndication = Syndication::standard();
    const SensitivityAxis rows = axis(SensitivityInput::purchasePrice, 5, 1);
    const SensitivityAxis columns = axis(SensitivityInput::monthlyRent, 5, 1);
    for (const SensitivityMetric metric :
         {SensitivityMetric::lpIrr, SensitivityMetric::lpEquityMultiple}) {
        SCOPED_TRACE(Sensitivity::metricName(metric).toStdString());
        const auto grid = Sensitivity::calculateGrid(deal, rows, columns, metric);
        ASSERT_TRUE(grid) << grid.error().errorDescription().toStdString();
        const auto parallel = Sensitivity::calculateGridParallel(deal, rows, columns, metric);
        ASSERT_TRUE(parallel);
        for (qsizetype r = 0; r < 3; ++r) {
            for (qsizetype c = 0; c < 3; ++c) {
                // The row change is applied first and the column change to its outcome. The grid
                // has to match this to the bit.
                const Deal cellDeal =
                    Sensitivity::varied(Sensitivity::varied(deal, rows, grid->rowChanges[r]),
                                        columns, grid->columnChanges[c]);
                const auto waterfall = FinancialCalculator::calculateSyndication(cellDeal);
                ASSERT_TRUE(waterfall.has_value());
                const double expected = metric == SensitivityMetric::lpIrr
                                            ? *waterfall->lpIrr
                                            : *waterfall->lpEquityMultiple;
                ASSERT_TRUE(grid->cells[r][c]);
                EXPECT_TRUE(sameBits(*grid->cells[r][c], expected)) << r << ", " << c;
                EXPECT_TRUE(sameBits(*parallel->cells[r][c], expected)) << r << ", " << c;
            }
        }
        EXPECT_GT(*grid->cells[0][2], *grid->cells[2][0]) << "a cheaper deal with more rent";

        Deal bare = deal;
        // Without a syndication the request is refused for the grid as a whole, because no cell
        // could have a figure. isAvailable answers the same question without computing a grid.
        bare.syndication.reset();
        EXPECT_FALSE(Sensitivity::isAvailable(bare, metric));
        const auto refused = Sensitivity::calculateGrid(bare, rows, columns, metric);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message(), Sensitivity::metricName(metric) +
                                                 QStringLiteral(" needs a syndication structure"));
    }
    // A cell whose waterfall fails holds its reason.
    Deal broken = deal;
    // A hold of 1 year moved by -1 becomes 0 years, which is not accepted. The cell carries that
    // message in place of a figure.
    broken.holdPeriod = 1;
    const SensitivityCell cell = Sensitivity::cellOf(
        Sensitivity::varied(
            broken, axis(SensitivityInput::holdPeriod, 1, 1, SensitivityAxis::Step::absolute), -1),
        SensitivityMetric::lpIrr);
    ASSERT_FALSE(cell);
    EXPECT_EQ(cell.error(),
              QStringLiteral("Invalid input: Hold period must be between 1 and 50 years"));
}

TEST(Sensitivity, UnusableAxesAreRefused)
{
    const SensitivityAxis good = axis(SensitivityInput::monthlyRent, 2, 5);
    // Steps have to be finite and above zero, and their number between 0 and the maximum. The loop
    // puts each bad axis in the row place and then in the column place, so both are checked.
    const std::vector<SensitivityAxis> bad{
        axis(SensitivityInput::purchasePrice, 0, 5),
        axis(SensitivityInput::purchasePrice, -2, 5),
        axis(SensitivityInput::purchasePrice, std::numeric_limits<double>::quiet_NaN(), 5),
        axis(SensitivityInput::purchasePrice, std::numeric_limits<double>::infinity(), 5),
        axis(SensitivityInput::purchasePrice, 2, -1),
        axis(SensitivityInput::purchasePrice, 2, Sensitivity::maximumStepsEachWay + 1),
    };
    for (const SensitivityAxis& rows : bad) {
        const auto grid =
            Sensitivity::calculateGrid(workedDeal(6), rows, good, SensitivityMetric::irr);
        ASSERT_FALSE(grid) << "step " << rows.step << ", steps " << rows.stepsEachWay;
        EXPECT_EQ(grid.error().kind(), FinancialCalculationError::Kind::invalidInput);
        EXPECT_FALSE(Sensitivity::calculateGrid(workedDeal(6), good, rows, SensitivityMetric::irr));
    }
    // 0 steps is allowed: it leaves one row, the deal's own price.
    EXPECT_TRUE(Sensitivity::calculateGrid(
        workedDeal(6), axis(SensitivityInput::purchasePrice, 2, 0), good, SensitivityMetric::irr));
}

// The worked example with the optional inputs a grid may vary.
Deal underwrittenDeal()
{
    // Rehab cost and rent growth are optional on a deal; setting them here makes both inputs
    // available to vary, so they join the offered ones.
    Deal deal = workedDeal(6);
    deal.rehabCost = 20000;
    deal.rentGrowth = 2;
    deal.closingCosts = 6000;
    return deal;
}

TEST(Sensitivity, NewInputsVaryAsDescribed)
{
    const Deal deal = underwrittenDeal();
    struct Case
    {
        const char* what;
        SensitivityAxis axis;
        double change;
        Deal expected;
        std::optional<Deal> from = std::nullopt; // the worked deal when not given
    };
    // The price stays fixed, so the loan takes up what the down payment gives: 22.5 % is 67 500
    // with a loan of 232 500, and 18 % is 54 000 with 246 000, both adding up to 300 000.
    Deal shareUp = deal;
    shareUp.downPayment = 67500; // 20 % + 2.5 points of 300 000
    shareUp.loanAmount = 232500;
    Deal shareDown = deal;
    shareDown.downPayment = 54000; // 20 % less a tenth
    shareDown.loanAmount = 246000;
    Deal rehab = deal;
    rehab.rehabCost = 16000;
    Deal growth = deal;
    growth.rentGrowth = 3.5;
    // An exit cap rate and interest-only years have to be set before they can be moved, hence a
    // separate starting deal for the last three cases.
    Deal financed = deal;
    financed.exitCapRate = 6.5;
    financed.interestOnlyYears = 2;
    Deal lowerExit = financed;
    lowerExit.exitCapRate = 6;
    Deal longerInterestOnly = financed;
    longerInterestOnly.interestOnlyYears = 4;
    Deal roundedInterestOnly = financed;
    roundedInterestOnly.interestOnlyYears = 3; // 2 × 1.3 = 2.6, the nearest whole year
    const std::vector<Case> cases{
        {"share in points",
         axis(SensitivityInput::downPaymentShare, 0.5, 5, SensitivityAxis::Step::absolute), 2.5,
         shareUp},
        {"share in percent of itself", axis(SensitivityInput::downPaymentShare, 2, 5), -10,
         shareDown},
        {"rehab", axis(SensitivityInput::rehabCost, 10, 2), -20, rehab},
        {"rent growth", axis(SensitivityInput::rentGrowth, 0.5, 3, SensitivityAxis::Step::absolute),
         1.5, growth},
        {"exit cap rate in points",
         axis(SensitivityInput::exitCapRate, 0.25, 5, SensitivityAxis::Step::absolute), -0.5,
         lowerExit, financed},
        {"interest-only years",
         axis(SensitivityInput::interestOnlyYears, 1, 5, SensitivityAxis::Step::absolute), 2,
         longerInterestOnly, financed},
        {"interest-only years in percent", axis(SensitivityInput::interestOnlyYears, 10, 5), 30,
         roundedInterestOnly, financed},
    };
    for (const Case& c : cases) {
        // Cases without a starting deal of their own begin from the underwritten deal.
        const Deal varied = Sensitivity::varied(c.from.value_or(deal), c.axis, c.change);
        EXPECT_EQ(varied, c.expected)
            << c.what << ": down " << varied.downPayment << ", loan " << varied.loanAmount
            << ", rehab " << varied.rehabCost.value_or(-1) << ", growth "
            << varied.rentGrowth.value_or(-1);
    }
    // The share is worked out from 60 000 and 300 000, in percent and not as 0.2.
    EXPECT_DOUBLE_EQ(Sensitivity::valueOf(deal, SensitivityInput::downPaymentShare), 20);
    EXPECT_EQ(Sensitivity::valueOf(workedDeal(6), SensitivityInput::rentGrowth), 3)
        << "an unset rent growth is the appreciation";
}

TEST(Sensitivity, StandardAxesAndOfferedInputs)
{
    using Step = SensitivityAxis::Step;
    // The step follows the nature of the input: amounts move by 2 % of themselves, rates and the
    // down payment share by half a point, whole years by 1, and the exit cap rate by a quarter
    // point.
    const struct
    {
        SensitivityInput input;
        double step;
        Step kind;
    } cases[] = {
        {SensitivityInput::purchasePrice, 2, Step::relative},
        {SensitivityInput::monthlyRent, 2, Step::relative},
        {SensitivityInput::expenses, 2, Step::relative},
        {SensitivityInput::rehabCost, 2, Step::relative},
        {SensitivityInput::interestRate, 0.5, Step::absolute},
        {SensitivityInput::vacancy, 0.5, Step::absolute},
        {SensitivityInput::appreciation, 0.5, Step::absolute},
        {SensitivityInput::rentGrowth, 0.5, Step::absolute},
        {SensitivityInput::downPaymentShare, 0.5, Step::absolute},
        {SensitivityInput::holdPeriod, 1, Step::absolute},
        {SensitivityInput::exitCapRate, 0.25, Step::absolute},
        {SensitivityInput::interestOnlyYears, 1, Step::absolute},
    };
    for (const auto& c : cases) {
        const SensitivityAxis standard = SensitivityAxis::standard(c.input);
        EXPECT_EQ(standard.input, c.input);
        EXPECT_EQ(standard.step, c.step) << int(c.input);
        EXPECT_EQ(standard.kind, c.kind) << int(c.input);
        // Five each way make the 11 rows or columns that the tests below count on.
        EXPECT_EQ(standard.stepsEachWay, 5);
    }

    // QList compares in order, so the sequence in which inputs are offered is part of the check:
    // this fixed list first, then the optional inputs that the deal has set.
    const QList<SensitivityInput> always{
        SensitivityInput::purchasePrice, SensitivityInput::monthlyRent,
        SensitivityInput::interestRate,  SensitivityInput::downPaymentShare,
        SensitivityInput::vacancy,       SensitivityInput::expenses,
        SensitivityInput::appreciation,  SensitivityInput::holdPeriod};
    EXPECT_EQ(Sensitivity::offeredInputs(workedDeal(6)), always);
    const QList<SensitivityInput> optional{SensitivityInput::rehabCost,
                                           SensitivityInput::rentGrowth};
    EXPECT_EQ(Sensitivity::offeredInputs(underwrittenDeal()), always + optional);
    Deal financed = workedDeal(6);
    // Set to 0 is not the same as unset: the input is offered although its value is 0.
    financed.interestOnlyYears = 0;
    financed.exitCapRate = 7;
    const QList<SensitivityInput> financing{SensitivityInput::exitCapRate,
                                            SensitivityInput::interestOnlyYears};
    EXPECT_EQ(Sensitivity::offeredInputs(financed), always + financing);
    EXPECT_EQ(Sensitivity::valueOf(financed, SensitivityInput::exitCapRate), 7);
    EXPECT_EQ(Sensitivity::inputName(SensitivityInput::interestOnlyYears),
              QStringLiteral("Interest-Only Years"));

    // An input the deal leaves unset cannot be varied.
    const auto refused = Sensitivity::calculateGrid(
        workedDeal(6), SensitivityAxis::standard(SensitivityInput::rehabCost),
        SensitivityAxis::standard(SensitivityInput::monthlyRent), SensitivityMetric::irr);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().errorDescription(),
              QStringLiteral(
                  "Invalid input: Rehab cost is not set for this deal, so it cannot be varied"));
    // An empty grid has no places to fill, so the future holds no results.
    EXPECT_FALSE(async::calculateSensitivityCells(workedDeal(6), {}, nullptr).resultCount());
}

TEST(Sensitivity, ParallelCentreIsTheDealsOwnMetricsToTheBit)
{
    for (const Deal& deal : {workedDeal(6), underwrittenDeal()}) {
        const CalculationResult own = async::calculateAllMetrics(deal).result();
        ASSERT_FALSE(own.error());
        const std::vector<std::pair<SensitivityMetric, double>> metrics{
            {SensitivityMetric::cashOnCash, own.cashOnCash()},
            {SensitivityMetric::irr, own.irr()},
            {SensitivityMetric::npv, own.npv()},
            {SensitivityMetric::capRate, own.capRate()},
            {SensitivityMetric::debtCoverageRatio, own.debtCoverageRatio()},
            {SensitivityMetric::monthlyCashFlow, *own.monthlyCashFlow()},
            {SensitivityMetric::glimmoxScore, double(own.glimmoxScore())},
        };
        for (const auto& [metric, expected] : metrics) {
            SCOPED_TRACE(Sensitivity::metricName(metric).toStdString());
            // The centre is reached by way of the down payment share, which is derived from two
            // amounts. Going from the share back to the amounts must not disturb the last bit, or
            // the centre would differ from the deal's own metrics.
            const auto grid = Sensitivity::calculateGridParallel(
                deal, SensitivityAxis::standard(SensitivityInput::downPaymentShare),
                SensitivityAxis::standard(SensitivityInput::interestRate), metric);
            ASSERT_TRUE(grid) << grid.error().errorDescription().toStdString();
            ASSERT_EQ(grid->cells.size(), 11);
            ASSERT_TRUE(grid->cells[5][5]);
            EXPECT_TRUE(sameBits(*grid->cells[5][5], expected))
                << *grid->cells[5][5] << " against " << expected;
        }
    }
}

TEST(Sensitivity, ParallelCellsEqualTheSequentialGridAndDirectCalculations)
{
    const Deal deal = underwrittenDeal();
    const SensitivityAxis rows = SensitivityAxis::standard(SensitivityInput::purchasePrice);
    // Steps of 30 points carry some vacancies outside 0 to 100 %, so errors as well as figures
    // pass through the pool. Three each way give 7 columns against 11 rows, which would expose
    // swapped indices.
    const SensitivityAxis columns{SensitivityInput::vacancy, 30, 3,
                                  SensitivityAxis::Step::absolute};
    const auto sequential =
        Sensitivity::calculateGrid(deal, rows, columns, SensitivityMetric::monthlyCashFlow);
    // With two threads the work may finish out of order and still has to end up in its places. The
    // pool is lent by pointer, so it has to outlive the call.
    QThreadPool small;
    small.setMaxThreadCount(2);
    const auto parallel = Sensitivity::calculateGridParallel(
        deal, rows, columns, SensitivityMetric::monthlyCashFlow, &small);
    ASSERT_TRUE(sequential);
    ASSERT_TRUE(parallel);
    ASSERT_EQ(parallel->cells.size(), 11);
    for (qsizetype r = 0; r < 11; ++r) {
        ASSERT_EQ(parallel->cells[r].size(), 7);
        for (qsizetype c = 0; c < 7; ++c) {
            const SensitivityCell& a = sequential->cells[r][c];
            const SensitivityCell& b = parallel->cells[r][c];
            ASSERT_EQ(a.has_value(), b.has_value()) << r << ", " << c;
            // Both sides agree on success by now, so either two values or two messages are
            // compared.
            EXPECT_TRUE(a ? sameBits(*a, *b) : a.error() == b.error()) << r << ", " << c;
        }
    }
    // Vacancy 5 % in steps of 30 points: −85, −55, −25 fail, 5, 35, 65, 95 compute.
    for (qsizetype c = 0; c < 3; ++c) {
        ASSERT_FALSE(parallel->cells[0][c]);
        EXPECT_EQ(parallel->cells[0][c].error(),
                  QStringLiteral("Invalid input: Vacancy rate must be between 0% and 100%"));
    }
    // Price 10 % higher: down payment and loan 10 % higher, closing costs as entered; vacancy 35 %.
    Deal direct = deal;
    direct.purchasePrice = 330000;
    direct.downPayment = 66000;
    direct.loanAmount = 264000;
    // Column 4 is one step right of the centre at index 3: 5 + 30 = 35. Row 10 is the price at +10
    // %.
    direct.vacancy = 35;
    ASSERT_TRUE(parallel->cells[10][4]);
    EXPECT_NEAR(*parallel->cells[10][4],
                *FinancialCalculator::calculateAllMetrics(direct).monthlyCashFlow(), 1e-9);
    // Vacancy 95 % at 10 % off the price: the rent hardly covers the expenses.
    Deal worst = deal;
    worst.purchasePrice = 270000;
    worst.downPayment = 54000;
    worst.loanAmount = 216000;
    worst.vacancy = 95;
    const CalculationResult worstResult = FinancialCalculator::calculateAllMetrics(worst);
    // Whether this deal computes at all is left open: rent of 1 500 faces 6 000 of expenses. The
    // cell has to give the same answer as the calculator, be it a figure or a reason.
    if (worstResult.error()) {
        EXPECT_EQ(parallel->cells[0][6].error(), *worstResult.error());
    } else {
        EXPECT_NEAR(*parallel->cells[0][6], *worstResult.monthlyCashFlow(), 1e-9);
    }
}

TEST(Sensitivity, CellsArriveOneByOneWithTheirPlaces)
{
    const Deal deal = workedDeal(6);
    // emptyGrid settles the axes and their changes without computing a cell; the cells are
    // calculated from it afterwards.
    const auto grid = Sensitivity::emptyGrid(
        deal, SensitivityAxis::standard(SensitivityInput::holdPeriod),
        SensitivityAxis::standard(SensitivityInput::monthlyRent), SensitivityMetric::irr);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->cells.isEmpty());
    QFuture<SensitivityGridCell> future = async::calculateSensitivityCells(deal, *grid);
    future.waitForFinished();
    // 11 x 11 places, failed cells included: a refused deal still yields a result, which holds its
    // reason.
    ASSERT_EQ(future.resultCount(), 121);
    // Every place once, whatever order the rows finished in.
    QList<QList<std::optional<SensitivityCell>>> placed(11,
                                                        QList<std::optional<SensitivityCell>>(11));
    for (int i = 0; i < future.resultCount(); ++i) {
        const SensitivityGridCell& cell = future.resultAt(i);
        ASSERT_TRUE(cell.row >= 0 && cell.row < 11 && cell.column >= 0 && cell.column < 11);
        EXPECT_FALSE(placed[cell.row][cell.column]) << cell.row << ", " << cell.column;
        placed[cell.row][cell.column] = cell.value;
    }
    // Hold period 5 − 5 = 0 years is refused; the row's every cell says why.
    ASSERT_TRUE(placed[0][3]);
    EXPECT_EQ(placed[0][3]->error(),
              QStringLiteral("Invalid input: Hold period must be between 1 and 50 years"));
    ASSERT_TRUE(placed[1][3]);
    EXPECT_TRUE(*placed[1][3]) << "a one-year hold computes";
}

TEST(Sensitivity, AWatcherSeesEveryCellOnceAndCancellingStopsTheRows)
{
    const Deal deal = underwrittenDeal();
    const auto grid = Sensitivity::emptyGrid(
        deal, SensitivityAxis::standard(SensitivityInput::rentGrowth),
        SensitivityAxis::standard(SensitivityInput::rehabCost), SensitivityMetric::npv);
    ASSERT_TRUE(grid);
    QFutureWatcher<SensitivityGridCell> watcher;
    QList<int> seen;
    // The signals are connected before setFuture, so none is missed if results are ready at once.
    // They are emitted on the watcher's thread, which is this one, so the list needs no lock.
    QObject::connect(&watcher, &QFutureWatcher<SensitivityGridCell>::resultReadyAt,
                     [&](int index) { seen.append(index); });
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<SensitivityGridCell>::finished, &loop,
                     &QEventLoop::quit);
    watcher.setFuture(async::calculateSensitivityCells(deal, *grid));
    // If the finished signal had already been delivered, nothing would quit the loop any more, so
    // it is entered only while the watcher is still waiting.
    if (!watcher.isFinished()) {
        loop.exec();
    }
    QCoreApplication::processEvents();
    std::sort(seen.begin(), seen.end());
    // The sorted indices 0 to 120 rule out both gaps and repeats; the order of arrival is free.
    QList<int> every(121);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(seen, every) << "each cell reported once, on the watcher's thread";
    const QList<SensitivityGridCell> cells = watcher.future().results();
    // Results come in no fixed order, so the centre is searched by its place and not taken as
    // element 5 x 11 + 5 = 60.
    const auto centre =
        std::find_if(cells.begin(), cells.end(), [](const SensitivityGridCell& cell) {
            return cell.row == 5 && cell.column == 5;
        });
    ASSERT_NE(centre, cells.end());
    ASSERT_TRUE(centre->value);
    EXPECT_TRUE(sameBits(*centre->value, FinancialCalculator::calculateAllMetrics(deal).npv()));

    // Cancelled at once on a pool of one thread: the first row may report some cells, the
    // others none, and the future still finishes.
    QThreadPool single;
    single.setMaxThreadCount(1);
    QFuture<SensitivityGridCell> cancelled = async::calculateSensitivityCells(deal, *grid, &single);
    cancelled.cancel();
    // Cancelling does not interrupt a function that is already running, so the pool has to run dry
    // before the results are counted.
    single.waitForDone();
    EXPECT_TRUE(cancelled.isFinished());
    EXPECT_LT(cancelled.resultCount(), 121);
}

} // namespace
} // namespace glimmox
