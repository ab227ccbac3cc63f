/*
 * Checks the yearly pro forma, the sources and uses and the loan sizing by holding them against
 * figures worked by hand and against what FinancialCalculator gives for the same deal. Each test
 * starts from workedDeal and changes only the inputs it is about, so no state passes from one test
 * to another. Results come back either as a value or as an error, and the tests check both: the
 * lines and totals of a good deal, and the exact message when a deal or a limit is refused.
 */
#include "engine/ProForma.h"

#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

using namespace glimmox;
using enginetest::workedDeal;

namespace {

// The worked deal with every underwriting assumption that shapes a line and every input of
// the pro forma: its years have every line there is.
Deal everyLineDeal()
{
    Deal deal = workedDeal(6);
    deal.holdPeriod = 7;
    deal.otherMonthlyIncome = 180;
    deal.managementRate = 8;
    deal.maintenanceRate = 5;
    deal.capitalReserveRate = 2;
    deal.rentGrowth = 4;
    deal.expenseGrowth = 2.5;
    deal.closingCosts = 6000;
    deal.units = 4;
    deal.exitCapRate = 6.5;
    // Makes year 1 interest only, so its debt service is simply 240 000 × 6 % = 14 400.
    deal.interestOnlyYears = 1;
    // Year 7 is the sale year, so capital spending and the sale lines meet in one year's cash
    // flow.
    deal.capex = {{.year = 2, .amount = 12000}, {.year = 7, .amount = 3000}};
    // Year 3 lies strictly between purchase and sale, as validation requires, and leaves four
    // years on the new loan.
    deal.refinance = Refinance{.year = 3, .loanToValue = 70, .interestRate = 5.5, .loanTerm = 25};
    return deal;
}

// The tolerance is relative, with a floor for small figures: 14 400 may be off by 1.44e-5, while
// an expected 0 still allows 1e-9.
void expectClose(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

} // namespace

// Each year's lines add up to its cash flow, which is the projection's to the bit; the sale is
// in the last year alone.
TEST(ProForma, LinesAddUpToTheProjectionsCashFlow)
{
    for (const Deal& deal : {everyLineDeal(), workedDeal(6), workedDeal(0)}) {
        // Only the first deal sets units, which tells it apart in a failure message from the
        // worked deals.
        SCOPED_TRACE(deal.name.toStdString() + (deal.units ? " with every line" : ""));
        const auto years = ProForma::calculate(deal);
        ASSERT_TRUE(years.has_value()) << years.error().errorDescription().toStdString();
        const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(years->size(), deal.holdPeriod);
        // The projection has one row more because it begins with year 0, the purchase; the pro
        // forma begins with year 1. That is why year.year indexes the rows directly below, while
        // years[0] is year 1.
        ASSERT_EQ(rows->size(), deal.holdPeriod + 1);
        for (const ProFormaYear& year : *years) {
            SCOPED_TRACE(year.year);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(year.cashFlow),
                      std::bit_cast<std::uint64_t>((*rows)[year.year].cashFlow()));
            expectClose(year.effectiveGrossIncome,
                        year.grossPotentialRent + year.otherIncome - year.vacancyLoss, "income");
            expectClose(year.netOperatingIncome,
                        year.effectiveGrossIncome - year.management - year.maintenance -
                            year.reserves - year.operatingExpenses,
                        "NOI");
            // The four sale lines are optional and filled in the sale year only; elsewhere they
            // are empty, not zero, which is why the cash flow sum below needs value_or(0).
            const bool sale = year.year == deal.holdPeriod;
            EXPECT_EQ(year.salePrice.has_value(), sale);
            EXPECT_EQ(year.sellingCosts.has_value(), sale);
            EXPECT_EQ(year.loanPayoff.has_value(), sale);
            EXPECT_EQ(year.saleProceeds.has_value(), sale);
            if (sale) {
                expectClose(*year.saleProceeds,
                            *year.salePrice - *year.sellingCosts - *year.loanPayoff, "sale");
            }
            // Adding the printed lines may round differently from the projection's own arithmetic,
            // so this sum is only close, while the cash flow itself was compared bit by bit above.
            expectClose(year.cashFlow,
                        year.netOperatingIncome - year.debtService - year.capitalSpending +
                            year.refinanceProceeds + year.saleProceeds.value_or(0),
                        "cash flow");
            EXPECT_EQ(year.noiPerUnit.has_value(), deal.units.has_value());
            // Each of these loans is still being paid in the last year, so every year has debt
            // service to divide by.
            ASSERT_TRUE(year.debtCoverage.has_value());
            EXPECT_EQ(*year.debtCoverage, year.netOperatingIncome / year.debtService);
        }
    }

