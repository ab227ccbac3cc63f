#pragma once

#include "model/FinancialCalculationError.h"

#include <array>
#include <cstddef>
#include <expected>
#include <optional>
#include <QList>
#include <QString>
#include <string_view>
#include <utility>

namespace glimmox {

// What ends a tier of the waterfall.
enum class TierKind
{
    irr,      // the LPs' IRR reaches `hurdle`
    pref,     // the LPs' simple preferred return at `rate` and their capital are paid
    multiple, // the LPs' distributions reach `multiple` times their contributions
    catchUp,  // the sponsor's promote reaches `target` percent of the profit distributed
};

// One tier of a syndication. The LPs receive lpShare percent of the cash that flows through
// the tier (a catch-up: the GP gpShare percent, the LPs the rest) until the tier's kind says it
// ends. Only the fields of the tier's kind are read; percent, but `multiple` a plain ratio.
struct SyndicationTier
{
    double hurdle = 0;
    double lpShare = 100;
    TierKind kind = TierKind::irr;
    double rate = 0;     // pref: percent a year of the LPs' unreturned capital, not compounded
    double multiple = 0; // multiple: of the LPs' contributions
    double gpShare = 0;  // catch-up: the GP's share of the tier's cash
    double target = 0;   // catch-up: the promote's share of the profit distributed

    friend bool operator==(const SyndicationTier&, const SyndicationTier&) = default;
};

// Who is paid first from each year's cash: the GP's capital alongside the LPs' (every dollar
// runs the tiers), or carved out (the GP's pro-rata share is paid to it off the top, and only
// the LPs' share runs the tiers, so the promote comes out of the LPs' cash).
enum class GpCapital
{
    pariPassu,
    carvedOut,
};

// The names the deal file gives the kinds of tier (a tier without one is an IRR hurdle) and
// the carved-out way of paying the GP's capital; the CSV and glimmox's JSON use them too.
inline constexpr std::pair<TierKind, const char*> tierKindNames[] = {
    {TierKind::irr, "irr"},
    {TierKind::pref, "pref"},
    {TierKind::multiple, "multiple"},
    {TierKind::catchUp, "catchUp"},
};
const char* tierKindName(TierKind kind);
std::optional<TierKind> tierKindNamed(std::string_view name);
inline constexpr char carvedOutName[] = "carvedOut";
inline constexpr char pariPassuName[] = "pariPassu";

// The numbers a tier of the kind has, by their deal-file keys, in writing order: an IRR
// tier's hurdle and LP share as they have always been, a preferred return's rate and a
// multiple's multiple with their LP shares, a catch-up's GP share and target.
using TierNumber = std::pair<const char*, double SyndicationTier::*>;
std::array<TierNumber, 2> tierNumbers(TierKind kind);
// Whether a tier of the kind has the number.
bool tierHas(TierKind kind, double SyndicationTier::*number);

// One investor of the LP side, who brings `commitment` dollars; the LPs' contributions and
// distributions are split among the investors by their commitments.
struct Investor
{
    QString name;
    double commitment = 0;

    friend bool operator==(const Investor&, const Investor&) = default;
};

// How a deal's equity and cash are split between the investors (LPs) and the sponsor (GP):
// the LPs' share of the equity, the sponsor's fees, the tiers in the order they are paid (IRR
// hurdles ascending among them), the LPs' share of what flows above the last tier, how the GP's
// own capital is paid, and the investors the LP side is split among. Figures in percent.
struct Syndication
{
    static constexpr qsizetype maximumTierCount = 5;
    static constexpr qsizetype maximumInvestorCount = 500;

    double lpEquityShare = 90;
    double acquisitionFeeRate = 0;
    double assetManagementFeeRate = 0;
    QList<SyndicationTier> tiers;
    double residualLpShare = 70;
    GpCapital gpCapital = GpCapital::pariPassu;
    QList<Investor> investors; // none: the LPs as one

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
