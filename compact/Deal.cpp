/*
 * Compares and hashes deals by value over the same thirteen fields, so equal deals land in the
 * same hash bucket. Both functions must change together: a field that is hashed but not compared
 * would give equal deals different hashes.
 */
#include "compact/Deal.h"

#include <QHashFunctions>

namespace glimmox::compact {

namespace {

// +0.0 and -0.0 are equal, so they must hash alike; a NaN equals nothing, so any hash will do.
std::size_t hashDouble(double value, std::size_t seed) noexcept
{
    return ::qHash(value == 0.0 ? 0.0 : value, seed);
}

} // namespace

bool operator==(const Deal& a, const Deal& b)
{
    return a.id == b.id && a.name == b.name && a.purchasePrice == b.purchasePrice &&
           a.downPayment == b.downPayment && a.loanAmount == b.loanAmount &&
           a.interestRate == b.interestRate && a.loanTerm == b.loanTerm &&
           a.monthlyRent == b.monthlyRent && a.vacancy == b.vacancy && a.expenses == b.expenses &&
           a.appreciation == b.appreciation && a.holdPeriod == b.holdPeriod &&
           a.createdDate == b.createdDate;
}

std::size_t qHash(const Deal& deal, std::size_t seed) noexcept
{
    // Each step feeds the seed so far into the next, so the order counts: a price of 100 with a
    // down payment of 20 normally hashes differently from the two swapped.
    QtPrivate::QHashCombine combine;
    seed = combine(seed, deal.id);
    seed = combine(seed, deal.name);
    for (double value :
         {deal.purchasePrice, deal.downPayment, deal.loanAmount, deal.interestRate}) {
        seed = hashDouble(value, seed);
    }
    seed = combine(seed, deal.loanTerm);
    for (double value : {deal.monthlyRent, deal.vacancy, deal.expenses, deal.appreciation}) {
        seed = hashDouble(value, seed);
    }
    seed = combine(seed, deal.holdPeriod);
    seed = combine(seed, deal.createdDate.toMSecsSinceEpoch());
    return seed;
}

} // namespace glimmox::compact