    // The lines of the deal with every input, by hand where they are plain.
    const Deal deal = everyLineDeal();
    const QList<ProFormaYear> years = ProForma::calculate(deal).value();
    const CalculationResult result = FinancialCalculator::calculateAllMetrics(deal);
    ASSERT_FALSE(result.error());
    EXPECT_EQ(years[0].grossPotentialRent, 30'000);
    EXPECT_EQ(years[0].otherIncome, 2'160);
    // Vacancy is taken from rent and other income together: 30 000 + 2 160 = 32 160, of which 5 %
    // is 1 608. The 30 552 left is the base of the management fee.
    expectClose(years[0].vacancyLoss, 32'160 * 0.05, "vacancy");
    expectClose(years[0].management, 30'552 * 0.08, "management");
    EXPECT_EQ(years[0].operatingExpenses, 6'000);
    expectClose(years[1].grossPotentialRent, 31'200, "grown rent");
    expectClose(years[0].debtService, 14'400, "interest only");
    EXPECT_EQ(years[1].capitalSpending, 12'000);
    // The refinance is in year 3, index 2; other years carry a plain 0 here, not an empty value.
    EXPECT_EQ(years[2].refinanceProceeds, *result.refinanceProceeds());
    EXPECT_EQ(years[1].refinanceProceeds, 0);
    EXPECT_EQ(*years[6].salePrice, *result.exitValue());
    EXPECT_EQ(*years[6].loanPayoff, *result.loanBalanceAtSale());
    EXPECT_EQ(*years[6].saleProceeds, *result.saleProceeds());
    expectClose(*years[6].sellingCosts, *result.exitValue() * 0.06, "selling costs");
    EXPECT_EQ(*years[0].noiPerUnit, years[0].netOperatingIncome / 4);
}

TEST(ProForma, NoDebtCoverageWithoutDebtServiceAndTheValidationsErrors)
{
    Deal deal = workedDeal(6);
    // Paid off after two years but held for five, so year 3 is the first without payments. Its
    // coverage is empty, since dividing by zero debt service has no meaning.
    deal.loanTerm = 2;
    const QList<ProFormaYear> years = ProForma::calculate(deal).value();
    EXPECT_TRUE(years[1].debtCoverage.has_value());
    EXPECT_FALSE(years[2].debtCoverage.has_value()) << "the loan is repaid";
    EXPECT_EQ(years[2].debtService, 0);

    // The deal is sold in year 5, so a refinance in that year is not before the sale. All three
    // entry points must refuse the deal, even with a valid sizing limit.
    deal.refinance = Refinance{.year = 5};
    const auto refused = ProForma::calculate(deal);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(),
              QStringLiteral("Refinance year must be after the purchase and before the sale"));
    EXPECT_FALSE(ProForma::sourcesAndUses(deal).has_value());
    EXPECT_FALSE(ProForma::sizeLoan(deal, {.loanToValue = 75}).has_value());
}

TEST(ProForma, SourcesAndUsesBalanceOrShowTheDifference)
{
    // Uses are 300 000 + 7 500 + 20 000. The equity is the 60 000 down payment plus both extra
    // costs, 87 500, so it closes the gap to the 240 000 loan.
    Deal plain = workedDeal(6);
    plain.closingCosts = 7'500;
    plain.rehabCost = 20'000;
    const SourcesAndUses balanced = ProForma::sourcesAndUses(plain).value();
    EXPECT_EQ(balanced.totalUses, 327'500);
    EXPECT_EQ(balanced.loan, 240'000);
    EXPECT_EQ(balanced.equity, 87'500);
    EXPECT_EQ(balanced.totalSources, 327'500);
    EXPECT_EQ(balanced.difference, 0);
    EXPECT_FALSE(balanced.acquisitionFee || balanced.lpEquity || balanced.gpEquity);

    // A down payment and a loan that do not make up the price.
    Deal short_ = workedDeal(6);
    // The difference is sources less uses, 290 000 − 300 000, so a shortfall is negative and is
    // reported rather than refused.
    short_.downPayment = 50'000;
    const SourcesAndUses unbalanced = ProForma::sourcesAndUses(short_).value();
    EXPECT_EQ(unbalanced.totalUses, 300'000);
    EXPECT_EQ(unbalanced.totalSources, 290'000);
    EXPECT_EQ(unbalanced.difference, -10'000);

    // With a syndication the fee is a use, and the equity that pays it is split.
    Deal syndicated = plain;
    syndicated.syndication = Syndication::standard();
    syndicated.syndication->lpEquityShare = 90;
    // The fee is 2 % of the 300 000 price. It raises the equity from 87 500 to 93 500, split 84
    // 150 to 9 350, and the two shares replace the single equity line.
    syndicated.syndication->acquisitionFeeRate = 2;
    const SourcesAndUses split = ProForma::sourcesAndUses(syndicated).value();
    EXPECT_EQ(split.acquisitionFee, 6'000);
    EXPECT_EQ(split.totalUses, 333'500);
    EXPECT_FALSE(split.equity.has_value());
    EXPECT_DOUBLE_EQ(*split.lpEquity, 93'500 * 0.9);
    EXPECT_DOUBLE_EQ(*split.gpEquity, 93'500 * 0.1);
    EXPECT_DOUBLE_EQ(split.totalSources, 333'500);
    EXPECT_NEAR(split.difference, 0, 1e-9);
}

// The worked deal's year-1 NOI is 22 500; its loan costs 0.071 946 063 a year per dollar.
TEST(ProForma, LoanSizingTakesTheSmallestLimit)
{
    // Each limit gives its own loan and the smallest wins. At coverage 1.25, 22 500 ÷ 1.25 ÷ 0.071
    // 946 063 is about 250 187, below 270 000 at 90 % of the price and 281 250 at an 8 % debt
    // yield. In the tie both limits give 225 000, and a 5 % yield would allow 450 000 but for the
    // price.
    const struct
    {
        const char* what;
        LoanSizingLimits limits;
        double maximumLoan;
        const char* binding;
    } cases[] = {
        {"loan-to-value alone", {.loanToValue = 75}, 225'000, "loanToValue"},
        {"loan-to-value below the others",
         {.loanToValue = 80, .debtCoverage = 1.25, .debtYield = 8},
         240'000,
         "loanToValue"},
        {"debt coverage below the others",
         {.loanToValue = 90, .debtCoverage = 1.25, .debtYield = 8},
         250'187.421'588'501,
         "debtCoverage"},
        {"debt yield below the others",
         {.loanToValue = 90, .debtCoverage = 1.1, .debtYield = 9.5},
         236'842.105'263'158,
         "debtYield"},
        {"a tie goes to the first", {.loanToValue = 75, .debtYield = 10}, 225'000, "loanToValue"},
        {"no more than the price", {.debtYield = 5}, 300'000, "purchasePrice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::int64_t interestOnly : {0, 3}) {
            Deal deal = workedDeal(6);
            // On the interest-only payment, 6 % a year, coverage of 1.25 would allow 300 000
            // instead of 250 187, and loan-to-value would bind in the third case.
            deal.interestOnlyYears = interestOnly; // sized on the amortizing payment all the same
            const auto sizing = ProForma::sizeLoan(deal, c.limits);
            ASSERT_TRUE(sizing.has_value()) << sizing.error().errorDescription().toStdString();
            EXPECT_NEAR(sizing->maximumLoan, c.maximumLoan, 1e-6);
            // The binding limit is a C string, so its text is compared, not its address.
            EXPECT_STREQ(sizing->binding, c.binding);
            // A limit's own loan is reported whenever that limit was given, whether or not it
            // binds.
            EXPECT_EQ(sizing->loanToValueLimit.has_value(), c.limits.loanToValue.has_value());
            EXPECT_EQ(sizing->debtCoverageLimit.has_value(), c.limits.debtCoverage.has_value());
            EXPECT_EQ(sizing->debtYieldLimit.has_value(), c.limits.debtYield.has_value());
        }
    }

    // The loan-to-value is of the after-repair value when the deal sets one.
    Deal repaired = workedDeal(6);
    // 70 % of 400 000 is 280 000; of the 300 000 price it would be 210 000.
    repaired.afterRepairValue = 400'000;
    EXPECT_EQ(ProForma::sizeLoan(repaired, {.loanToValue = 70})->loanToValueLimit, 280'000);

    // An income below nothing allows no loan.
    Deal losing = workedDeal(6);
    // Rent of 1 200 a year less 5 % vacancy and 6 000 expenses leaves −4 860. The result is a loan
    // of zero, neither a negative amount nor an error.
    losing.monthlyRent = 100;
    const LoanSizing none = ProForma::sizeLoan(losing, {.debtCoverage = 1.2}).value();
    EXPECT_EQ(none.maximumLoan, 0);

    // The ranges exclude zero and include their upper end. A NaN must be refused although it
    // compares false with both bounds, and one valid limit does not excuse another that is out of
    // range.
    const struct
    {
        LoanSizingLimits limits;
        const char* message;
    } refused[] = {
        {{}, "Give at least one limit: loan-to-value, debt coverage or debt yield"},
        {{.loanToValue = 0}, "Loan-to-value limit must be above 0% and at most 100%"},
        {{.loanToValue = 100.5}, "Loan-to-value limit must be above 0% and at most 100%"},
        {{.debtCoverage = std::nan("")}, "Debt coverage limit must be above 0 and at most 10"},
        {{.loanToValue = 75, .debtCoverage = -1},
         "Debt coverage limit must be above 0 and at most 10"},
        {{.debtYield = 150}, "Debt yield limit must be above 0% and at most 100%"},
    };
    for (const auto& c : refused) {
        const auto sizing = ProForma::sizeLoan(workedDeal(6), c.limits);
        ASSERT_FALSE(sizing.has_value()) << c.message;
        EXPECT_EQ(sizing.error().message(), QString::fromUtf8(c.message));
    }
}
