#pragma once

#include "CalculationResult.h"
#include "Deal.h"
#include "FinancialCalculationError.h"

#include <cstdint>
#include <expected>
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
