/*
 * Checks the elementary formulas of the engine, namely the monthly loan payment, the cash-on-cash
 * return and the net present value, against known figures and against the errors expected for bad
 * input. Table rows pair arguments with an Expected, built by value() or failure(), and check()
 * compares it with the returned Result. The present value cases go through the async wrapper on a
 * small pool, while the raw sum and its derivative are called directly. Payment rates are in
 * percent (6), present value rates are fractions (0.08).
 */
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <QThreadPool>
#include <vector>

using namespace glimmox;
using enginetest::cents;
using Kind = FinancialCalculationError::Kind;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Either a value expected within a tolerance, or an error of a kind with a message.
struct Expected
{
    double value = 0;
    double tolerance = 0;
    std::optional<Kind> kind = std::nullopt;
    const char* message = nullptr;
};

Expected value(double v, double tolerance = 0)
{
    return {v, tolerance};
}
Expected failure(Kind kind, const char* message)
{
    return {0, 0, kind, message};
}

// The ASSERT macros return from this helper only, so after a mismatch the calling loop still runs
// its remaining rows; the caller's SCOPED_TRACE tells which row it was.
void check(const FinancialCalculator::Result& result, const Expected& expected)
{
    if (expected.kind) {
        // *result is streamed only when the assertion fails, which is when a value exists.
        ASSERT_FALSE(result.has_value()) << "got " << *result;
        EXPECT_EQ(result.error(),
                  FinancialCalculationError(*expected.kind, QString::fromUtf8(expected.message)));
        return;
    }
    ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
    // Tolerance 0, the default of value(), asks for exact equality; rows whose result carries
    // rounding must give a tolerance.
    if (expected.tolerance == 0) {
        EXPECT_EQ(*result, expected.value);
    } else {
        EXPECT_NEAR(*result, expected.value, expected.tolerance);
    }
}

} // namespace

TEST(MonthlyPayment, Cases)
{
    struct Case
    {
        double principal;
        double rate;
        std::int64_t years;
        Expected expected;
    };
    // The limits of 50 % and 50 years are inclusive. At 1e-12 % the divisor f − 1 is about 3e-13,
    // not zero, yet must be reported as a division by zero. For 1e308 the product principal × (m ×
    // f) overflows before the division, though the quotient, about 4.2e306, would fit in a double.
    const Case cases[] = {
        {240000, 6, 30, value(1438.92, 0.005)},
        {240000, 0, 30, value(240000.0 / 360)},
        {0, 5, 30, value(0)},
        {100000, 50, 50, value(4166.67, 0.005)},
        {-1, 5, 30, failure(Kind::invalidInput, "Principal must be non-negative and finite")},
        {inf, 5, 30, failure(Kind::invalidInput, "Principal must be non-negative and finite")},
        {notANumber, 5, 30,
         failure(Kind::invalidInput, "Principal must be non-negative and finite")},
        {100000, 50.000001, 30,
         failure(Kind::invalidInput, "Interest rate must be between 0% and 50%")},
        {100000, notANumber, 30,
         failure(Kind::invalidInput, "Interest rate must be between 0% and 50%")},
        {100000, 5, 0, failure(Kind::invalidInput, "Loan term must be between 1 and 50 years")},
        {100000, 5, 51, failure(Kind::invalidInput, "Loan term must be between 1 and 50 years")},
        {100000, 1e-12, 30, failure(Kind::divisionByZero, "Payment calculation division by zero")},
        {1e308, 50, 50, failure(Kind::numericalOverflow, "Monthly payment calculation overflow")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.principal << " at " << c.rate << " % over " << c.years);
        check(FinancialCalculator::calculateMonthlyPayment(c.principal, c.rate, c.years),
              c.expected);
    }
}

TEST(MonthlyPayment, FormulaOrderGivesTheSameBitsEveryTime)
{
    // principal × (m × f) ÷ (f − 1) with m = rate ÷ 100 ÷ 12, evaluated in exactly that order.
    const double m = 6.5 / 100 / 12;
    const double f = std::pow(1 + m, 300.0);
    const double expected = 180000 * (m * f) / (f - 1);
    // Floating-point products depend on their grouping, so this exact comparison can fail when the
    // engine regroups a factor, even where the mathematics is the same.
    EXPECT_EQ(*FinancialCalculator::calculateMonthlyPayment(180000, 6.5, 25), expected);
}

