/*
 * Hashes a set of offer targets by passing one running seed through its fields.
 */
#include "model/OfferTargets.h"

#include <QHashFunctions>

namespace glimmox {

std::size_t qHash(const OfferTargets& targets, std::size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    for (const OfferTargetField& target : offerTargetNumbers) {
        const std::optional<double>& value = targets.*target.field;
        // Hashing the presence too keeps an unset target apart from one set to 0.
        seed = combine(seed, value.has_value());
        if (value) {
            // +0.0 and -0.0 compare equal, so they must hash alike.
            seed = ::qHash(*value == 0.0 ? 0.0 : *value, seed);
        }
    }
    seed = combine(seed, targets.glimmoxScore.has_value());
    if (targets.glimmoxScore) {
        seed = combine(seed, *targets.glimmoxScore);
    }
    // When unset, this target leaves the seed as the fields above made it.
    if (targets.lpIrr) {
        seed = ::qHash(*targets.lpIrr == 0.0 ? 0.0 : *targets.lpIrr, seed);
    }
    return seed;
}

} // namespace glimmox
