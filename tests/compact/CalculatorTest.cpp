/*
 * Checks the financial formulas against fixed numbers, without a window or a view. Single results
 * (IRR, NPV, loan payment, cash-on-cash) run from one table, and inputs with no finite answer have
 * a test of their own. The yearly projection is compared row by row for the sample deal and for a
 * chain of loans that differ in rate, term and hold period. Rates are percentages for IRR and
 * payments, but a fraction for NPV, where 0.08 means 8 %.
 */
#include "compact/FinancialCalculator.h"
#include "tests/compact/CompactTestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

using glimmox::compact::Deal;
using glimmox::compact::FinancialCalculator;

namespace {

// Holds the calculation as a function, so it runs inside the test and not while the table is set
// up at program start. A tolerance of 0 demands the exact value.
struct ScalarCase
{
    const char* name;
    std::function<double()> compute;
    double expected;
    double tolerance;
};

// Lets a case write its flows as a braced list; the parameter keeps them alive during the call.
double irrOf(std::vector<double> flows)
{
    return FinancialCalculator::calculateIRR(flows);
}

double npvOf(std::vector<double> flows, double rate)
{
    return FinancialCalculator::calculateNPV(flows, rate);
}

// Expected values worked out by hand from the formulas (a few by a separate script).
const ScalarCase scalarCases[] = {
    {"IRR of -100, 110 is the start value: no step",
     [] {
         return irrOf({-100, 110});
     },
     10, 1e-12},
    {"IRR of -100, 120 stops on the NPV tolerance after three steps",
     [] {
         // Newton's method goes from 10 to 19.17, 19.994 and 19.99999972 %. The NPV left there is
         // small enough to stop, so the expected value is not a round 20.
         return irrOf({-100, 120});
     },
     19.999999720918357, 1e-9},
    {"IRR of all-zero flows is the start value",
     [] {
         // The NPV is 0 at whatever rate is tried, so the start value already counts as a root.
         return irrOf({0, 0, 0});
     },
     10, 1e-12},
    {"IRR of a single flow", [] { return irrOf({-100}); }, 0, 0},
    {"IRR of no flows", [] { return irrOf({}); }, 0, 0},
    {"IRR where Newton runs away below -100 % comes from the bracketed root",
     [] {
         // The first step from 10 % lands at -122 %, where discounting makes no sense. The search
         // between two bounds then finds -50 %, with a wider tolerance than the Newton cases.
         return irrOf({100, -50});
     },
     -50, 0.0001},
    {"IRR of a four-year series",
     [] {
         return irrOf({-1000, 300, 400, 500});
     },
     8.896339469334471, 1e-9},
    {"NPV leaves the first flow undiscounted",
     [] {
         // 108 / 1.08 is exactly the 100 paid at the start; discounting the first flow too would
         // hide nothing here but would change the annuity case below.
         return npvOf({-100, 108}, 0.08);
     },
     0, 1e-9},
    {"NPV of an annuity at 10 %",
     [] {
         // 454.55 + 413.22 + 375.66 - 1,000 = 243.43.
         return npvOf({-1000, 500, 500, 500}, 0.1);
     },
     243.42599549211099, 1e-9},
    {"NPV of no flows", [] { return npvOf({}, 0.08); }, 0, 0},
    {"Payment of 200,000 at 6.5 % over 30 years",
     [] { return FinancialCalculator::calculateMonthlyPayment(200'000, 6.5, 30); },
     1264.1360469859305, 1e-9},
    {"Payment without interest is principal over months",
     [] { return FinancialCalculator::calculateMonthlyPayment(120'000, 0, 10); }, 1000, 1e-12},
    {"Payment with a negative rate is also principal over months",
     [] { return FinancialCalculator::calculateMonthlyPayment(120'000, -2, 10); }, 1000, 1e-12},
    {"Cash-on-cash in percent",
     [] { return FinancialCalculator::calculateCashOnCash(6'000, 60'000); }, 10, 1e-12},
    {"Cash-on-cash without investment",
     [] { return FinancialCalculator::calculateCashOnCash(6'000, 0); }, 0, 0},
    {"Cash-on-cash with a negative investment",
     [] { return FinancialCalculator::calculateCashOnCash(6'000, -5); }, 0, 0},
};

} // namespace

TEST(CompactCalculator, ScalarCases)
{
    for (const ScalarCase& c : scalarCases) {
        EXPECT_NEAR(c.compute(), c.expected, c.tolerance) << c.name;
    }
}

// Without a usable rate the result is NaN, which sets it apart from the 0 returned for fewer than
// two flows. For 15, -53, 48 the NPV bottoms out at about 0.37, near 81 %, so it has no zero to
// find.
TEST(CompactCalculator, NoRateIsNotANumber)
{
    // No root: the iteration runs away, and no sign change brackets a rate.
    EXPECT_TRUE(std::isnan(irrOf({1, 1})));
    // A flat NPV curve divides by a zero slope, and is negative everywhere.
    EXPECT_TRUE(std::isnan(irrOf({-100, 0, 0})));
    // Oscillating for a hundred steps around a minimum above 0.
    EXPECT_TRUE(std::isnan(irrOf({15, -53, 48})));
    // A term of 0 months divides by zero as well.
    EXPECT_TRUE(std::isinf(FinancialCalculator::calculateMonthlyPayment(1000, 5, 0)));
}

namespace {

// Year 0 is the purchase, and cumulative is the running sum of the cash flows up to that row.
struct Row
{
    std::int64_t year;
    double cashFlow;
    double cumulative;
};

void expectRows(const QList<glimmox::CashFlow>& flows, const std::vector<Row>& rows,
                const char* name)
{
    // Stops before the loop can index past the end of a shorter projection.
    ASSERT_EQ(flows.size(), static_cast<qsizetype>(rows.size())) << name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& flow = flows[static_cast<qsizetype>(i)];
        EXPECT_EQ(flow.year(), rows[i].year) << name << " row " << i;
        EXPECT_NEAR(flow.cashFlow(), rows[i].cashFlow, 1e-6) << name << " row " << i;
        EXPECT_NEAR(flow.cumulativeCashFlow(), rows[i].cumulative, 1e-6) << name << " row " << i;
    }
}

} // namespace

// Growth starts in year 2, while the sale price has grown for the full hold. Year 5 of the sample
// deal: 300,000 x 1.03^5 less 6 % is 326,915; adding 7,120 from renting and repaying 224,666 gives
// 109,369.
TEST(CompactCalculator, ProjectionCases)
{
    // Rent grows with appreciation, expenses by 3 %, and the sale deducts 6 % costs and the
    // balance of the 300 months still to pay.
    expectRows(FinancialCalculator::calculateProjectedCashFlows(compact_test::sampleDeal()),
               {{0, -60'000, -60'000},
                {1, 4296.440923402599, -55703.559076597405},
                {2, 4971.440923402599, -50732.11815319481},
                {3, 5666.690923402597, -45065.427229792214},
                {4, 6382.798423402598, -38682.62880638961},
                {5, 109369.33224124908, 70686.70343485946}},
               "sample deal");

    // Vacancy is left to the default of Deal, which the expected rows show to be 5 %: 18,000 x
    // 0.95 - 3,000 - 12,000 = 2,100 in year 1.
    Deal noInterest{.purchasePrice = 200'000,
                    .downPayment = 80'000,
                    .loanAmount = 120'000,
                    .interestRate = 0,
                    .loanTerm = 10,
                    .monthlyRent = 1'500,
                    .expenses = 3'000,
                    .appreciation = 2,
                    .holdPeriod = 3};
    // 1,000 a month in payments, and the 84 still due repaid at the sale.
    expectRows(FinancialCalculator::calculateProjectedCashFlows(noInterest),
               {{0, -80'000, -80'000},
                {1, 2100, -77'900},
                {2, 2352, -75'548},
                {3, 118115.24400000004, 42567.24400000004}},
               "no interest");

    // The cases below copy this deal and change only the loan and the hold period, so rent,
    // expenses and price growth stay comparable.
    Deal shortLoan = noInterest;
    shortLoan.interestRate = 5;
    shortLoan.loanTerm = 3;
    shortLoan.holdPeriod = 5;
    // 3,596.53 a month for three years; years 4 and 5 pay no debt service.
    expectRows(FinancialCalculator::calculateProjectedCashFlows(shortLoan),
               {{0, -80'000, -80'000},
                {1, -29058.091830718397, -109058.09183071839},
                {2, -28806.091830718397, -137864.18366143678},
                {3, -28549.951830718397, -166414.13549215518},
                {4, 14868.475800000004, -151545.65969215517},
                {5, 222700.2545076, 71154.59481544484}},
               "loan term over before the sale");

    Deal paidOff = noInterest;
    paidOff.interestRate = 5;
    paidOff.loanTerm = 5;
    // Term and hold end together, the limit at which no months are left. Year 5 is 15,133 of
    // operating income less 27,175 of payments plus 207,567 from the sale.
    paidOff.holdPeriod = 5;
    const auto paidOffFlows = FinancialCalculator::calculateProjectedCashFlows(paidOff);
    ASSERT_EQ(paidOffFlows.size(), 6);
    EXPECT_NEAR(paidOffFlows.last().cashFlow(), 195525.6780602242, 1e-6)
        << "a loan paid off within the hold period leaves no balance";

    // Purchase and sale lie one row apart, so year 1 has to carry both the rent and the sale:
    // 6,370 + 191,760 - 118,230 = 79,900.
    Deal oneYear = noInterest;
    oneYear.interestRate = 5;
    oneYear.loanTerm = 30;
    oneYear.holdPeriod = 1;
    expectRows(FinancialCalculator::calculateProjectedCashFlows(oneYear),
               {{0, -80'000, -80'000}, {1, 79900.20704330619, -99.79295669381099}},
               "one year: the first year already holds the sale");
}

TEST(CompactCalculator, ProjectionRowsAreDistinctAndAHoldBelowOneIsThePurchaseAlone)
{
    const auto flows = FinancialCalculator::calculateProjectedCashFlows(compact_test::sampleDeal());
    // Compares neighbouring rows, whose ids must differ even though they come from the same deal.
    for (qsizetype i = 1; i < flows.size(); ++i) {
        EXPECT_NE(flows[i].id(), flows[i - 1].id());
    }
    Deal none = compact_test::sampleDeal();
    // With no year to hold there is neither rent nor sale, which leaves the down payment as the
    // single flow.
    none.holdPeriod = 0;
    const auto purchase = FinancialCalculator::calculateProjectedCashFlows(none);
    ASSERT_EQ(purchase.size(), 1);
    EXPECT_EQ(purchase[0].cashFlow(), -60'000);
}