TEST(CashOnCash, Cases)
{
    struct Case
    {
        double annualCashFlow;
        double initialInvestment;
        Expected expected;
    };
    // A NaN investment is expected as a division by zero, so the test for a positive investment
    // must come before the one for finite values and must be one that NaN fails; infinity passes
    // it and is caught by the second.
    const Case cases[] = {
        {12000, 60000, value(20.0)},
        {-6000, 60000, value(-10.0)},
        {12000, 0, failure(Kind::divisionByZero, "Initial investment must be greater than zero")},
        {12000, -1, failure(Kind::divisionByZero, "Initial investment must be greater than zero")},
        {12000, notANumber,
         failure(Kind::divisionByZero, "Initial investment must be greater than zero")},
        {notANumber, 60000, failure(Kind::invalidInput, "Cash flow values must be finite")},
        {12000, inf, failure(Kind::invalidInput, "Cash flow values must be finite")},
        {1e308, 1e-300, failure(Kind::numericalOverflow, "Cash-on-cash calculation overflow")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.annualCashFlow << " on " << c.initialInvestment);
        check(FinancialCalculator::calculateCashOnCash(c.annualCashFlow, c.initialInvestment),
              c.expected);
    }
}

TEST(NetPresentValue, CasesOnThePool)
{
    struct Case
    {
        QList<double> cashFlows;
        double discountRate;
        Expected expected;
    };
    // Both -1 and 10 lie outside the range, and the empty series at rate 20 shows that emptiness
    // is reported before the rate. At -0.999 each period divides by another 0.001: four flows sum
    // to about 1 + 1e3 + 1e6 + 1e9, while a fifth would divide by 1e-12, which counts as zero.
    // 1e308 ÷ 0.1 exceeds the largest double and gives the overflow.
    const Case cases[] = {
        {{-100, 110}, 0.1, value(0, 1e-9)},
        {{-100}, 0.05, value(-100)},
        {{-100, 50, 60}, 0, value(10)},
        {{}, 0.08, failure(Kind::invalidInput, "Cash flows array cannot be empty")},
        {{}, 20, failure(Kind::invalidInput, "Cash flows array cannot be empty")},
        {{-100, 110},
         -1,
         failure(Kind::invalidInput, "Discount rate must be between -100% and 1000%")},
        {{-100, 110},
         10,
         failure(Kind::invalidInput, "Discount rate must be between -100% and 1000%")},
        {{-100, 110},
         notANumber,
         failure(Kind::invalidInput, "Discount rate must be between -100% and 1000%")},
        {{-100, inf, 5}, 0.08, failure(Kind::invalidInput, "All cash flows must be finite")},
        {{-100, 5, notANumber}, 0.08, failure(Kind::invalidInput, "All cash flows must be finite")},
        {{1, 1, 1, 1},
         -0.999,
         value(1 + 1 / 0.001 + 1 / std::pow(0.001, 2.0) + 1 / std::pow(0.001, 3.0), 1)},
        {{1, 1, 1, 1, 1},
         -0.999,
         failure(Kind::divisionByZero, "NPV calculation division by zero")},
        {{1e308, 1e308}, -0.9, failure(Kind::numericalOverflow, "NPV calculation overflow")},
    };
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cashFlows.size() << " flows at " << c.discountRate);
        check(async::calculateNPV(c.cashFlows, c.discountRate, &pool).result(), c.expected);
    }
}

TEST(NetPresentValue, UnguardedSumAndItsDerivative)
{
    const std::vector<double> flows{-100, 50, 60, -5};
    for (const double rate : {-0.5, 0.0, 0.1, 2.0}) {
        SCOPED_TRACE(rate);
        const double h = 1e-6;
        // The central difference approximates the slope without the derivative's formula; at rate
        // 0 both come to about -50 − 120 + 15 = -155.
        const double slope = (*FinancialCalculator::calculateNPVSum(flows, rate + h) -
                              *FinancialCalculator::calculateNPVSum(flows, rate - h)) /
                             (2 * h);
        // The bound is mainly relative because the slopes differ widely, from about -920 at rate
        // -0.5 to about -10 at 2.0.
        EXPECT_NEAR(*FinancialCalculator::calculateNPVDerivative(flows, rate), slope,
                    1e-4 * std::abs(slope) + 1e-6);
    }

    // An empty series sums to 0 here, whereas calculateNPV refuses it.
    EXPECT_EQ(*FinancialCalculator::calculateNPVSum({}, 0.08), 0);
    EXPECT_TRUE(
        std::isnan(*FinancialCalculator::calculateNPVSum(std::vector<double>{1, notANumber}, 0.08)))
        << "the unguarded sum does not check the flows";
    // At -1 the factor 1 + rate is 0, so the periods after the first have a zero divisor;
    // calculateNPV stops this rate earlier, with invalidInput from its range check.
    EXPECT_EQ(FinancialCalculator::calculateNPVSum(flows, -1).error(),
              FinancialCalculationError::divisionByZero(
                  QStringLiteral("NPV calculation division by zero")));
    EXPECT_EQ(FinancialCalculator::calculateNPVDerivative(flows, -1).error(),
              FinancialCalculationError::divisionByZero(
                  QStringLiteral("Derivative calculation division by zero")));
    EXPECT_EQ(*FinancialCalculator::calculateNPVDerivative(std::vector<double>{-100}, -1), 0)
        << "period 0 contributes nothing and is not tested";
}
