/*
 * Checks the rate solvers of the engine: the internal rate of return, its further roots and the
 * modified rate. Many expectations come from series whose equation can be solved by hand, and the
 * tables of rates and of further roots put each found rate back into calculateNPVSum to see that
 * it comes out near zero. Flows are amounts per period starting at period 0; results are percent,
 * so they are divided by 100 before they go back in as a rate. The first test runs through the
 * async wrapper, the others call the calculator directly.
 */
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <QThreadPool>
#include <vector>

using namespace glimmox;
using Kind = FinancialCalculationError::Kind;

namespace {

struct IrrCase
{
    const char* label;
    QList<double> cashFlows;
    double percent; // expected result, when no error is expected
    double tolerance;
    Kind kind; // expected error, when message is set
    const char* message;
};

// The kind is a mere filler here: the null message is what marks the row as solvable.
IrrCase solves(const char* label, QList<double> flows, double percent, double tolerance)
{
    return {label, std::move(flows), percent, tolerance, Kind::invalidInput, nullptr};
}

IrrCase fails(const char* label, QList<double> flows, Kind kind, const char* message)
{
    return {label, std::move(flows), 0, 0, kind, message};
}

// Longer than any projection (51 flows): the solver keeps its powers on the heap.
QList<double> hundredFlowsAtEightPercent()
{
    // Paying 1000, then receiving 80 for 98 periods and 1080 in the last, is a bond bought at par,
    // so the rate is 80 ÷ 1000 = 8 %; 1 + 98 + 1 makes the hundred flows.
    QList<double> flows{-1000};
    flows.insert(1, 98, 80.0);
    flows.append(1080);
    return flows;
}

QList<double> longSeriesWithANegativeRate()
{
    // Forty inflows of 1 return only 40 of the 100 paid, which forces the rate below zero.
    QList<double> flows{-100};
    flows.insert(1, 40, 1.0);
    return flows;
}

} // namespace

TEST(Irr, Cases)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Newton starts at a rate of 0.1, which solves {-100, 110} outright. For {-100, 100} each
    // update turns r into -r²: 0.1, -0.01, -0.0001, -1e-8, where the NPV of about 1e-6 is close
    // enough, hence -0.000001 %. For {100, -50} the first update goes to 0.1 − 1.32 = -1.22, below
    // -1. For {5, 1, -0.55} the slope at the start is -1 ÷ 1.21 + 1.1 ÷ 1.331 = 0, so no update is
    // possible.
    const IrrCase cases[] = {
        solves("already within the tolerance at the start", {-100, 110}, 10.0, 0),
        solves("three updates", {-100, 50, 60}, 6.394, 0.0005),
        solves("true rate 0 is not hit exactly", {-100, 100}, -0.000001, 0.0000001),
        solves("a second outflow", {-100, -10, 200}, 36.51, 0.005),
        solves("a hundred flows", hundredFlowsAtEightPercent(), 8.0, 0.0001),
        solves("the worked projection with interest",
               {-60000, 5232.94, 5907.94, 6603.19, 7319.30, 111641.73}, 20.31, 0.005),
        // Newton gives up on these; a sign change of the NPV on (-0.99, 10) still gives a rate.
        solves("first step leaves the range below: -50 % by bracketing", {100, -50}, -50.0, 0.0001),
        solves("flat at the start: the root of 5x^2 + x - 0.55", {5, 1, -0.55}, -75.3590, 0.0001),
        solves("a discount factor vanishes on the way", longSeriesWithANegativeRate(), -3.8906,
               0.0001),
        // ... and where no sign change exists in the range, Newton's failure stands.
        fails("steps grow past 10, and the root 9 900 % lies beyond", {-1, 100},
              Kind::convergenceFailure, "IRR calculation resulted in unreasonable rate"),
        fails("a zero is not positive", {-100, 0}, Kind::invalidInput,
              "IRR requires both positive and negative cash flows"),
        fails("all zero", {0, 0, 0}, Kind::invalidInput,
              "IRR requires both positive and negative cash flows"),
        fails("single flow", {-100}, Kind::invalidInput, "IRR requires at least 2 cash flows"),
        fails("no flow", {}, Kind::invalidInput, "IRR requires at least 2 cash flows"),
        fails("an infinity, before the sign test", {-100, inf}, Kind::invalidInput,
              "All cash flows must be finite"),
        fails("oscillates, and 15x^2 - 53x + 48 has no real root", {15, -53, 48},
              Kind::convergenceFailure, "IRR calculation is not converging"),
        fails("flat at the start, and negative everywhere", {-5, 1, -0.55}, Kind::divisionByZero,
              "IRR derivative calculation division by zero"),
    };
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    for (const IrrCase& c : cases) {
        SCOPED_TRACE(c.label);
        const FinancialCalculator::Result result = async::calculateIRR(c.cashFlows, &pool).result();
        if (c.message) {
            // An ASSERT in the test body leaves the whole test, so a row failing here hides the
            // ones after it.
            ASSERT_FALSE(result.has_value()) << "got " << *result;
            EXPECT_EQ(result.error(),
                      FinancialCalculationError(c.kind, QString::fromUtf8(c.message)));
            continue;
        }
        ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
        if (c.tolerance == 0) {
            EXPECT_EQ(*result, c.percent);
        } else {
            EXPECT_NEAR(*result, c.percent, c.tolerance);
        }
        // A small NPV confirms the rate independently of the expected figure and its rounding.
        const auto npv = FinancialCalculator::calculateNPVSum(c.cashFlows, *result / 100);
        ASSERT_TRUE(npv.has_value());
        EXPECT_LT(std::abs(*npv), 0.0001) << "the rate solves the series";
    }
}

