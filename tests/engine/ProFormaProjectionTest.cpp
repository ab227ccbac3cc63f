// The projection with the pro forma's inputs, against figures worked by hand: a sale at an exit
// cap rate, an interest-only start across its switch, a refinance that pays out and one that
// calls for cash, a capital plan in the sale year; and the inputs that change nothing leave
// every bit as it was.
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace glimmox;
using enginetest::workedDeal;

namespace {

// Cash flows by year, year 0 first.
std::vector<double> flowsOf(const Deal& deal)
{
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
    EXPECT_TRUE(rows.has_value()) << rows.error().errorDescription().toStdString();
    std::vector<double> flows;
    for (const CashFlow& row : rows.value_or(QList<CashFlow>())) {
        flows.push_back(row.cashFlow());
    }
    return flows;
}

void expectFlows(const Deal& deal, const std::vector<double>& expected)
{
    const std::vector<double> flows = flowsOf(deal);
    ASSERT_EQ(flows.size(), expected.size());
    for (std::size_t year = 0; year < flows.size(); ++year) {
        EXPECT_NEAR(flows[year], expected[year], 1e-6) << "year " << year;
    }
}

// A deal whose numbers are easy by hand: 1 000 000 bought with 300 000 down and a 700 000 loan
// without interest over 35 years (20 000 a year), 10 000 rent a month without vacancy,
// 20 000 expenses that do not grow, 10 % appreciation and no rent growth, held 4 years.
Deal roundDeal()
{
    Deal deal{
        .name = QStringLiteral("Round"),
        .purchasePrice = 1'000'000,
        .downPayment = 300'000,
        .loanAmount = 700'000,
        .interestRate = 0,
        .loanTerm = 35,
        .monthlyRent = 10'000,
        .vacancy = 0,
        .expenses = 20'000,
        .appreciation = 10,
        .holdPeriod = 4,
    };
    deal.rentGrowth = 0;
    deal.expenseGrowth = 0;
    return deal;
}

} // namespace

