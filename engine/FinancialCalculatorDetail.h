#pragma once

#include "CalculationResult.h"
#include "Deal.h"
#include "FinancialCalculationError.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <QList>
#include <span>
#include <vector>

// The synchronous building blocks behind FinancialCalculator, reachable by its tests and
// benchmarks. Not for the screens: they call FinancialCalculator.
namespace glimmox::detail {

using Result = std::expected<double, FinancialCalculationError>;

// The first range rule the deal breaks, as invalidInput; rules are checked in a fixed order:
// the eleven of the deal's own fields, then those of the underwriting assumptions that are
// set, in the order of dealAssumptions, the three rates' sum after the three rates.
std::expected<void, FinancialCalculationError> validateInputs(const Deal& deal);

// Σ cᵢ ÷ (1 + rate)^i with only the denominators checked; the IRR solver's objective.
Result calculateNPVSync(std::span<const double> cashFlows, double discountRate);

// d/d(rate) of calculateNPVSync: Σ −i × cᵢ ÷ (1 + rate)^(i + 1), for i ≥ 1.
Result calculateNPVDerivative(std::span<const double> cashFlows, double discountRate);

// The guarded net present value that calculateNPV runs on the pool.
Result calculateNPVChecked(std::span<const double> cashFlows, double discountRate);

// Newton's iteration from 10 % with its bracketing fallback, as calculateIRR runs it on the
// pool; percent.
Result calculateIRRSync(std::span<const double> cashFlows);

// The rates other than `irr` (percent, a root of the series) at which the series' net present
// value is 0, in percent, ascending: the roots bracketedIrrs finds on (−99 %, 1000 %), less
// the one within a grid step (0.1 percentage points) of `irr`. A series whose signs change
// once or not at all has at most one such rate (Descartes' rule of signs in 1 ÷ (1 + rate)),
// so for it the grid is not scanned and the list is empty.
QList<double> calculateOtherIrrs(std::span<const double> cashFlows, double irr);

// The modified internal rate of return in percent: (FV⁺ ÷ −PV⁻)^(1 ÷ n) − 1 over the n
// periods after the first, where FV⁺ = Σ max(cᵢ, 0) × (1 + reinvestmentRate)^(n − i) and
// PV⁻ = Σ min(cᵢ, 0) ÷ (1 + financeRate)^i; the rates are plain fractions. Nothing when the
// series has fewer than two flows, no inflow or no outflow, a rate is not above −1, or the
// result is not a finite number.
std::optional<double> calculateMIRR(std::span<const double> cashFlows, double financeRate,
                                    double reinvestmentRate);

// The yearly series of the projection, index = year (0 the purchase, the last one with the
// sale): each year's cash flow, and the income collected in it after vacancy (0 in year 0),
// on which the sponsor's asset management fee is charged.
struct ProjectionSeries
{
    std::vector<double> cashFlows;
    std::vector<double> collectedIncome;
};
std::expected<ProjectionSeries, FinancialCalculationError>
calculateProjectionSeries(const Deal& deal);

// The all-metrics calculation on the calling thread, IRR and then NPV: the same result as
// FinancialCalculator::calculateAllMetrics, for callers that spread many deals over the
// pool themselves.
CalculationResult calculateAllMetricsSync(const Deal& deal);

// Composite 0 to 100 score; note capRate before npv.
std::int64_t calculateGlimmoxScore(double cashOnCash, double irr, double capRate, double npv,
                                   double debtCoverageRatio);

} // namespace glimmox::detail
