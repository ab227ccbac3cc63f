/*
 * Splits a deal's yearly cash flows between the LPs and the GP through the tiers of a syndication
 * structure. Both public entry points validate their input and then hand over to waterfallOf:
 * calculateWaterfall takes ready series, calculateSyndication first projects them from a deal.
 * waterfallOf books the closing as year 0, then for each later year takes the fee, calls the
 * capital in or distributes the cash, and carries the tiers' states and the running totals
 * forward. Years must run in order, because distribute measures what a tier owes against the state
 * the earlier years left. IRRs, multiples and investor accounts are derived last, from the
 * finished years.
 */
#include "engine/SyndicationWaterfall.h"

#include "engine/FinancialCalculator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace glimmox {

namespace {

constexpr double percent = 100;

// Returns the bare std::unexpected, so the same helper serves functions whose expected value types
// differ, such as validateSeries and calculateSyndication.
std::unexpected<FinancialCalculationError> invalid(const char* message)
{
    return std::unexpected(FinancialCalculationError::invalidInput(QString::fromUtf8(message)));
}

// True for an empty span too, so validateSeries checks the sizes first.
bool allFinite(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(),
                       [](double value) { return std::isfinite(value); });
}

// An IRR the solver returns is a root, but one past what a double holds is no figure.
SyndicationResult::Figure finiteIrr(SyndicationResult::Figure irr)
{
    // The first test asks whether there is a value, not whether it is nonzero: an IRR of 0 passes,
    // and a solver error goes through unchanged.
    if (irr && !std::isfinite(*irr)) {
        return std::unexpected(FinancialCalculationError::numericalOverflow(
            QStringLiteral("IRR calculation overflow")));
    }
    return irr;
}

// What a tier still owes the LPs, each kept by calculateWaterfall from year to year.
struct TierState
{
    double balance = 0;    // irr: Bₖ
    double accrued = 0;    // pref: the accrued, unpaid preferred return A
    double unreturned = 0; // pref: the LPs' unreturned capital U
};

// The whole structure's sums so far, which the multiple and catch-up tiers measure against.
struct Totals
{
    double lpContributions = 0; // including the year's
    double gpContributions = 0;
    double lpDistributions = 0; // before the year's
    double gpDistributions = 0;
};

// Step 5 for one year: distributes x ≥ 0 through the tiers into year.tiers and returns the
// LPs' part. carve is what the GP's carved-out capital receives beside each dollar of x (0
// pari passu), gp its pro-rata share.
double distribute(double x, const Syndication& syndication, const std::vector<double>& shares,
                  const std::vector<TierState>& states, const Totals& totals, double gp,
                  double carve, double residualShare, SyndicationYear& year)
{
    const QList<SyndicationTier>& tiers = syndication.tiers;
    double remaining = x;
    // LP and GP dollars of this year's tiers so far. The states and totals hold only earlier
    // years' distributions, so each tier has to add these itself.
    double paid = 0;
    double gpPaid = 0;
    for (qsizetype k = 0; k < tiers.size(); ++k) {
        const SyndicationTier& tier = tiers[k];
        const TierState& state = states[static_cast<std::size_t>(k)];
        if (tier.kind == TierKind::catchUp) {
            // Everything distributed up to this point, this year's higher tiers included. x −
            // remaining is the cash that has already run through them, and its carve went to the
            // GP beside it.
            const double lpSoFar = totals.lpDistributions + paid;
            const double gpSoFar = totals.gpDistributions + gpPaid + carve * (x - remaining);
            // The promote is what the GP holds beyond its pro-rata share of all distributions; the
            // catch-up runs until it equals the target share of the profit.
            const double promote = gpSoFar - gp * (lpSoFar + gpSoFar);
            const double profit =
                (lpSoFar + gpSoFar) - (totals.lpContributions + totals.gpContributions);
            const double gpShare = tier.gpShare / percent;
            const double target = tier.target / percent;
            // A dollar of the tier brings its carve along: it raises the promote by
            // g + carve − π × (1 + carve) and the profit by 1 + carve.
            const double needed =
                (target * profit - promote) / (gpShare + carve - (gp + target) * (1 + carve));
            // With a positive divisor the need is negative once the promote exceeds its target,
            // and the tier then takes nothing. Otherwise it takes what it needs, or all that is
            // left.
            const double cash = std::min(remaining, std::max(needed, 0.0));
            const double gpTake = cash * gpShare;
            year.tiers[k] = {cash - gpTake, gpTake};
            remaining = remaining - cash;
            paid = paid + (cash - gpTake);
            gpPaid = gpPaid + gpTake;
            continue;
        }
        double owes = state.balance;
        if (tier.kind == TierKind::pref) {
            owes = state.accrued + state.unreturned;
        } else if (tier.kind == TierKind::multiple) {
            // The LPs' distributions that still lack to reach the multiple of all they have
            // contributed: 1.5 × 1,000 − 1,200 leaves 300.
            owes = tier.multiple * totals.lpContributions - totals.lpDistributions;
        }
        const double share = shares[static_cast<std::size_t>(k)];
        // A dollar paid to the LPs by a higher tier counts toward this hurdle too, so it comes off
        // before the tier asks for more.
        const double owed = std::max(owes - paid, 0.0);
        const double offered = remaining * share;
        double lp = offered;
        double cash = remaining;
        // The tier is filled only if the LPs' share of the remaining cash exceeds what they are
        // owed. At a share of 0.9 and 900 owed, 1,500 remaining offers 1,350, so the tier takes
        // 1,000 and passes on 500; with 500 remaining it takes everything and the LPs get 450. The
        // division is reached only with a positive share, since owed is never below 0.
        if (owed < offered) {
            lp = owed;
            // Never more than is left, whatever the last bit of the division.
            cash = std::min(owed / share, remaining);
        }
        year.tiers[k] = {lp, cash - lp};
        remaining = remaining - cash;
        paid = paid + lp;
        gpPaid = gpPaid + (cash - lp);
    }
    const double residualLp = remaining * residualShare;
    // The list has one entry more than there are tiers; the last one holds the residual split.
    year.tiers.last() = {residualLp, remaining - residualLp};
    return paid + residualLp;
}

