#include "model/IrrBracketing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace glimmox {

namespace {

constexpr double lowestRate = -0.99;
constexpr double gridStep = 0.001;
// The grid's points lie strictly inside (−0.99, 10): −0.989, −0.988, …, 9.999.
constexpr int gridPoints = 10989;
constexpr double targetRate = 0.1;
constexpr double tolerance = 0.0001;

struct Evaluation
{
    // The net present value times a positive factor: its sign is the NPV's sign, and it
    // stays finite where the NPV itself would overflow (rates near −0.99, long series).
    double scaled;
    // The net present value itself, possibly infinite.
    double npv;
};

// Horner's scheme in whichever of 1 + r and 1 ÷ (1 + r) is at most 1, so that no power of
// the discount factor grows beyond the flows themselves.
Evaluation evaluate(std::span<const double> cashFlows, double rate)
{
    const double factor = 1 + rate;
    if (factor >= 1) {
        // Σ cᵢ yⁱ with y = 1 ÷ (1 + r): the NPV itself.
        const double y = 1 / factor;
        double value = 0;
        for (std::size_t i = cashFlows.size(); i-- > 0;) {
            value = value * y + cashFlows[i];
        }
        return {value, value};
    }
    // Σ cᵢ (1 + r)^(N − i) = NPV × (1 + r)^N, N the last period.
    double value = 0;
    for (const double cashFlow : cashFlows) {
        value = value * factor + cashFlow;
    }
    const double periods = static_cast<double>(cashFlows.size() - 1);
    return {value, value / std::pow(factor, periods)};
}

double gridRate(int point)
{
    return lowestRate + static_cast<double>(point) * gridStep;
}

// evaluate(cashFlows, gridRate(point)).scaled for the points first … first + lanes − 1, in
// lanes independent chains of the very operations of evaluate, element by element, two to a
// vector: the scan of the grid would otherwise wait on one multiplication and one addition
// per flow and point.
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));
constexpr int pairs = 6;
constexpr int lanes = 2 * pairs;

void scaledOnGrid(std::span<const double> cashFlows, int first, std::array<double, lanes>& scaled)
{
    std::array<Pair, pairs> factors;
    bool allAtLeastOne = true;
    bool allBelowOne = true;
    for (int lane = 0; lane < lanes; ++lane) {
        const double factor = 1 + gridRate(first + lane);
        factors[static_cast<std::size_t>(lane / 2)][lane % 2] = factor;
        allAtLeastOne = allAtLeastOne && factor >= 1;
        allBelowOne = allBelowOne && factor < 1;
    }
    std::array<Pair, pairs> values{};
    if (allAtLeastOne) {
        std::array<Pair, pairs> y;
        for (std::size_t pair = 0; pair < pairs; ++pair) {
            y[pair] = 1 / factors[pair];
        }
        for (std::size_t i = cashFlows.size(); i-- > 0;) {
            const double cashFlow = cashFlows[i];
            for (std::size_t pair = 0; pair < pairs; ++pair) {
                values[pair] = values[pair] * y[pair] + cashFlow;
            }
        }
    } else if (allBelowOne) {
        for (const double cashFlow : cashFlows) {
            for (std::size_t pair = 0; pair < pairs; ++pair) {
                values[pair] = values[pair] * factors[pair] + cashFlow;
            }
        }
    } else {
        for (int lane = 0; lane < lanes; ++lane) {
            values[static_cast<std::size_t>(lane / 2)][lane % 2] =
                evaluate(cashFlows, gridRate(first + lane)).scaled;
        }
    }
    for (int lane = 0; lane < lanes; ++lane) {
        scaled[static_cast<std::size_t>(lane)] =
            values[static_cast<std::size_t>(lane / 2)][lane % 2];
    }
}

struct Bracket
{
    double low;
    double high;
    bool negativeAtLow;
};

double distanceToTarget(const Bracket& bracket)
{
    if (bracket.high < targetRate) {
        return targetRate - bracket.high;
    }
    if (bracket.low > targetRate) {
        return bracket.low - targetRate;
    }
    return 0;
}

double refine(std::span<const double> cashFlows, Bracket bracket)
{
    double low = bracket.low;
    double high = bracket.high;
    for (;;) {
        const double middle = low + (high - low) / 2;
        if (!(middle > low && middle < high)) {
            break;
        }
        const Evaluation value = evaluate(cashFlows, middle);
        if (std::abs(value.npv) < tolerance || value.scaled == 0) {
            return middle;
        }
        if ((value.scaled < 0) == bracket.negativeAtLow) {
            low = middle;
        } else {
            high = middle;
        }
    }
    // The bracket is as narrow as doubles allow: the better of its two ends.
    return std::abs(evaluate(cashFlows, low).npv) <= std::abs(evaluate(cashFlows, high).npv) ? low
                                                                                             : high;
}

// Every sign change of the net present value between two neighbouring grid points, and every
// grid point where it is exactly 0, in ascending order of rate. The brackets do not overlap.
std::vector<Bracket> signChanges(std::span<const double> cashFlows)
{
    std::vector<Bracket> brackets;
    // The grid's rates are formed only where a bracket needs them.
    std::array<double, lanes> scaled;
    scaledOnGrid(cashFlows, 1, scaled);
    double previous = scaled[0];
    if (previous == 0) {
        brackets.push_back({gridRate(1), gridRate(1), false});
    }
    for (int first = 1; first <= gridPoints; first += lanes) {
        if (first > 1) {
            scaledOnGrid(cashFlows, first, scaled);
        }
        const int last = std::min(first + lanes - 1, gridPoints);
        for (int point = std::max(first, 2); point <= last; ++point) {
            const double value = scaled[static_cast<std::size_t>(point - first)];
            if (value == 0) {
                brackets.push_back({gridRate(point), gridRate(point), false});
            } else if ((previous < 0 && value > 0) || (previous > 0 && value < 0)) {
                brackets.push_back({gridRate(point - 1), gridRate(point), previous < 0});
            }
            previous = value;
        }
    }
    return brackets;
}

double rootIn(std::span<const double> cashFlows, const Bracket& bracket)
{
    return bracket.low == bracket.high ? bracket.low : refine(cashFlows, bracket);
}

} // namespace

std::optional<double> bracketedIrr(std::span<const double> cashFlows)
{
    if (cashFlows.size() < 2) {
        return std::nullopt;
    }
    const std::vector<Bracket> brackets = signChanges(cashFlows);
    if (brackets.empty()) {
        return std::nullopt;
    }

    // Brackets do not overlap, so the nearest root lies in the nearest bracket or in one
    // within a grid step of it on the other side of 10 %.
    double nearest = distanceToTarget(brackets.front());
    for (const Bracket& bracket : brackets) {
        nearest = std::min(nearest, distanceToTarget(bracket));
    }
    std::optional<double> best;
    for (const Bracket& bracket : brackets) {
        if (distanceToTarget(bracket) > nearest + gridStep) {
            continue;
        }
        const double root = rootIn(cashFlows, bracket);
        if (!best || std::abs(root - targetRate) < std::abs(*best - targetRate)) {
            best = root;
        }
    }
    return best;
}

std::vector<double> bracketedIrrs(std::span<const double> cashFlows)
{
    std::vector<double> roots;
    if (cashFlows.size() < 2) {
        return roots;
    }
    const std::vector<Bracket> brackets = signChanges(cashFlows);
    roots.reserve(brackets.size());
    for (const Bracket& bracket : brackets) {
        roots.push_back(rootIn(cashFlows, bracket));
    }
    return roots;
}

} // namespace glimmox
