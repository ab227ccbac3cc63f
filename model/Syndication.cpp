/*
 * Names the tier kinds, hashes a Syndication and checks it against the limits its numbers must
 * keep. Lookups by kind or name read the header's tierKindNames, while tierNumbers pairs each
 * kind's keys with its fields. validateSyndication goes through equity share, fees, tiers,
 * residual share and investors and returns at the first broken rule. Its later steps lean on
 * earlier ones: the catch-up test needs a valid LP equity share, and SeenNames a bounded investor
 * count.
 */
#include "model/Syndication.h"

#include "model/NumberHash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <QHashFunctions>

namespace glimmox {

namespace {

std::unexpected<FinancialCalculationError> invalid(const char* message)
{
    return std::unexpected(FinancialCalculationError::invalidInput(QString::fromUtf8(message)));
}

// The investors' names seen so far: an open-addressed table of investor indices on the stack,
// twice as many slots as a structure has investors at most, probed by the names' hashes. Far
// cheaper than a hash set of the names, which allocates a node per name.
class SeenNames
{
public:
    // Keeps a reference, so the list must outlive the table and stay unchanged: the slots hold
    // indices into it.
    explicit SeenNames(const QList<Investor>& investors)
        : m_investors(investors)
    {
        m_table.fill(unused);
    }

    // Adds investor i's name; false when an investor before it has the same name.
    bool add(qsizetype i)
    {
        const QString& name = m_investors[i].name;
        // The mask replaces a modulo because tableSize is a power of two: a hash of 1030 lands in
        // slot 6 (1030 − 1024).
        std::size_t slot = ::qHash(name) & (tableSize - 1);
        // Ends because at most 500 names share the 1024 slots, so an unused one is always met.
        // Different names may fall on the same slot, hence the comparison of the names themselves.
        while (m_table[slot] != unused) {
            if (m_investors[m_table[slot]].name == name) {
                return false;
            }
            slot = (slot + 1) & (tableSize - 1);
        }
        // Indices stay below 500, so they fit sixteen bits and never equal the unused mark.
        m_table[slot] = static_cast<std::uint16_t>(i);
        return true;
    }

private:
    static constexpr std::size_t tableSize = 1024;
    static_assert(tableSize >= 2 * Syndication::maximumInvestorCount);
    static constexpr std::uint16_t unused = 0xffff;