// Step 6: each investor's share of the LPs' sums; its IRR and multiple are the LPs', the figures
// of the same series at another scale.
QList<InvestorResult> investorAccounts(const QList<Investor>& investors,
                                       const SyndicationResult& result, double lpContributions,
                                       double lpDistributions)
{
    // Shares are relative to the sum of the commitments, not to the LPs' equity: commitments of
    // 300 and 100 give 0.75 and 0.25. Without investors the sum stays 0, but the loop that divides
    // by it does not run.
    double committed = 0;
    for (const Investor& investor : investors) {
        committed += investor.commitment;
    }
    InvestorResult::Figure equityMultiple = result.lpEquityMultiple;
    if (!equityMultiple) {
        equityMultiple = std::unexpected(FinancialCalculationError::divisionByZero(
            QStringLiteral("The investor contributes nothing, so has no equity multiple")));
    }
    QList<InvestorResult> accounts;
    accounts.reserve(investors.size());
    for (const Investor& investor : investors) {
        const double share = investor.commitment / committed;
        accounts.append({.name = investor.name,
                         .commitment = investor.commitment,
                         .share = share,
                         .contributions = share * lpContributions,
                         .distributions = share * lpDistributions,
                         .profit = share * result.lpTotalProfit,
                         .irr = result.lpIrr,
                         .equityMultiple = equityMultiple});
    }
    return accounts;
}

// What is wrong with the series the waterfall splits, if anything.
std::expected<void, FinancialCalculationError> validateSeries(std::span<const double> cashFlows,
                                                              std::span<const double> income,
                                                              double purchasePrice)
{
    // Entry 0 is the closing and each further entry one year, so two entries are the least that
    // gives a year to distribute. Income is read at the same index as the cash flow, hence the
    // equal sizes.
    if (cashFlows.size() < 2 || income.size() != cashFlows.size()) {
        return invalid(
            "The waterfall needs one cash flow and one income per year, at least 2 years");
    }
    if (!allFinite(cashFlows) || !allFinite(income) || !std::isfinite(purchasePrice)) {
        return invalid("All cash flows must be finite");
    }
    return {};
}

