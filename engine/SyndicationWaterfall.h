#pragma once

#include "model/Deal.h"
#include "model/FinancialCalculationError.h"
#include "model/Syndication.h"
#include "model/SyndicationResult.h"

#include <expected>
#include <span>

// The syndication waterfall behind FinancialCalculator::calculateSyndication.
namespace glimmox {

// Splits a deal's yearly cash flows between the investors (LP) and the sponsor (GP), a
// waterfall of tiers, year by year. cashFlows[t] is the deal's cash of year t (0 the purchase,
// the last the sale); collectedIncome[t] the income collected in year t after vacancy
// (year 0's is not used); purchasePrice is P. With lp = lpEquityShare ÷ 100 and π = 1 − lp the
// GP's pro-rata share:
//
//  1. Equity Eq = −cf₀ + P × acquisitionFeeRate ÷ 100; the LPs bring lp × Eq, the GP
//     π × Eq, and the GP receives the acquisition fee at t = 0.
//  2. Year t ≥ 1: the asset management fee AMₜ = collectedIncomeₜ × assetManagementFeeRate
//     ÷ 100 goes to the GP first; Xₜ = cfₜ − AMₜ is distributable. Xₜ < 0 is a capital call:
//     the LPs bring lp × (−Xₜ), the GP the rest, nothing is distributed.
//  3. Every tier k keeps what it still owes the LPs, from the LPs' contributions and
//     distributions so far (Cᴸ, Dᴸ: their sums, Cᴸ with the year's contribution, Dᴸ before the
//     year's distributions):
//     - irr: Bₖ, what the LPs still need to reach an IRR of its hurdle hₖ: the LPs' year-0
//       contribution, then at the start of each year Bₖ × (1 + hₖ) + the LPs' contribution of
//       the year; it owes Bₖ.
//     - pref: the unreturned capital Uₖ (the LPs' year-0 contribution) and the accrued
//       preferred return Aₖ (0): at the start of each year Uₖ += the LPs' contribution of the
//       year, which so counts from the year's start, then Aₖ += rate ÷ 100 × Uₖ, never
//       compounded; it owes Aₖ + Uₖ.
//     - multiple: it owes multiple × Cᴸ − Dᴸ.
//  4. With carved-out GP capital and Xₜ ≥ 0, the GP receives π × Xₜ first (gpCarvedOut, in
//     its distributions, in no tier) and only the rest, the LPs' share, runs the tiers, so the
//     promote comes out of the LPs' cash; pari passu all of Xₜ runs them.
//  5. That cash flows through the tiers in order with R the cash not yet distributed, Paid the
//     LPs' take of the tiers before k:
//     - irr, pref, multiple: the LPs receive Lₖ = min(R × sₖ, max(owedₖ − Paid, 0)) with
//       sₖ = lpShareₖ ÷ 100, the tier's cash is Lₖ ÷ sₖ (all of R when the first term is the
//       smaller), the GP receives the rest of it.
//     - catchUp, with g = gpShare ÷ 100, τ = target ÷ 100: the promote so far P₀ = Gₛ −
//       π × (Lₛ + Gₛ) and the profit so far Profit₀ = Lₛ + Gₛ − all contributions (LP and
//       GP) so far, where Lₛ and Gₛ are the LPs' and the GP's distributions up to this tier,
//       this year's included. Carved out, the GP's capital counts as paid beside each dollar
//       of the tiers so far, κ = π ÷ lp of it, so Gₛ holds κ × (the tiers' cash so far); pari
//       passu κ = 0. A dollar of the tier raises the promote by g + κ − π × (1 + κ) and the
//       profit by 1 + κ, so the promote reaches τ of the profit at
//       c* = (τ × Profit₀ − P₀) ÷ (g + κ − (π + τ) × (1 + κ)), a positive divisor
//       (validateSyndication: g − π > τ pari passu, g × lp > τ carved out); the tier takes
//       min(R, max(c*, 0)), the GP g of it, the LPs the rest.
//     Above the last tier the LPs receive R × residualLpShare ÷ 100 and the GP the rest. The
//     GP's distributions are Xₜ less the LPs'. Then, by the LPs' distributions of the year
//     Dₜ: every Bₖ ← max(Bₖ − Dₜ, 0); every Aₖ falls by Dₜ and Uₖ by what is left of it,
//     neither below 0.
//  6. LP cash flow = −contributions + distributions; GP cash flow also + fees. gpIrr is the
//     IRR of the GP cash flows, gpIrrExcludingFees that of −contributions + distributions.
//     Each investor i of the structure receives share = commitmentᵢ ÷ Σ commitments of the
//     LPs' contributions, distributions and profit (and of each year's LP cash flow,
//     SyndicationResult::cashFlowsOf); its flows are so the LPs' at another scale, and its IRR
//     and equity multiple theirs (a series times a positive factor has the same roots and the
//     same ratio). A single investor's share is exactly 1, so its figures are the LPs' to the
//     bit.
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