namespace {

struct SeveralRatesCase
{
    const char* label;
    std::vector<double> cashFlows;
    std::vector<double> roots; // percent, ascending: the IRR and the others together
};

} // namespace

// The IRR stays what the solver gives; calculateOtherIrrs adds the remaining roots in the
// accepted range, whichever of them the solver found.
// The solver's options steer Newton's iteration: a tolerance wide enough accepts the starting
// rate itself, and an iteration limit of 0 leaves a series without a root no way to a rate.
TEST(Irr, SolverOptions)
{
    // At the default start the NPV is 1200 ÷ 1.1 − 1000, about 91, and at 0.5 it is 1200 ÷ 1.5 −
    // 1000 = -200; both are within 1000, so the start itself comes back as 10 and 50 percent.
    const std::vector<double> twentyPercent{-1000, 1200};
    // Both signs occur, so the series passes the sign test and reaches the iteration.
    const std::vector<double> noRoot{1, -1, 1}; // 1 − x + x² > 0 for every x = 1 ÷ (1 + r)
    struct Case
    {
        const char* label;
        // Only a reference: the two vectors above must outlive the table.
        const std::vector<double>& cashFlows;
        IrrSolverOptions options;
        std::optional<double> percent; // exact, when no error is expected
        const char* message;
    };
    const Case cases[] = {
        {"wide tolerance", twentyPercent, {.tolerance = 1000}, 10, nullptr},
        {"other start", twentyPercent, {.startingRate = 0.5, .tolerance = 1000}, 50, nullptr},
        {"no iteration",
         noRoot,
         {.maxIterations = 0},
         std::nullopt,
         "IRR calculation did not converge after 0 iterations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FinancialCalculator::Result result =
            FinancialCalculator::calculateIRR(c.cashFlows, c.options);
        if (c.percent) {
            ASSERT_TRUE(result) << result.error().message().toStdString();
            EXPECT_EQ(*result, *c.percent);
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().kind(), Kind::convergenceFailure);
            EXPECT_EQ(result.error().message().toStdString(), c.message);
        }
    }
    // With the standard options the same series gives its true rate, which shows that the 10 and
    // 50 above come from the options.
    const FinancialCalculator::Result standard = FinancialCalculator::calculateIRR(twentyPercent);
    ASSERT_TRUE(standard);
    EXPECT_NEAR(*standard, 20, 1e-6);
}