// calculateWaterfall of series and a structure that have passed validateSeries and
// validateSyndication.
SyndicationResult waterfallOf(std::span<const double> cashFlows,
                              std::span<const double> collectedIncome, double purchasePrice,
                              const Syndication& syndication)
{

    const double lp = syndication.lpEquityShare / percent;
    // The GP's share from the percentages, so that 90 % leaves exactly 0.1, not 1 − 0.9.
    const double gp = (percent - syndication.lpEquityShare) / percent;
    const double residualShare = syndication.residualLpShare / percent;
    const double managementRate = syndication.assetManagementFeeRate / percent;
    // What the carved-out GP capital receives beside each dollar that runs the tiers: π ÷ lp.
    const double carve = syndication.gpCapital == GpCapital::carvedOut ? gp / lp : 0.0;
    const QList<SyndicationTier>& tiers = syndication.tiers;
    std::vector<double> shares;
    std::vector<double> growth;
    std::vector<double> prefRates;
    for (const SyndicationTier& tier : tiers) {
        shares.push_back(tier.lpShare / percent);
        growth.push_back(1 + tier.hurdle / percent);
        prefRates.push_back(tier.rate / percent);
    }

    SyndicationResult result;
    result.years.reserve(static_cast<qsizetype>(cashFlows.size()));
    // Zero splits for the tiers plus the residual. A year without a distribution keeps them;
    // distribute writes into the year's own copy.
    const QList<TierSplit> noSplits(tiers.size() + 1);

    const double acquisitionFee = purchasePrice * syndication.acquisitionFeeRate / percent;
    // The fee is raised as equity on top of the closing's outflow and paid to the GP. A price of
    // 1,000,000 at 1 % and a cash flow of −290,000 give an equity of 300,000; at 90 % the LPs put
    // in 270,000, and the GP's 30,000 less its fee of 10,000 leaves it a cash flow of −20,000.
    const double equity = -cashFlows[0] + acquisitionFee;
    SyndicationYear closing{.year = 0, .fees = acquisitionFee, .tiers = noSplits};
    closing.lpContribution = lp * equity;
    closing.gpContribution = gp * equity;
    closing.lpCashFlow = -closing.lpContribution;
    closing.gpCashFlow = -closing.gpContribution + acquisitionFee;
    std::vector<TierState> states(static_cast<std::size_t>(tiers.size()));
    // Seeded for every tier whatever its kind; distribute reads only the fields that belong to the
    // kind.
    for (TierState& state : states) {
        state.balance = closing.lpContribution;
        state.unreturned = closing.lpContribution;
    }
    Totals totals{.lpContributions = closing.lpContribution,
                  .gpContributions = closing.gpContribution};
    // Moved only after the states and totals have read the closing's contributions.
    result.years.append(std::move(closing));

    for (std::size_t t = 1; t < cashFlows.size(); ++t) {
        SyndicationYear year{.year = static_cast<std::int64_t>(t), .tiers = noSplits};
        year.fees = collectedIncome[t] * managementRate;
        year.distributable = cashFlows[t] - year.fees;
        // A shortfall is called from both sides pro rata, the fee included: a cash flow of 5,000
        // less a fee of 8,000 calls 3,000, at 90 % 2,700 from the LPs and 300 from the GP. Nothing
        // is distributed in such a year.
        if (year.distributable < 0) {
            year.lpContribution = lp * -year.distributable;
            year.gpContribution = gp * -year.distributable;
        }
        totals.lpContributions += year.lpContribution;
        totals.gpContributions += year.gpContribution;
        // States advance before the distribution, so the year's cash is measured against a balance
        // that already includes the year's return.
        for (std::size_t k = 0; k < states.size(); ++k) {
            TierState& state = states[k];
            switch (tiers[static_cast<qsizetype>(k)].kind) {
            case TierKind::irr:
                // Compounds: 1,000 at 8 % grows to 1,080, a distribution of 50 leaves 1,030, and
                // the next year grows that to 1,112.40.
                state.balance = state.balance * growth[k] + year.lpContribution;
                break;
            case TierKind::pref:
                state.unreturned = state.unreturned + year.lpContribution;
                // Accrues on the unreturned capital alone, so unpaid return earns nothing: 1,000
                // at 8 % accrues 80, a distribution of 50 leaves 30, and the next year brings it
                // to 110.
                state.accrued = state.accrued + prefRates[k] * state.unreturned;
                break;
            case TierKind::multiple:
            case TierKind::catchUp:
                break;
            }
        }
        if (year.distributable >= 0) {
            double tiersCash = year.distributable;
            if (syndication.gpCapital == GpCapital::carvedOut) {
                year.gpCarvedOut = gp * year.distributable;
                tiersCash = year.distributable - year.gpCarvedOut;
            }
            year.lpDistribution = distribute(tiersCash, syndication, shares, states, totals, gp,
                                             carve, residualShare, year);
            // Taken as the rest, so it includes the carved-out part and the two sides add up to
            // the distributable cash.
            year.gpDistribution = year.distributable - year.lpDistribution;
            // Each state falls by all the LPs received this year, not just by its own tier's
            // payment. The preferred return is paid off before capital, and the floors at 0 keep
            // an excess from becoming a credit for later years.
            for (TierState& state : states) {
                state.balance = std::max(state.balance - year.lpDistribution, 0.0);
                const double toAccrued = std::min(state.accrued, year.lpDistribution);
                state.accrued = state.accrued - toAccrued;
                state.unreturned =
                    std::max(state.unreturned - (year.lpDistribution - toAccrued), 0.0);
            }
            totals.lpDistributions += year.lpDistribution;
            totals.gpDistributions += year.gpDistribution;
        }
        year.lpCashFlow = -year.lpContribution + year.lpDistribution;
        year.gpCashFlow = (-year.gpContribution + year.fees) + year.gpDistribution;
        result.years.append(std::move(year));
    }

    std::vector<double> lpFlows;
    std::vector<double> gpFlows;
    std::vector<double> gpCapitalFlows;
    double lpContributions = 0;
    double lpDistributions = 0;
    double gpDistributions = 0;
    for (const SyndicationYear& year : result.years) {
        lpFlows.push_back(year.lpCashFlow);
        gpFlows.push_back(year.gpCashFlow);
        // The GP's flows as an investor only: without the acquisition and management fees that
        // gpCashFlow includes.
        gpCapitalFlows.push_back(-year.gpContribution + year.gpDistribution);
        lpContributions += year.lpContribution;
        lpDistributions += year.lpDistribution;
        gpDistributions += year.gpDistribution;
        result.lpTotalProfit += year.lpCashFlow;
        result.gpTotalProfit += year.gpCashFlow;
    }
    result.lpIrr = finiteIrr(FinancialCalculator::calculateIRR(lpFlows));
    result.gpIrr = finiteIrr(FinancialCalculator::calculateIRR(gpFlows));
    result.gpIrrExcludingFees = finiteIrr(FinancialCalculator::calculateIRR(gpCapitalFlows));
    if (lpContributions > 0) {
        result.lpEquityMultiple = lpDistributions / lpContributions;
    } else {
        result.lpEquityMultiple = std::unexpected(FinancialCalculationError::divisionByZero(
            QStringLiteral("The LPs contribute nothing, so they have no equity multiple")));
    }
    // Distributions of 800 to the LPs and 200 to the GP at a gp of 0.1 make a promote of 200 − 100
    // = 100. Fees are not part of it.
    result.promote = gpDistributions - gp * (lpDistributions + gpDistributions);
    // Has to come after the LPs' profit, IRR and multiple are set, because the accounts copy them
    // from the result.
    result.investors =
        investorAccounts(syndication.investors, result, lpContributions, lpDistributions);
    return result;
}

} // namespace

