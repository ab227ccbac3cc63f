#include "model/Syndication.h"

#include "model/NumberHash.h"

#include <QHashFunctions>

namespace glimmox {

namespace {

std::unexpected<FinancialCalculationError> invalid(const char* message)
{
    return std::unexpected(FinancialCalculationError::invalidInput(QString::fromUtf8(message)));
}

} // namespace

Syndication Syndication::standard()
{
    return Syndication{
        .lpEquityShare = 90,
        .acquisitionFeeRate = 0,
        .assetManagementFeeRate = 0,
        .tiers = {SyndicationTier{.hurdle = 8, .lpShare = 90}},
        .residualLpShare = 70,
    };
}

std::size_t qHash(const Syndication& syndication, std::size_t seed) noexcept
{
    for (double value : {syndication.lpEquityShare, syndication.acquisitionFeeRate,
                         syndication.assetManagementFeeRate, syndication.residualLpShare}) {
        seed = hashDouble(value, seed);
    }
    for (const SyndicationTier& tier : syndication.tiers) {
        seed = hashDouble(tier.hurdle, seed);
        seed = hashDouble(tier.lpShare, seed);
    }
    return ::qHash(syndication.tiers.size(), seed);
}

std::expected<void, FinancialCalculationError> validateSyndication(const Syndication& syndication)
{
    // Each rule passes only when its comparisons hold, so a NaN fails it.
    if (!(syndication.lpEquityShare > 0 && syndication.lpEquityShare <= 100)) {
        return invalid("LP equity share must be above 0% and at most 100%");
    }
    if (!(syndication.acquisitionFeeRate >= 0 && syndication.acquisitionFeeRate <= 10)) {
        return invalid("Acquisition fee must be between 0% and 10%");
    }
    if (!(syndication.assetManagementFeeRate >= 0 && syndication.assetManagementFeeRate <= 10)) {
        return invalid("Asset management fee must be between 0% and 10%");
    }
    if (syndication.tiers.size() > Syndication::maximumTierCount) {
        return invalid("A syndication has at most 5 tiers");
    }
    double previousHurdle = -99;
    for (const SyndicationTier& tier : syndication.tiers) {
        if (!(tier.hurdle > previousHurdle && tier.hurdle <= 100)) {
            return invalid("Tier hurdles must ascend between -99% and 100%");
        }
        if (!(tier.lpShare > 0 && tier.lpShare <= 100)) {
            return invalid("Tier LP share must be above 0% and at most 100%");
        }
        previousHurdle = tier.hurdle;
    }
    if (!(syndication.residualLpShare >= 0 && syndication.residualLpShare <= 100)) {
        return invalid("Residual LP share must be between 0% and 100%");
    }
    return {};
}

} // namespace glimmox