TEST(OtherIrrs, EveryRootOfTheRangeBesidesTheIrr)
{
    // In the first row 132y² − 230y + 100 has the discriminant 52900 − 52800 = 100, so y = (230 ±
    // 10) ÷ 264 and r is 10 % or 20 %. A series with a single sign change has just one root, which
    // the IRR already is, so the list of others must then be empty.
    const SeveralRatesCase cases[] = {
        {"-100 + 230 y - 132 y^2 with y = 1 / (1 + r): 10 % and 20 %", {-100, 230, -132}, {10, 20}},
        {"the same with every sign turned", {100, -230, 132}, {10, 20}},
        {"-1000 (x - 1)(x - 2)(x - 3) with x = 1 + r: 0 %, 100 % and 200 %",
         {-1000, 6000, -11000, 6000},
         {0, 100, 200}},
        {"1000 (x - 0.5)(x - 10): near both ends of the range", {1000, -10500, 5000}, {-50, 900}},
        {"one sign change: one rate and nothing to scan", {-100, 50, 60}, {6.394}},
        {"a zero between flows of one sign is no change", {-100, 0, -10, 200}, {23.3468}},
        {"the worked projection with interest",
         {-60000, 5232.94, 5907.94, 6603.19, 7319.30, 111641.73},
         {20.31}},
    };
    for (const SeveralRatesCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto irr = FinancialCalculator::calculateIRR(c.cashFlows);
        ASSERT_TRUE(irr.has_value()) << irr.error().errorDescription().toStdString();
        const QList<double> others = FinancialCalculator::calculateOtherIrrs(c.cashFlows, *irr);
        // Checked before merging, because the sort below would hide a wrong order.
        EXPECT_TRUE(std::is_sorted(others.begin(), others.end()));
        // The table does not say which root the solver lands on, so the IRR is merged in and the
        // sorted whole is compared.
        std::vector<double> all(others.begin(), others.end());
        all.push_back(*irr);
        std::sort(all.begin(), all.end());
        // An ASSERT, since the loop below indexes both lists with the same i.
        ASSERT_EQ(all.size(), c.roots.size()) << "IRR " << *irr;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_NEAR(all[i], c.roots[i], 0.005) << "root " << i;
        }
        for (const double other : others) {
            EXPECT_GT(std::abs(other - *irr), 0.1) << "the IRR is not listed again";
            const auto npv = FinancialCalculator::calculateNPVSum(c.cashFlows, other / 100);
            ASSERT_TRUE(npv.has_value());
            EXPECT_LT(std::abs(*npv), 0.0001) << other;
        }
    }
    const std::vector<double> twoRoots{-100, 230, -132};
    EXPECT_EQ(*FinancialCalculator::calculateIRR(twoRoots), 10.0)
        << "Newton's start value solves it";
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(FinancialCalculator::calculateOtherIrrs(twoRoots, 10.0).size(), 1);
    EXPECT_NEAR(FinancialCalculator::calculateOtherIrrs(twoRoots, 10.0)[0], 20.0, 1e-6);
}

// Hand-computed: the inflows compound at the reinvestment rate to the last period, the outflows
// are discounted at the finance rate to the first.
TEST(Mirr, HandComputedCases)
{
    // Rates go in as fractions and the result comes out in percent. With n flows there are n − 1
    // periods, which sets the root taken: {-100, 0, 0, 800} gives ∛8 − 1 = 100 %. No value is
    // expected where inflows or outflows are lacking, where a single flow leaves no period, or
    // where the finance factor 1 + rate is 0.
    const struct
    {
        const char* label;
        std::vector<double> cashFlows;
        double financeRate;
        double reinvestmentRate;
        std::optional<double> percent;
    } cases[] = {
        {"(500 × 1.08 + 600) ÷ 1000 over 2 years: √1.14 − 1",
         {-1000, 500, 600},
         0.10,
         0.08,
         (std::sqrt(1.14) - 1) * 100},
        {"a spreadsheet's textbook case: 217 297.50 ÷ 120 000 over 5 years",
         {-120000, 39000, 30000, 21000, 37000, 46000},
         0.10,
         0.12,
         12.6094},
        {"a later outflow is financed: 2000 ÷ (1000 + 500 ÷ 1.1), √ − 1",
         {-1000, -500, 2000},
         0.10,
         0.08,
         (std::sqrt(2000 / (1000 + 500 / 1.1)) - 1) * 100},
        {"rates of 0: the plain ratio", {-100, 0, 0, 800}, 0, 0, 100},
        {"no outflow", {100, 200}, 0.05, 0.08, std::nullopt},
        {"no inflow", {-100, -5, 0}, 0.05, 0.08, std::nullopt},
        {"a single flow", {-100}, 0.05, 0.08, std::nullopt},
        {"a finance rate of -100 %", {-100, 200}, -1, 0.08, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<double> mirr =
            FinancialCalculator::calculateMIRR(c.cashFlows, c.financeRate, c.reinvestmentRate);
        // Both sides must agree on having a value before *mirr is read below.
        ASSERT_EQ(mirr.has_value(), c.percent.has_value());
        if (c.percent) {
            EXPECT_NEAR(*mirr, *c.percent, 0.0001);
        }
    }
}
