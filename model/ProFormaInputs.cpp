/*
 * Hashes the capital-spending and refinancing records field by field, each step taking the last
 * result as its seed.
 */
#include "model/ProFormaInputs.h"

#include "model/NumberHash.h"

#include <QHashFunctions>

namespace glimmox {

std::size_t qHash(const CapexEntry& entry, std::size_t seed) noexcept
{
    seed = QtPrivate::QHashCombine{}(seed, entry.year);
    return hashDouble(entry.amount, seed);
}

std::size_t qHash(const Refinance& refinance, std::size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    // Because the steps are chained, swapping the loan term and the interest-only years normally
    // changes the hash.
    seed = combine(seed, refinance.year);
    seed = hashDouble(refinance.loanToValue, seed);
    seed = hashDouble(refinance.interestRate, seed);
    seed = combine(seed, refinance.loanTerm);
    seed = combine(seed, refinance.interestOnlyYears);
    return hashDouble(refinance.costRate, seed);
}

} // namespace glimmox