// The sale price is the NOI of the year after the sale at the exit cap rate; every year's value
// in the Equity tab is the next year's NOI at that rate.
TEST(ProFormaProjection, ExitCapRateValuesTheSaleByNextYearsIncome)
{
    Deal deal = roundDeal();
    deal.holdPeriod = 3;
    deal.rentGrowth = 10;
    deal.expenseGrowth = 5;
    deal.exitCapRate = 8;
    // Year 4: rent 120 000 × 1.1³ = 159 720, expenses 20 000 × 1.05³ = 23 152.5, NOI 136 567.5,
    // value 1 707 093.75; selling costs 6 % = 102 425.625; the loan owes 700 000 − 60 000.
    const double exitValue = 1'707'093.75;
    const double proceeds = exitValue - 640'000 - 102'425.625;
    // Year 3's operations: 145 200 − 22 050 − 20 000.
    expectFlows(deal, {-300'000, 80'000, 91'000, 103'150 + proceeds});

    const CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
    ASSERT_FALSE(result.error()) << result.error()->toStdString();
    EXPECT_NEAR(*result.exitValue(), exitValue, 1e-6);
    EXPECT_NEAR(*result.saleProceeds(), proceeds, 1e-6);
    EXPECT_FALSE(result.refinanceProceeds());

    const auto years = FinancialCalculator::calculateAmortization(deal);
    ASSERT_TRUE(years.has_value());
    // Year 2's NOI: 132 000 − 21 000 = 111 000, at 8 %.
    EXPECT_NEAR((*years)[0].propertyValue, 1'387'500, 1e-6);
    EXPECT_NEAR(years->back().propertyValue, exitValue, 1e-6);
    EXPECT_NEAR(years->back().equity, exitValue - 640'000, 1e-6);

    // A building whose income does not cover its costs is worth nothing, not a negative price.
    deal.monthlyRent = 1'000;
    expectFlows(deal, {-300'000, 12'000 - 40'000, 13'200 - 41'000, 14'520 - 42'050 - 640'000});
    EXPECT_EQ(FinancialCalculator::calculateAmortization(deal)->back().propertyValue, 0);
}

// Interest only for two years, then the level payment of the whole loan over its term; the
// balance at a five-year sale is the balance after three years of payments.
TEST(ProFormaProjection, InterestOnlyYearsThenTheLevelPayment)
{
    Deal deal = workedDeal(6);
    deal.interestOnlyYears = 2;
    // 240 000 × 0.5 % × 12 = 14 400 in years 1 and 2; then 1 438.921 260 a month.
    const double interestOnly = 14'400;
    const double level = 17'267.055'124'399'4;
    // NOI: 28 500 − 6 000, 29 355 − 6 180, 30 235.65 − 6 365.40.
    const std::vector<double> flows = flowsOf(deal);
    ASSERT_EQ(flows.size(), 6U);
    EXPECT_NEAR(flows[1], 22'500 - interestOnly, 1e-6);
    EXPECT_NEAR(flows[2], 23'175 - interestOnly, 1e-6);
    EXPECT_NEAR(flows[3], 23'870.25 - level, 1e-6);
    // Years 3 to 5 pay what the plain deal pays in those years.
    const std::vector<double> plain = flowsOf(workedDeal(6));
    EXPECT_EQ(flows[3], plain[3]);
    EXPECT_EQ(flows[4], plain[4]);

    const CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
    ASSERT_FALSE(result.error()) << result.error()->toStdString();
    EXPECT_NEAR(*result.loanBalanceAtSale(), 230'601.768'223'924, 1e-6);
    // Year 1's figures are on the interest actually paid.
    EXPECT_NEAR(result.debtCoverageRatio(), 22'500 / interestOnly, 1e-12);
    EXPECT_NEAR(*result.underwriting().monthlyCashFlow, (22'500 - interestOnly) / 12, 1e-9);
    EXPECT_NEAR(result.cashOnCash(), (22'500 - interestOnly) / 60'000 * 100, 1e-9);
    EXPECT_NEAR(*result.underwriting().breakEvenOccupancy, (6'000 + interestOnly) / 30'000 * 100,
                1e-9);

    // The Equity tab: no principal while interest only, then the loan amortizes.
    const auto years = FinancialCalculator::calculateAmortization(deal);
    ASSERT_TRUE(years.has_value());
    for (const std::size_t year : {0U, 1U}) {
        EXPECT_EQ((*years)[year].principal, 0) << year;
        EXPECT_EQ((*years)[year].balance, 240'000) << year;
        EXPECT_NEAR((*years)[year].interest, interestOnly, 1e-6) << year;
    }
    EXPECT_GT((*years)[2].principal, 0);
    EXPECT_NEAR(years->back().balance, 230'601.768'223'924, 1e-6);

    // The loan runs interest-only years plus its term: a 2-year loan with one such year pays
    // in years 1 to 3 and nothing after, and is repaid by the sale.
    Deal shortLoan = roundDeal();
    shortLoan.loanAmount = 40'000;
    shortLoan.loanTerm = 2;
    shortLoan.interestOnlyYears = 1;
    expectFlows(shortLoan, {-300'000, 100'000, 80'000, 80'000, 100'000 + 1'464'100 * 0.94});
    const auto shortYears = FinancialCalculator::calculateAmortization(shortLoan);
    ASSERT_TRUE(shortYears.has_value());
    EXPECT_EQ((*shortYears)[0].balance, 40'000);
    EXPECT_EQ((*shortYears)[2].balance, 0);
    EXPECT_EQ((*shortYears)[3].interest + (*shortYears)[3].principal, 0);
}

// The new loan on the value at the end of the refinance year pays off the old balance and its
// costs; the rest is that year's cash, positive or negative, and the new loan's payments and
// balance follow.
TEST(ProFormaProjection, RefinancePaysOutOrCallsForCash)
{
    Deal up = roundDeal();
    up.refinance =
        Refinance{.year = 2, .loanToValue = 75, .interestRate = 0, .loanTerm = 25, .costRate = 2};
    // Value 1 210 000 → new loan 907 500, costs 18 150, old balance 660 000: 229 350 out.
    // Then 907 500 ÷ 25 = 36 300 a year; at the sale (value 1 464 100, costs 87 846) the new
    // loan owes 907 500 − 72 600.
    expectFlows(
        up, {-300'000, 80'000, 80'000 + 229'350, 63'700, 63'700 + (1'464'100 - 834'900 - 87'846)});
    const CalculationResult paid = FinancialCalculator::calculateAllMetrics(up);
    ASSERT_FALSE(paid.error()) << paid.error()->toStdString();
    EXPECT_NEAR(*paid.refinanceProceeds(), 229'350, 1e-6);
    EXPECT_NEAR(*paid.loanBalanceAtSale(), 834'900, 1e-6);
    EXPECT_NEAR(*paid.exitValue(), 1'464'100, 1e-6);

    Deal down = roundDeal();
    down.appreciation = -10;
    down.refinance = Refinance{.year = 2,
                               .loanToValue = 50,
                               .interestRate = 6,
                               .loanTerm = 25,
                               .interestOnlyYears = 1}; // the cost rate's default, 1 %
    // Value 810 000 → new loan 405 000, costs 4 050, old balance 660 000: 259 050 to pay in.
    // Year 3 pays interest only, 24 300; year 4 the level payment, 2 609.420 676 a month, after
    // which 397 790.842 299 is owed; the sale at 656 100 costs 39 366.
    const double level = 31'313.048'112'196;
    expectFlows(down, {-300'000, 80'000, 80'000 - 259'050, 100'000 - 24'300,
                       (100'000 - level) + (656'100 - 397'790.842'298'988 - 39'366)});
    const CalculationResult called = FinancialCalculator::calculateAllMetrics(down);
    ASSERT_FALSE(called.error()) << called.error()->toStdString();
    EXPECT_NEAR(*called.refinanceProceeds(), -259'050, 1e-6);

    // The Equity tab: the old loan until the refinance, the new one from its year's end.
    const auto years = FinancialCalculator::calculateAmortization(down);
    ASSERT_TRUE(years.has_value());
    EXPECT_NEAR((*years)[0].balance, 680'000, 1e-6);
    EXPECT_NEAR((*years)[1].balance, 405'000, 1e-6);
    EXPECT_NEAR((*years)[1].principal, 20'000, 1e-6) << "the year's payments, not the payoff";
    EXPECT_NEAR((*years)[2].balance, 405'000, 1e-6);
    EXPECT_NEAR((*years)[2].interest, 24'300, 1e-6);
    EXPECT_NEAR((*years)[3].balance, 397'790.842'298'988, 1e-6);

    // The waterfall takes the refinance year as it comes: a negative year is a capital call.
    down.syndication = Syndication::standard();
    const auto waterfall = FinancialCalculator::calculateSyndication(down);
    ASSERT_TRUE(waterfall.has_value()) << waterfall.error().errorDescription().toStdString();
    EXPECT_GT(waterfall->years[2].lpContribution + waterfall->years[2].gpContribution, 0);
}

// The capital plan comes out of its year's cash, the sale year's too; entries of one year add
// and those after the sale are never spent.
TEST(ProFormaProjection, CapitalPlanComesOutOfItsYear)
{
    Deal deal = roundDeal();
    const std::vector<double> plain = flowsOf(deal);
    deal.capex = {{.year = 4, .amount = 50'000},
                  {.year = 1, .amount = 5'000},
                  {.year = 9, .amount = 99'999},
                  {.year = 4, .amount = 10'000}};
    expectFlows(deal, {plain[0], plain[1] - 5'000, plain[2], plain[3], plain[4] - 60'000});
}

// Inputs that change nothing in the arithmetic leave every figure as it was to the last bit:
// zero interest-only years, units, a plan spent after the sale or of nothing.
TEST(ProFormaProjection, NeutralInputsKeepEveryBit)
{
    const std::vector<std::function<void(Deal&)>> neutral = {
        [](Deal& d) { d.interestOnlyYears = 0; },
        [](Deal& d) { d.units = 7; },
        [](Deal& d) { d.capex = {{.year = d.holdPeriod + 1, .amount = 500}}; },
        [](Deal& d) { d.capex = {{.year = 2, .amount = 0}}; },
    };
    for (const Deal& base : {workedDeal(6), workedDeal(0), roundDeal()}) {
        Deal assumed = base;
        assumed.managementRate = 8;
        assumed.otherMonthlyIncome = 150;
        for (const Deal& plain : {base, assumed}) {
            const CalculationResult expected = FinancialCalculator::calculateAllMetrics(plain);
            ASSERT_FALSE(expected.error());
            const auto expectedYears = FinancialCalculator::calculateAmortization(plain);
            for (std::size_t i = 0; i < neutral.size(); ++i) {
                SCOPED_TRACE(testing::Message() << plain.name.toStdString() << ", input #" << i);
                Deal changed = plain;
                neutral[i](changed);
                const auto bits = [](const std::vector<double>& values) {
                    std::vector<std::uint64_t> out;
                    for (const double value : values) {
                        out.push_back(std::bit_cast<std::uint64_t>(value));
                    }
                    return out;
                };
                EXPECT_EQ(bits(flowsOf(changed)), bits(flowsOf(plain)));
                CalculationResult result = FinancialCalculator::calculateAllMetrics(changed);
                ASSERT_FALSE(result.error());
                UnderwritingMetrics underwriting = result.underwriting();
                EXPECT_EQ(underwriting.pricePerUnit.has_value(), changed.units.has_value());
                underwriting.pricePerUnit = underwriting.noiPerUnit = underwriting.rentPerUnit =
                    std::nullopt;
                EXPECT_EQ(underwriting, expected.underwriting());
                EXPECT_EQ(std::bit_cast<std::uint64_t>(result.irr()),
                          std::bit_cast<std::uint64_t>(expected.irr()));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(result.npv()),
                          std::bit_cast<std::uint64_t>(expected.npv()));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(result.cashOnCash()),
                          std::bit_cast<std::uint64_t>(expected.cashOnCash()));
                EXPECT_EQ(result.debtCoverageRatio(), expected.debtCoverageRatio());
                const auto years = FinancialCalculator::calculateAmortization(changed);
                ASSERT_TRUE(years.has_value());
                for (qsizetype y = 0; y < years->size(); ++y) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>((*years)[y].balance),
                              std::bit_cast<std::uint64_t>((*expectedYears)[y].balance));
                }
            }
        }
    }
}

TEST(ProFormaProjection, PerUnitFigures)
{
    Deal deal = workedDeal(6);
    deal.units = 4;
    const CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
    ASSERT_FALSE(result.error());
    EXPECT_EQ(*result.pricePerUnit(), 75'000);
    EXPECT_EQ(*result.rentPerUnit(), 625) << "monthly";
    EXPECT_EQ(*result.noiPerUnit(), *result.underwriting().netOperatingIncome / 4);
    EXPECT_NEAR(*result.exitValue(), 300'000 * std::pow(1.03, 5), 1e-6) << "the sale price";
    const CalculationResult withoutUnits = FinancialCalculator::calculateAllMetrics(workedDeal(6));
    EXPECT_FALSE(withoutUnits.pricePerUnit() || withoutUnits.noiPerUnit() ||
                 withoutUnits.rentPerUnit() || withoutUnits.refinanceProceeds());
}
