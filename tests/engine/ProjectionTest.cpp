/*
 * Checks the yearly cash flow rows that FinancialCalculator projects for a deal, in whole cents,
 * against figures worked out by hand or rebuilt from growth powers. Several tests take the worked
 * deal at a given interest rate, change a field or two and pass it through rowsInCents, which
 * turns the calculator's rows into plain comparable structs. Row 0 is the outlay, the last row
 * adds the sale to that year's operation, and a payment that cannot be computed fails the
 * projection as a whole.
 */
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <QSet>
#include <vector>

using namespace glimmox;
using enginetest::cents;
using enginetest::workedDeal;

namespace {

struct Row
{
    std::int64_t year;
    std::int64_t cashFlowCents;
    std::int64_t cumulativeCents;
    friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row;
// without it a failed comparison would print raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{" << row.year << ", " << row.cashFlowCents << ", " << row.cumulativeCents << "}";
}

// Amounts become integers so that rows compare exactly with ==. An error is reported with EXPECT,
// as ASSERT cannot be used in a function that returns a value, and the loop then runs over an
// empty list: a failed projection gives an empty vector.
std::vector<Row> rowsInCents(const Deal& deal)
{
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
    EXPECT_TRUE(rows.has_value()) << rows.error().errorDescription().toStdString();
    std::vector<Row> result;
    for (const CashFlow& row : rows.value_or(QList<CashFlow>{})) {
        result.push_back({row.year(), cents(row.cashFlow()), cents(row.cumulativeCashFlow())});
    }
    return result;
}

} // namespace

TEST(Projection, WorkedExampleWithoutInterest)
{
    // The sale repays the 300 payments of 666.67 still due, 200 000: year 5 is 17 323.95 of
    // operation plus 347 782.22 x 0.94 - 200 000 = 126 915.29.
    const std::vector<Row> expected{
        {0, -6000000, -6000000}, {1, 1450000, -4550000}, {2, 1517500, -3032500},
        {3, 1587025, -1445475},  {4, 1658636, 213161},   {5, 14423924, 14637084},
    };
    EXPECT_EQ(rowsInCents(workedDeal(0)), expected);
}

TEST(Projection, WorkedExampleWithInterest)
{
    const std::vector<Row> rows = rowsInCents(workedDeal(6));
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0], (Row{0, -6000000, -6000000}));
    // Rent less expenses is 22 500; twelve payments, together 17 267.06, leave 5 232.94.
    EXPECT_EQ(rows[1], (Row{1, 523294, -5476706}));
    EXPECT_EQ(rows[2].cashFlowCents, 590794);
    EXPECT_EQ(rows[3].cashFlowCents, 660319);
    EXPECT_EQ(rows[4], (Row{4, 731930, -3493661}));
    EXPECT_EQ(rows[5], (Row{5, 11164173, 7670511}))
        << "operating cash plus proceeds after a 223 330.46 balance";
}

TEST(Projection, ShapesOfTheHorizon)
{
    Deal oneYear = workedDeal(0);
    oneYear.holdPeriod = 1;
    // 14 500 of operation plus the sale: 309 000 less 6 %, less the 348 x 666.67 still owed.
    EXPECT_EQ(rowsInCents(oneYear),
              (std::vector<Row>{{0, -6000000, -6000000}, {1, 7296000, 1296000}}));

    Deal emptyBuilding = workedDeal(0);
    // Debt service and expenses go on without rent: 8 000 + 6 000 = 14 000 in year 1, 8 000 + 6
    // 180 = 14 180 in year 2.
    emptyBuilding.vacancy = 100;
    const std::vector<Row> empty = rowsInCents(emptyBuilding);
    EXPECT_EQ(empty[1].cashFlowCents, -1400000) << "no rent: debt service and expenses only";
    EXPECT_EQ(empty[2].cashFlowCents, -1418000);

    Deal shrinking = workedDeal(0);
    // Appreciation drives rent and price here but not expenses, which still grow by 3 %: year 3 is
    // 7 125 - 8 000 - 6 365.40 = -7 240.40.
    shrinking.appreciation = -50;
    const std::vector<Row> halved = rowsInCents(shrinking);
    EXPECT_EQ(halved[2].cashFlowCents, 7000) << "rent halves: 14 250 - 8 000 - 6 180";
    EXPECT_EQ(halved[3].cashFlowCents, -724040);
    // Year 5: 28 500 / 16 - 8 000 - 6 000 x 1.03^4, plus 300 000 / 32 less 6 % and less the
    // 200 000 still owed.
    EXPECT_EQ(halved[5].cashFlowCents,
              cents(28500.0 / 16 - 8000 - 6000 * std::pow(1.03, 4.0) + 9375 * 0.94 - 200000));
}