    const QList<Investor>& m_investors;
    std::array<std::uint16_t, tableSize> m_table;
};

} // namespace

const char* tierKindName(TierKind kind)
{
    // Dereferenced without a test for the end: a new kind needs its entry in tierKindNames first.
    return std::ranges::find(tierKindNames, kind, &std::pair<TierKind, const char*>::first)->second;
}

std::optional<TierKind> tierKindNamed(std::string_view name)
{
    // The match is exact and case-sensitive: "pref" is found, "Pref" is not.
    const auto* named = std::ranges::find_if(
        tierKindNames, [&](const auto& entry) { return name == entry.second; });
    if (named == std::end(tierKindNames)) {
        return std::nullopt;
    }
    return named->first;
}

std::array<TierNumber, 2> tierNumbers(TierKind kind)
{
    switch (kind) {
    case TierKind::pref:
        return {{{"rate", &SyndicationTier::rate}, {"lpShare", &SyndicationTier::lpShare}}};
    case TierKind::multiple:
        return {{{"multiple", &SyndicationTier::multiple}, {"lpShare", &SyndicationTier::lpShare}}};
    case TierKind::catchUp:
        return {{{"gpShare", &SyndicationTier::gpShare}, {"target", &SyndicationTier::target}}};
    case TierKind::irr:
        // Leaves the switch for the return below it, so that the function returns on every path,
        // while a switch without default lets the compiler point out a kind not handled.
        break;
    }
    return {{{"hurdle", &SyndicationTier::hurdle}, {"lpShare", &SyndicationTier::lpShare}}};
}

bool tierHas(TierKind kind, double SyndicationTier::*number)
{
    // Member pointers are compared, not values: lpShare is found for a pref tier but not for a
    // catchUp one.
    return std::ranges::any_of(tierNumbers(kind),
                               [&](const TierNumber& each) { return each.second == number; });
}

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
        // Equality compares all fields, so leaving some out of the hash is allowed: equal tiers
        // still hash alike, and IRR tiers that differ only in an unread field merely collide.
        if (tier.kind != TierKind::irr) {
            seed = ::qHash(static_cast<int>(tier.kind), seed);
            for (double value : {tier.rate, tier.multiple, tier.gpShare, tier.target}) {
                seed = hashDouble(value, seed);
            }
        }
    }
    seed = ::qHash(syndication.tiers.size(), seed);
    if (syndication.gpCapital != GpCapital::pariPassu) {
        seed = ::qHash(static_cast<int>(syndication.gpCapital), seed);
    }
    for (const Investor& investor : syndication.investors) {
        seed = ::qHash(investor.name, seed);
        seed = hashDouble(investor.commitment, seed);
    }
    return seed;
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
    const double gpShareOfCapital = (100 - syndication.lpEquityShare) / 100;
    // The first hurdle must be above this too. Tiers of other kinds leave it alone, so IRR hurdles
    // of 8 and 8 are refused even with a pref tier between them.
    double previousHurdle = -99;
    for (const SyndicationTier& tier : syndication.tiers) {
        switch (tier.kind) {
        case TierKind::irr:
            if (!(tier.hurdle > previousHurdle && tier.hurdle <= 100)) {
                return invalid("Tier hurdles must ascend between -99% and 100%");
            }
            previousHurdle = tier.hurdle;
            break;
        case TierKind::pref:
            if (!(tier.rate > 0 && tier.rate <= 100)) {
                return invalid("Preferred return rate must be above 0% and at most 100%");
            }
            break;
        case TierKind::multiple:
            if (!(tier.multiple > 1 && tier.multiple <= 10)) {
                return invalid("Equity multiple hurdle must be above 1 and at most 10");
            }
            break;
        case TierKind::catchUp:
            if (!(tier.gpShare > 0 && tier.gpShare <= 100)) {
                return invalid("Catch-up GP share must be above 0% and at most 100%");
            }
            if (!(tier.target > 0 && tier.target < 100)) {
                return invalid("Catch-up target must be above 0% and below 100%");
            }
            // Paid pari passu, each dollar of the tier raises the promote by the GP's share
            // less its pro-rata share, and the profit by the whole dollar: only a GP share
            // above the target plus the pro-rata share ever reaches the target. Carved out,
            // the GP's capital is paid beside each dollar, which raises the profit by
            // 1 ÷ lp and the promote by the GP's share alone.
            if (syndication.gpCapital == GpCapital::pariPassu &&
                !(tier.gpShare / 100 - gpShareOfCapital > tier.target / 100)) {
                return invalid("Catch-up GP share must exceed the target plus the GP's equity "
                               "share, or the catch-up never reaches its target");
            }
            // With LPs at 90 % and a target of 20 %, a GP share of 25 % passes here (0.25 × 0.9 =
            // 0.225), while paid pari passu the same share fails (0.25 − 0.1 = 0.15).
            if (syndication.gpCapital == GpCapital::carvedOut &&
                !(tier.gpShare / 100 * (syndication.lpEquityShare / 100) > tier.target / 100)) {
                return invalid("Catch-up GP share times the LP equity share must exceed the "
                               "target, or the catch-up never reaches its target");
            }
            break;
        }
        // A catch-up's split comes from gpShare, so its lpShare is not checked. Unlike the
        // residual share below, a tier's LP share may not be 0.
        if (tier.kind != TierKind::catchUp && !(tier.lpShare > 0 && tier.lpShare <= 100)) {
            return invalid("Tier LP share must be above 0% and at most 100%");
        }
    }
    if (!(syndication.residualLpShare >= 0 && syndication.residualLpShare <= 100)) {
        return invalid("Residual LP share must be between 0% and 100%");
    }
    if (syndication.investors.size() > Syndication::maximumInvestorCount) {
        return invalid("A syndication has at most 500 investors");
    }
    // Built only after the count check above, which keeps the table at most half full.
    SeenNames names(syndication.investors);
    for (qsizetype i = 0; i < syndication.investors.size(); ++i) {
        const Investor& investor = syndication.investors[i];
        // True for an empty name as well, as all_of holds over no characters.
        if (std::ranges::all_of(investor.name, [](QChar c) { return c.isSpace(); })) {
            return invalid("Investor names must not be empty");
        }
        // Names are compared as written: "Ann" and "Ann " with a trailing space count as
        // different.
        if (!names.add(i)) {
            return invalid("Investor names must be unique");
        }
        if (!(investor.commitment > 0 && std::isfinite(investor.commitment))) {
            return invalid("Investor commitments must be above $0");
        }
    }
    // Each investor's share is its commitment over the sum, which must itself be a number.
    double committed = 0;
    for (const Investor& investor : syndication.investors) {
        committed += investor.commitment;
    }
    // Finite commitments can still overflow when added: two of 1e308 give infinity, and every
    // share would then be 0. Without investors the sum is 0 and passes.
    if (!std::isfinite(committed)) {
        return invalid("Investor commitments must add up to a finite amount");
    }
    return {};
}

} // namespace glimmox
