#include "engine/Powers.h"

#include "engine/FinancialCalculator.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <thread>
#include <vector>

using namespace glimmox;

namespace {

// The library's power of values the compiler cannot see.
double libraryPow(double base, double exponent)
{
    volatile double b = base;
    volatile double e = exponent;
    return std::pow(b, e);
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Bases the engine meets (its starting rate, the default rates) and bases it does not:
// zeros of both signs, a negative base, infinities, a NaN, and thousands of rates 1 + k/10⁴
// enough to make every place of the memory change hands several times.
std::vector<double> bases()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values{
        1.1,       1.08, 1.03, 0.5,  0.0,
        -0.0,      -2.0, inf,  -inf, std::numeric_limits<double>::quiet_NaN(),
        1 + 1e-15, 1e300};
    for (int k = -5000; k <= 5000; k += 3) {
        values.push_back(1 + k / 10000.0);
    }
    return values;
}

void expectPowersOfLibrary(const std::vector<double>& bases, std::size_t length)
{
    std::vector<double> powers(length);
    for (const double base : bases) {
        detail::rememberedPowers(base, powers);
        for (std::size_t k = 0; k < length; ++k) {
            ASSERT_TRUE(sameBits(powers[k], libraryPow(base, static_cast<double>(k))))
                << base << " to the " << k << ": " << powers[k];
        }
        for (const double exponent : {0.0, 1.0, 2.0, 51.0, 360.0, -360.0, 0.5, -1.0}) {
            ASSERT_TRUE(
                sameBits(detail::rememberedPower(base, exponent), libraryPow(base, exponent)))
                << base << " to the " << exponent;
            ASSERT_TRUE(sameBits(detail::power(base, exponent), libraryPow(base, exponent)));
        }
    }
}

} // namespace

// Remembered or not, evicted or not, a power is the library's to the bit: the first sweep
// fills the memory, the second reads it where nothing was evicted, and the lengths beyond what
// is kept per base, shorter than what is kept and longer again, grow and reuse each row.
TEST(Powers, AreTheLibrarysToTheBit)
{
    const std::vector<double> all = bases();
    for (const std::size_t length : {52, 52, 80, 3, 60}) {
        SCOPED_TRACE(length);
        expectPowersOfLibrary(all, length);
        expectPowersOfLibrary({1.1, 1.08}, length);
    }
}

// What a thread remembers from earlier deals never shows in a later result: the same deals
// calculated on a thread that has seen none, and after thousands of others, agree to the bit.
TEST(Powers, ResultsDoNotDependOnWhatWasCalculatedBefore)
{
    std::vector<Deal> deals;
    for (int i = 0; i < 3000; ++i) {
        deals.push_back(Deal{
            .name = QStringLiteral("Deal"),
            .purchasePrice = 200000 + 37.0 * i,
            .downPayment = 40000,
            .loanAmount = 160000,
            .interestRate = (i % 7 == 0) ? 0 : 3 + (i % 41) * 0.125,
            .loanTerm = 1 + i % 50,
            .monthlyRent = 1800 + (i % 13) * 25.0,
            .vacancy = 5,
            .expenses = 5000,
            .appreciation = -5 + (i % 61) * 0.25,
            .holdPeriod = 1 + (i * 7) % 50,
            .rentGrowth = i % 3 == 0 ? std::optional<double>(1 + (i % 17) * 0.5) : std::nullopt,
            .discountRate = i % 5 == 0 ? std::optional<double>(i % 20) : std::nullopt,
        });
    }
    const std::span<const Deal> probes(deals.data(), 40);
    const auto calculate = [](std::span<const Deal> some) {
        std::vector<CalculationResult> results;
        for (const Deal& deal : some) {
            results.push_back(FinancialCalculator::calculateAllMetrics(deal));
        }
        return results;
    };
    std::vector<CalculationResult> cold;
    std::thread([&] { cold = calculate(probes); }).join();
    calculate(deals);
    const std::vector<CalculationResult> warm = calculate(probes);
    ASSERT_EQ(cold.size(), warm.size());
    for (std::size_t i = 0; i < cold.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cold[i].error(), warm[i].error());
        EXPECT_TRUE(sameBits(cold[i].irr(), warm[i].irr()));
        EXPECT_TRUE(sameBits(cold[i].npv(), warm[i].npv()));
        EXPECT_TRUE(sameBits(cold[i].cashOnCash(), warm[i].cashOnCash()));
        EXPECT_EQ(cold[i].underwriting(), warm[i].underwriting());
    }
}
