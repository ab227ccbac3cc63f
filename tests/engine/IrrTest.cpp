#include "EngineTestSupport.h"
#include "FinancialCalculator.h"

#include <gtest/gtest.h>
#include <limits>
#include <QThreadPool>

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

IrrCase solves(const char* label, QList<double> flows, double percent, double tolerance)
{
    return {label, std::move(flows), percent, tolerance, Kind::invalidInput, nullptr};
}

IrrCase fails(const char* label, QList<double> flows, Kind kind, const char* message)
{
    return {label, std::move(flows), 0, 0, kind, message};
}

QList<double> longSeriesWithANegativeRate()
{
    QList<double> flows{-100};
    flows.insert(1, 40, 1.0);
    return flows;
}

} // namespace

TEST(Irr, Cases)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const IrrCase cases[] = {
        solves("already within the tolerance at the start", {-100, 110}, 10.0, 0),
        solves("three updates", {-100, 50, 60}, 6.394, 0.0005),
        solves("true rate 0 is not hit exactly", {-100, 100}, -0.000001, 0.0000001),
        solves("a second outflow", {-100, -10, 200}, 36.51, 0.005),
        solves("the worked projection with interest",
               {-60000, 5232.94, 5907.94, 6603.19, 7319.30, 111641.73}, 20.31, 0.005),
        fails("first step leaves the range below", {100, -50}, Kind::convergenceFailure,
              "IRR calculation resulted in unreasonable rate"),
        fails("steps grow past 10", {-1, 100}, Kind::convergenceFailure,
              "IRR calculation resulted in unreasonable rate"),
        fails("a zero is not positive", {-100, 0}, Kind::invalidInput,
              "IRR requires both positive and negative cash flows"),
        fails("all zero", {0, 0, 0}, Kind::invalidInput,
              "IRR requires both positive and negative cash flows"),
        fails("single flow", {-100}, Kind::invalidInput, "IRR requires at least 2 cash flows"),
        fails("no flow", {}, Kind::invalidInput, "IRR requires at least 2 cash flows"),
        fails("an infinity, before the sign test", {-100, inf}, Kind::invalidInput,
              "All cash flows must be finite"),
        fails("oscillates", {15, -53, 48}, Kind::convergenceFailure,
              "IRR calculation is not converging"),
        fails("flat at the start", {5, 1, -0.55}, Kind::divisionByZero,
              "IRR derivative calculation division by zero"),
        fails("a discount factor vanishes on the way", longSeriesWithANegativeRate(),
              Kind::convergenceFailure, "NPV calculation failed during IRR iteration"),
    };
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    for (const IrrCase& c : cases) {
        SCOPED_TRACE(c.label);
        const FinancialCalculator::Result result =
            FinancialCalculator::calculateIRR(c.cashFlows, &pool).result();
        if (c.message) {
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
    }
}