// The series are checked before the structure, so with both at fault the caller gets the error of
// the series.
std::expected<SyndicationResult, FinancialCalculationError>
calculateWaterfall(std::span<const double> cashFlows, std::span<const double> collectedIncome,
                   double purchasePrice, const Syndication& syndication)
{
    if (const auto valid = validateSeries(cashFlows, collectedIncome, purchasePrice); !valid) {
        return std::unexpected(valid.error());
    }
    if (const auto valid = validateSyndication(syndication); !valid) {
        return std::unexpected(valid.error());
    }
    return waterfallOf(cashFlows, collectedIncome, purchasePrice, syndication);
}

// Runs the waterfall on the deal's own projection. The structure is validated before the
// projection, so an unusable one fails without computing the series; the first failure along the
// way is returned as it is.
FinancialCalculator::SyndicationOutcome FinancialCalculator::calculateSyndication(const Deal& deal)
{
    if (const auto valid = validateInputs(deal); !valid) {
        return std::unexpected(valid.error());
    }
    if (!deal.syndication) {
        return invalid("The deal has no syndication structure");
    }
    if (const auto valid = validateSyndication(*deal.syndication); !valid) {
        return std::unexpected(valid.error());
    }
    const auto series = calculateProjectionSeries(deal);
    if (!series) {
        return std::unexpected(series.error());
    }
    // The structure has passed above; only the series are left to check.
    if (const auto valid =
            validateSeries(series->cashFlows, series->collectedIncome, deal.purchasePrice);
        !valid) {
        return std::unexpected(valid.error());
    }
    return waterfallOf(series->cashFlows, series->collectedIncome, deal.purchasePrice,
                       *deal.syndication);
}

} // namespace glimmox
