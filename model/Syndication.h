#pragma once

#include "model/FinancialCalculationError.h"

#include <cstddef>
#include <expected>
#include <QList>

namespace glimmox {

// One promote tier of a syndication: the LPs receive lpShare percent of the cash that flows
// through the tier until their IRR reaches hurdle percent.
struct SyndicationTier
{
    double hurdle = 0;
    double lpShare = 100;

    friend bool operator==(const SyndicationTier&, const SyndicationTier&) = default;
};

// How a deal's equity and cash are split between the investors (LPs) and the sponsor (GP):
// the LPs' share of the equity, the sponsor's fees, the promote tiers in ascending order of
// hurdle, and the LPs' share of what flows above the last hurdle. All figures in percent.
struct Syndication
{
    static constexpr qsizetype maximumTierCount = 5;

    double lpEquityShare = 90;
    double acquisitionFeeRate = 0;
    double assetManagementFeeRate = 0;
    QList<SyndicationTier> tiers;
    double residualLpShare = 70;

    // The common structure a new syndication starts from: LPs bring 90 % of the equity,
    // take 90 % of the cash up to an 8 % preferred return and 70 % above it; no fees.
    static Syndication standard();

    // Doubles compare numerically, like the deal's own fields.
    friend bool operator==(const Syndication&, const Syndication&) = default;
};

std::size_t qHash(const Syndication& syndication, std::size_t seed = 0) noexcept;

// The first rule the structure breaks, as invalidInput, in the order of the fields; the
// tiers one after the other, each hurdle before its share. A NaN breaks every rule.
std::expected<void, FinancialCalculationError> validateSyndication(const Syndication& syndication);

} // namespace glimmox
