#include "EngineTestSupport.h"
#include "FinancialCalculator.h"
#include "FinancialCalculatorDetail.h"

#include <cmath>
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

// Longer than any projection (51 flows): the solver keeps its powers on the heap.
QList<double> hundredFlowsAtEightPercent()
{
    QList<double> flows{-1000};
    flows.insert(1, 98, 80.0);
    flows.append(1080);
    return flows;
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
        const auto npv = detail::calculateNPVSync(c.cashFlows, *result / 100);
        ASSERT_TRUE(npv.has_value());
        EXPECT_LT(std::abs(*npv), 0.0001) << "the rate solves the series";
    }
}
