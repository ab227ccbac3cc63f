/*
 * Checks the year-by-year loan schedule against hand-worked figures: what each year pays in
 * interest and principal, what is still owed, and how the property's value and the equity in it
 * develop. yearsInCents turns a schedule into whole cents so that tables can be compared exactly,
 * while finer checks read the schedule itself. Deals that cannot be computed must give an error
 * instead of rows.
 */
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace glimmox;
using enginetest::cents;
using enginetest::workedDeal;

namespace {

// The year is a plain number, the other fields are cents. The defaulted comparison lets a whole
// table be checked at once.
struct YearInCents
{
    std::int64_t year, interest, principal, balance, propertyValue, equity;
    friend bool operator==(const YearInCents&, const YearInCents&) = default;
};

// googletest finds this by argument-dependent lookup and prints readable rows on a mismatch
// instead of raw bytes.
void PrintTo(const YearInCents& y, std::ostream* out)
{
    *out << "{" << y.year << ", " << y.interest << ", " << y.principal << ", " << y.balance << ", "
         << y.propertyValue << ", " << y.equity << "}";
}

std::vector<YearInCents> yearsInCents(const Deal& deal)
{
    const auto years = FinancialCalculator::calculateAmortization(deal);
    EXPECT_TRUE(years.has_value()) << years.error().errorDescription().toStdString();
    std::vector<YearInCents> result;
    // A refused deal has already been reported as a failure above; the empty list then gives the
    // caller no rows.
    for (const AmortizationYear& y : years.value_or(QList<AmortizationYear>{})) {
        // Each amount is rounded by itself, so rows need not add up to the cent: in the 6 % table
        // 23 705 277 less 312 901 is 23 392 376, yet year 2 ends at 23 392 377.
        result.push_back({y.year, cents(y.interest), cents(y.principal), cents(y.balance),
                          cents(y.propertyValue), cents(y.equity)});
    }
    return result;
}

} // namespace

TEST(Amortization, WorkedExampleAtSixPercent)
{
    // 1 438.92 a month; the year-5 balance is the one the projection's sale repays.
    const std::vector<YearInCents> expected{
        {1, 1431983, 294723, 23705277, 30900000, 7194723},
        {2, 1413805, 312901, 23392377, 31827000, 8434623},
        {3, 1394506, 332200, 23060177, 32781810, 9721633},
        {4, 1374016, 352689, 22707488, 33765264, 11057777},
        {5, 1352263, 374442, 22333046, 34778222, 12445177},
    };
    EXPECT_EQ(yearsInCents(workedDeal(6)), expected);
    const CalculationResult result = async::calculateAllMetrics(workedDeal(6)).result();
    ASSERT_TRUE(result.loanBalanceAtSale().has_value());
    EXPECT_EQ(cents(*result.loanBalanceAtSale()), 22333046);
}

TEST(Amortization, ShapesOfTheLoan)
{
    // Without interest: 8 000 of principal a year, no interest.
    const std::vector<YearInCents> free = yearsInCents(workedDeal(0));
    ASSERT_EQ(free.size(), 5U);
    EXPECT_EQ(free[0], (YearInCents{1, 0, 800000, 23200000, 30900000, 7700000}));
    EXPECT_EQ(free[4], (YearInCents{5, 0, 800000, 20000000, 34778222, 14778222}));

    // A three-year loan in a five-year hold: repaid whole in year 3, nothing after.
    Deal shortLoan = workedDeal(6);
    shortLoan.loanTerm = 3;
    const auto years = FinancialCalculator::calculateAmortization(shortLoan);
    ASSERT_TRUE(years.has_value());
    ASSERT_EQ(years->size(), 5);
    double repaid = 0;
    for (const AmortizationYear& year : *years) {
        repaid += year.principal;
    }
    EXPECT_NEAR(repaid, 240000, 1e-6);
    EXPECT_EQ(cents(years->at(0).interest), 1235265);
    // Exactly 0, so a rounding residue of the monthly payments may not remain.
    EXPECT_EQ(years->at(2).balance, 0) << "the term's last payment clears the balance";
    // Indexes count from 0, so these are years 4 and 5.
    for (const qsizetype year : {3, 4}) {
        EXPECT_EQ(years->at(year).interest, 0);
        EXPECT_EQ(years->at(year).principal, 0);
        EXPECT_EQ(years->at(year).balance, 0);
        EXPECT_EQ(years->at(year).equity, years->at(year).propertyValue);
    }

    // No loan: the property is all equity; an after-repair value is what appreciates.
    Deal cash = workedDeal(6);
    // Growth starts from 350 000, not the price of 300 000: × 1.03 is 360 500, and again 371 315.
    // The hold period of 2 gives two rows.
    cash.loanAmount = 0;
    cash.afterRepairValue = 350000;
    cash.holdPeriod = 2;
    EXPECT_EQ(yearsInCents(cash), (std::vector<YearInCents>{{1, 0, 0, 0, 36050000, 36050000},
                                                            {2, 0, 0, 0, 37131500, 37131500}}));
}

TEST(Amortization, RefusesWhatTheProjectionRefuses)
{
    Deal invalid = workedDeal(6);
    invalid.closingCosts = -1;
    const auto refused = FinancialCalculator::calculateAmortization(invalid);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), FinancialCalculationError::invalidInput(QStringLiteral(
                                   "Closing costs must be between $0 and purchase price")));

    // The deal is valid but its payment cannot be computed, so the error is of another kind than
    // the one above.
    const auto unpayable = FinancialCalculator::calculateAmortization(workedDeal(1e-12));
    ASSERT_FALSE(unpayable.has_value());
    EXPECT_EQ(unpayable.error(), FinancialCalculationError::divisionByZero(
                                     QStringLiteral("Payment calculation division by zero")));
}