TEST(Projection, ZeroInterestLoanIsRepaidAtTheSale)
{
    struct Case
    {
        std::int64_t loanTerm;
        double balance; // what the sale after 5 years repays
    };
    // 240 000 over T years: after 5 years, (T - 5) x 240 000 / T are still due.
    const Case cases[] = {{30, 200000}, {6, 40000}, {5, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loanTerm);
        Deal deal = workedDeal(0);
        deal.loanTerm = c.loanTerm;
        const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
        ASSERT_TRUE(rows.has_value());
        // Debt service falls in year 5 while the term is at least 5 years: a 30-year loan costs 8
        // 000, a 5-year loan 48 000 with nothing left to repay, a 3-year loan nothing.
        const double debt = c.loanTerm >= 5 ? 240000.0 / static_cast<double>(c.loanTerm) : 0;
        const double operation = 28500 * std::pow(1.03, 4.0) - debt - 6000 * std::pow(1.03, 4.0);
        EXPECT_EQ(cents(rows->last().cashFlow()),
                  cents(operation + 300000 * std::pow(1.03, 5.0) * 0.94 - c.balance));
    }
}

TEST(Projection, LoanPaidOffBeforeTheSaleCostsNoDebtServiceAfterItsTerm)
{
    Deal deal = workedDeal(6);
    deal.loanTerm = 3;
    const double debt = *FinancialCalculator::calculateMonthlyPayment(240000, 6, 3) * 12;
    const std::vector<Row> rows = rowsInCents(deal);
    ASSERT_EQ(rows.size(), 6U);
    const double growth2 = std::pow(1.03, 2.0);
    const double growth3 = std::pow(1.03, 3.0);
    const double growth4 = std::pow(1.03, 4.0);
    EXPECT_EQ(rows[3].cashFlowCents, cents(28500 * growth2 - debt - 6000 * growth2))
        << "the term's last year still pays";
    EXPECT_EQ(rows[4].cashFlowCents, cents(28500 * growth3 - 6000 * growth3));
    EXPECT_EQ(rows[5].cashFlowCents,
              cents(28500 * growth4 - 6000 * growth4 + 300000 * std::pow(1.03, 5.0) * 0.94))
        << "no debt service and no balance left to repay at the sale";
}

TEST(Projection, EveryRowIsANewRow)
{
    const auto first = FinancialCalculator::calculateProjectedCashFlows(workedDeal(6));
    const auto second = FinancialCalculator::calculateProjectedCashFlows(workedDeal(6));
    QSet<QUuid> ids;
    for (const auto* rows : {&*first, &*second}) {
        for (const CashFlow& row : *rows) {
            ids.insert(row.id());
        }
    }
    // Two projections of six rows: 12 distinct ids mean that no id repeats within a run or between
    // two runs of the same deal.
    EXPECT_EQ(ids.size(), 12);
}

TEST(Projection, FailsOnAPaymentThatCannotBeComputed)
{
    // The rate is tiny but not zero, so it is not handled like the zero-rate loan above, which is
    // repaid in equal instalments. The error comes back in place of the rows.
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(workedDeal(1e-12));
    ASSERT_FALSE(rows.has_value());
    EXPECT_EQ(rows.error(), FinancialCalculationError::divisionByZero(
                                QStringLiteral("Payment calculation division by zero")));
}
