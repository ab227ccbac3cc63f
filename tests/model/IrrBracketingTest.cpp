#include "model/IrrBracketing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using glimmox::bracketedIrr;

namespace {

double npv(const std::vector<double>& flows, double rate)
{
    double sum = 0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        sum += flows[i] / std::pow(1 + rate, static_cast<double>(i));
    }
    return sum;
}

} // namespace

TEST(IrrBracketing, TakesTheRootClosestToTenPercent)
{
    struct Case
    {
        const char* label;
        std::vector<double> flows;
        std::optional<double> rate; // a plain fraction
    };
    // c0 + c1 / x + c2 / x^2 with x = 1 + r has the roots of c0 x^2 + c1 x + c2.
    const Case cases[] = {
        {"one root", {100, -50}, -0.5},
        {"roots -20 % and 50 %: the lower is nearer", {1, -2.3, 1.2}, -0.2},
        {"roots 0 % and 25 %, one on each side of 10 %", {1, -2.25, 1.25}, 0.0},
        {"roots 30 % and 60 %, both above", {1, -2.9, 2.08}, 0.3},
        {"a root just above the lower end of the range", {1, -0.015}, -0.985},
        {"the only root, 9 900 %, lies beyond the range", {-1, 100}, std::nullopt},
        {"no real root", {15, -53, 48}, std::nullopt},
        {"negative everywhere", {-5, 1, -0.55}, std::nullopt},
        {"a single flow", {-100}, std::nullopt},
        {"no flow", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<double> rate = bracketedIrr(c.flows);
        ASSERT_EQ(rate.has_value(), c.rate.has_value());
        if (!rate) {
            continue;
        }
        EXPECT_NEAR(*rate, *c.rate, 1e-5);
        EXPECT_LT(std::abs(npv(c.flows, *rate)), 0.0001);
    }
}

TEST(IrrBracketing, StopsAtDoublePrecisionWhenTheToleranceIsOutOfReach)
{
    // Flows of 10^15 with the root -2/3, which no double holds: one step of the rate in the
    // last bit moves the NPV by far more than 0.0001, so bisection ends where the bracket
    // can be split no further.
    const std::vector<double> flows{3e15, -1e15};
    const std::optional<double> rate = bracketedIrr(flows);
    ASSERT_TRUE(rate.has_value());
    EXPECT_DOUBLE_EQ(*rate, -2.0 / 3);
}

TEST(IrrBracketing, LongSeriesNearTheLowerEndDoNotOverflow)
{
    // 50 years at a rate near -99 %: the discount factors reach 10^-96, the NPV 10^100.
    std::vector<double> flows{-1};
    flows.insert(flows.end(), 49, 0.0);
    flows.push_back(std::pow(0.02, 50.0)); // the root is (1 + r)^50 = 0.02^50: r = -0.98
    const std::optional<double> rate = bracketedIrr(flows);
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(*rate, -0.98, 1e-7);
}
