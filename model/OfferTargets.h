#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glimmox {

// The least a buyer accepts of a deal, for the maximum-offer back-solve: each target is
// absent ("not set") unless the user gave one, and a price qualifies when every target that is
// set holds (the figure is at least the target). Remembered with the deal.
struct OfferTargets
{
    std::optional<double> cashOnCash;        // percent
    std::optional<double> irr;               // percent
    std::optional<double> debtCoverageRatio; // plain ratio
    std::optional<double> monthlyCashFlow;   // dollars, year 1's cash flow ÷ 12
    std::optional<std::int64_t> glimmoxScore;
    std::optional<double> lpIrr; // percent, the investors' IRR of the deal's syndication

    // Whether any target is set.
    bool any() const
    {
        return cashOnCash || irr || debtCoverageRatio || monthlyCashFlow || glimmoxScore || lpIrr;
    }

    // Doubles compare numerically, like the deal's own fields.
    friend bool operator==(const OfferTargets&, const OfferTargets&) = default;
};

// The number targets in their one order (of the deal file's keys and of every list that shows
// them), each with its key; glimmoxScore, a whole number, comes after them.
struct OfferTargetField
{
    const char* key;
    std::optional<double> OfferTargets::*field;
};

inline constexpr OfferTargetField offerTargetNumbers[] = {
    {"cashOnCash", &OfferTargets::cashOnCash},
    {"irr", &OfferTargets::irr},
    {"debtCoverageRatio", &OfferTargets::debtCoverageRatio},
    {"monthlyCashFlow", &OfferTargets::monthlyCashFlow},
};
inline constexpr char offerTargetScoreKey[] = "glimmoxScore";
// The investors' IRR target, written after the score and only when set.
inline constexpr char offerTargetLpIrrKey[] = "lpIrr";

std::size_t qHash(const OfferTargets& targets, std::size_t seed = 0) noexcept;

} // namespace glimmox
