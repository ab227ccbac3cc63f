#pragma once

#include "model/Deal.h"
#include "model/FinancialCalculationError.h"
#include "model/Syndication.h"
#include "model/SyndicationResult.h"

#include <expected>
#include <span>

// The syndication waterfall behind FinancialCalculator::calculateSyndication.
namespace glimmox {

// Splits a deal's yearly cash flows between the investors (LP) and the sponsor (GP), an IRR
// hurdle waterfall, year by year. cashFlows[t] is the deal's cash of year t (0 the purchase,
// the last the sale); collectedIncome[t] the income collected in year t after vacancy
// (year 0's is not used); purchasePrice is P. With lp = lpEquityShare ÷ 100:
//
//  1. Equity Eq = −cf₀ + P × acquisitionFeeRate ÷ 100; the LPs bring lp × Eq, the GP
//     (1 − lp) × Eq, and the GP receives the acquisition fee at t = 0.
//  2. Year t ≥ 1: the asset management fee AMₜ = collectedIncomeₜ × assetManagementFeeRate
//     ÷ 100 goes to the GP first; Xₜ = cfₜ − AMₜ is distributable. Xₜ < 0 is a capital call:
//     the LPs bring lp × (−Xₜ), the GP the rest, nothing is distributed.
//  3. Every tier k keeps Bₖ, what the LPs still need to reach an IRR of its hurdle hₖ:
//     the LPs' year-0 contribution, then at the start of each year Bₖ × (1 + hₖ) + the LPs'
//     contribution of the year.
//  4. Xₜ ≥ 0 flows through the tiers with R the cash not yet distributed and Paid the LPs'
//     take of the tiers before k: the LPs receive Lₖ = min(R × sₖ, max(Bₖ − Paid, 0)) with
//     sₖ = lpShareₖ ÷ 100, the tier's cash is Lₖ ÷ sₖ (all of R when the first term is the
//     smaller), the GP receives the rest of it. Above the last tier the LPs receive
//     R × residualLpShare ÷ 100 and the GP the rest. Then every Bₖ ← max(Bₖ − the LPs'
//     distributions of the year, 0).
//  5. LP cash flow = −contributions + distributions; GP cash flow also + fees. gpIrr is the
//     IRR of the GP cash flows, gpIrrExcludingFees that of −contributions + distributions.
//
// The GP's share is (100 − lpEquityShare) ÷ 100, the same number as 1 − lp without the
// rounding of the subtraction. Shares are turned into fractions before they multiply, so a share of
// 100 % passes an amount on unchanged to the bit. IRRs come from FinancialCalculator::calculateIRR;
// a figure it cannot give keeps its reason. Fails when the series are shorter than two years or
// differ in length, hold a non-finite number, or when the structure is invalid
// (validateSyndication).
std::expected<SyndicationResult, FinancialCalculationError>
calculateWaterfall(std::span<const double> cashFlows, std::span<const double> collectedIncome,
                   double purchasePrice, const Syndication& syndication);

} // namespace glimmox
