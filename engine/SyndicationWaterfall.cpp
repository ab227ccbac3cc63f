#include "engine/SyndicationWaterfall.h"

#include "engine/FinancialCalculator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace glimmox {

namespace {

constexpr double percent = 100;

std::unexpected<FinancialCalculationError> invalid(const char* message)
{
    return std::unexpected(FinancialCalculationError::invalidInput(QString::fromUtf8(message)));
}

bool allFinite(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(),
                       [](double value) { return std::isfinite(value); });
}

// An IRR the solver returns is a root, but one past what a double holds is no figure.
SyndicationResult::Figure finiteIrr(SyndicationResult::Figure irr)
{
    if (irr && !std::isfinite(*irr)) {
        return std::unexpected(FinancialCalculationError::numericalOverflow(
            QStringLiteral("IRR calculation overflow")));
    }
    return irr;
}

// Step 4 for one year: distributes x ≥ 0 through the tiers into year.tiers and returns the
// LPs' part.
double distribute(double x, const QList<SyndicationTier>& tiers, const std::vector<double>& shares,
                  const std::vector<double>& balances, double residualShare, SyndicationYear& year)
{
    double remaining = x;
    double paid = 0;
    for (qsizetype k = 0; k < tiers.size(); ++k) {
        const double share = shares[static_cast<std::size_t>(k)];
        const double owed = std::max(balances[static_cast<std::size_t>(k)] - paid, 0.0);
        const double offered = remaining * share;
        double lp = offered;
        double cash = remaining;
        if (owed < offered) {
            lp = owed;
            // Never more than is left, whatever the last bit of the division.
            cash = std::min(owed / share, remaining);
        }
        year.tiers[k] = {lp, cash - lp};
        remaining = remaining - cash;
        paid = paid + lp;
    }
    const double residualLp = remaining * residualShare;
    year.tiers.last() = {residualLp, remaining - residualLp};
    return paid + residualLp;
}

} // namespace

std::expected<SyndicationResult, FinancialCalculationError>
calculateWaterfall(std::span<const double> cashFlows, std::span<const double> collectedIncome,
                   double purchasePrice, const Syndication& syndication)
{
    if (cashFlows.size() < 2 || collectedIncome.size() != cashFlows.size()) {
        return invalid(
            "The waterfall needs one cash flow and one income per year, at least 2 years");
    }
    if (!allFinite(cashFlows) || !allFinite(collectedIncome) || !std::isfinite(purchasePrice)) {
        return invalid("All cash flows must be finite");
    }
    if (const auto valid = validateSyndication(syndication); !valid) {
        return std::unexpected(valid.error());
    }

    const double lp = syndication.lpEquityShare / percent;
    // The GP's share from the percentages, so that 90 % leaves exactly 0.1, not 1 − 0.9.
    const double gp = (percent - syndication.lpEquityShare) / percent;
    const double residualShare = syndication.residualLpShare / percent;
    const double managementRate = syndication.assetManagementFeeRate / percent;
    const QList<SyndicationTier>& tiers = syndication.tiers;
    std::vector<double> shares;
    std::vector<double> growth;
    for (const SyndicationTier& tier : tiers) {
        shares.push_back(tier.lpShare / percent);
        growth.push_back(1 + tier.hurdle / percent);
    }

    SyndicationResult result;
    result.years.reserve(static_cast<qsizetype>(cashFlows.size()));
    const QList<TierSplit> noSplits(tiers.size() + 1);

    const double acquisitionFee = purchasePrice * syndication.acquisitionFeeRate / percent;
    const double equity = -cashFlows[0] + acquisitionFee;
    SyndicationYear closing{.year = 0, .fees = acquisitionFee, .tiers = noSplits};
    closing.lpContribution = lp * equity;
    closing.gpContribution = gp * equity;
    closing.lpCashFlow = -closing.lpContribution;
    closing.gpCashFlow = -closing.gpContribution + acquisitionFee;
    std::vector<double> balances(static_cast<std::size_t>(tiers.size()), closing.lpContribution);
    result.years.append(std::move(closing));

    for (std::size_t t = 1; t < cashFlows.size(); ++t) {
        SyndicationYear year{.year = static_cast<std::int64_t>(t), .tiers = noSplits};
        year.fees = collectedIncome[t] * managementRate;
        year.distributable = cashFlows[t] - year.fees;
        if (year.distributable < 0) {
            year.lpContribution = lp * -year.distributable;
            year.gpContribution = gp * -year.distributable;
        }
        for (std::size_t k = 0; k < balances.size(); ++k) {
            balances[k] = balances[k] * growth[k] + year.lpContribution;
        }
        if (year.distributable >= 0) {
            year.lpDistribution =
                distribute(year.distributable, tiers, shares, balances, residualShare, year);
            year.gpDistribution = year.distributable - year.lpDistribution;
            for (double& balance : balances) {
                balance = std::max(balance - year.lpDistribution, 0.0);
            }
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
    result.promote = gpDistributions - gp * (lpDistributions + gpDistributions);
    return result;
}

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
    return calculateWaterfall(series->cashFlows, series->collectedIncome, deal.purchasePrice,
                              *deal.syndication);
}

} // namespace glimmox
