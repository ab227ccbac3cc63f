#include "Sensitivity.h"

#include "EngineTestSupport.h"
#include "FinancialCalculatorDetail.h"

#include <cstring>
#include <gtest/gtest.h>

namespace glimmox {
namespace {

using enginetest::workedDeal;

SensitivityAxis axis(SensitivityInput input, double step, int stepsEachWay,
                     SensitivityAxis::Step kind = SensitivityAxis::Step::relative)
{
    return {input, step, stepsEachWay, kind};
}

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
    const QList<double> changes{-10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10};
    EXPECT_EQ(grid->rowChanges, changes);
    EXPECT_EQ(grid->columnChanges, changes);
    ASSERT_EQ(grid->cells.size(), 11);
    for (const auto& row : grid->cells) {
        ASSERT_EQ(row.size(), 11);
    }
    // The middle cell is the unvaried deal, to the bit.
    const CalculationResult base = detail::calculateAllMetricsSync(deal);
    ASSERT_TRUE(grid->cells[5][5]);
    EXPECT_TRUE(sameBits(*grid->cells[5][5], base.irr()));
    // A corner against a deal built by hand: price, down payment and loan 10 % lower, rent 10 %
    // higher.
    Deal corner = deal;
    corner.purchasePrice = 270000;
    corner.downPayment = 54000;
    corner.loanAmount = 216000;
    corner.monthlyRent = 2750;
    ASSERT_TRUE(grid->cells[0][10]);
    EXPECT_NEAR(*grid->cells[0][10], detail::calculateAllMetricsSync(corner).irr(), 1e-9);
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
        double change;
        Deal expected;
    };
    Deal price = deal;
    price.purchasePrice = 330000;
    price.downPayment = 66000;
    price.loanAmount = 264000;
    Deal priceUp = deal;
    priceUp.purchasePrice = 315000;
    priceUp.downPayment = 63000;
    priceUp.loanAmount = 252000;
    Deal rate = deal;
    rate.interestRate = 7.5;
    Deal term = deal;
    term.loanTerm = 27;
    Deal hold = deal;
    hold.holdPeriod = 7;
    Deal vacancy = deal;
    vacancy.vacancy = 2.5;
    const std::vector<Case> cases{
        {axis(SensitivityInput::purchasePrice, 2, 5), 10, price},
        // An absolute price step keeps the shares of the price, too.
        {axis(SensitivityInput::purchasePrice, 5000, 3, SensitivityAxis::Step::absolute), 15000,
         priceUp},
        {axis(SensitivityInput::interestRate, 0.5, 3, SensitivityAxis::Step::absolute), 1.5, rate},
        // Whole-year inputs take the nearest whole year: 30 × 0.9 = 27, 5 + 1.6 rounds to 7.
        {axis(SensitivityInput::loanTerm, 10, 1), -10, term},
        {axis(SensitivityInput::holdPeriod, 0.8, 2, SensitivityAxis::Step::absolute), 1.6, hold},
        {axis(SensitivityInput::vacancy, 50, 1), -50, vacancy},
        {axis(SensitivityInput::expenses, 2, 5), 0, deal},
    };
    for (const Case& c : cases) {
        const Deal varied = Sensitivity::varied(deal, c.axis, c.change);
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
    ASSERT_TRUE(grid) << grid.error().errorDescription().toStdString();
    ASSERT_EQ(grid->cells.size(), 5);
    EXPECT_FALSE(grid->cells[0][0]);
    EXPECT_EQ(grid->cells[0][0].error(),
              QStringLiteral("Invalid input: Vacancy rate must be between 0% and 100%"));
    ASSERT_TRUE(grid->cells[2][0]);
    EXPECT_TRUE(
        sameBits(*grid->cells[2][0], detail::calculateAllMetricsSync(workedDeal(6)).cashOnCash()));
    EXPECT_TRUE(grid->cells[3][0]) << grid->cells[3][0].error().toStdString();
    EXPECT_FALSE(grid->cells[4][0]);
}

TEST(Sensitivity, EveryMetricIsReadFromTheResult)
{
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
    EXPECT_EQ(
        Sensitivity::metricOf(CalculationResult::error(QStringLiteral("x")), SensitivityMetric::irr)
            .error(),
        QStringLiteral("x"));
}

TEST(Sensitivity, UnusableAxesAreRefused)
{
    const SensitivityAxis good = axis(SensitivityInput::monthlyRent, 2, 5);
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
    EXPECT_TRUE(Sensitivity::calculateGrid(
        workedDeal(6), axis(SensitivityInput::purchasePrice, 2, 0), good, SensitivityMetric::irr));
}

} // namespace
} // namespace glimmox
