/*
 * Compares and hashes deals and tells which optional inputs are set. Both hashes run through one
 * template, hashDeal, whose parameter decides whether identity, dates, path and offer targets
 * count. Equality and hashing list the fields by hand, apart from the assumptions, which both take
 * from the dealAssumptions table. A new field therefore has to be added in both places, or two
 * deals that differ only there would compare equal.
 */
#include "model/Deal.h"

#include "model/NumberHash.h"

#include <algorithm>
#include <QHashFunctions>

namespace glimmox {

namespace {

// Which fields a hash of a deal takes: all of them, or only what the calculations read.
enum class DealHashFields
{
    all,
    calculationInputs,
};

// The one walk over the deal's fields for both hashes. Only the identity and bookkeeping
// fields and the offer targets are marked as left out of the inputs, so a field added here
// is an input of the calculations unless it is marked otherwise: a score cached by the
// inputs' hash can then share too little, never too much.
template <DealHashFields fields> std::size_t hashDeal(const Deal& deal, std::size_t seed) noexcept
{
    constexpr bool all = fields == DealHashFields::all;
    QtPrivate::QHashCombine combine;
    if constexpr (all) {
        seed = combine(seed, deal.id);
        seed = combine(seed, deal.name);
    }
    // Doubles go through hashDouble rather than the combiner, because 0.0 and -0.0 compare equal
    // and must hash alike.
    for (double value :
         {deal.purchasePrice, deal.downPayment, deal.loanAmount, deal.interestRate}) {
        seed = hashDouble(value, seed);
    }
    seed = combine(seed, deal.loanTerm);
    for (double value : {deal.monthlyRent, deal.vacancy, deal.expenses, deal.appreciation}) {
        seed = hashDouble(value, seed);
    }
    seed = combine(seed, deal.holdPeriod);
    if constexpr (all) {
        // Equal QDateTimes may stand in different time zones; the milliseconds since the epoch are
        // the same for both, so the hash agrees with operator==.
        seed = combine(seed, deal.createdDate.toMSecsSinceEpoch());
        seed = combine(seed, deal.modifiedDate.toMSecsSinceEpoch());
        seed = combine(seed, deal.filePath.has_value());
        if (deal.filePath) {
            seed = combine(seed, *deal.filePath);
        }
    }
    seed = combine(seed, deal.syndication.has_value());
    if (deal.syndication) {
        seed = qHash(*deal.syndication, seed);
    }
    for (const DealAssumption& assumption : dealAssumptions) {
        const std::optional<double>& value = deal.*assumption.field;
        // The presence flag goes in before the value, so an assumption not set and one set to 0
        // feed the hash differently: false alone, or true and then 0.
        seed = combine(seed, value.has_value());
        if (value) {
            seed = hashDouble(*value, seed);
        }
    }
    seed = combine(seed, deal.units.has_value());
    if (deal.units) {
        seed = combine(seed, *deal.units);
    }
    seed = combine(seed, deal.exitCapRate.has_value());
    if (deal.exitCapRate) {
        seed = hashDouble(*deal.exitCapRate, seed);
    }
    seed = combine(seed, deal.interestOnlyYears.has_value());
    if (deal.interestOnlyYears) {
        seed = combine(seed, *deal.interestOnlyYears);
    }
    // The length goes in first and the entries follow in order, so the same entries in another
    // order are another input.
    seed = combine(seed, deal.capex.size());
    for (const CapexEntry& entry : deal.capex) {
        seed = qHash(entry, seed);
    }
    seed = combine(seed, deal.refinance.has_value());
    if (deal.refinance) {
        seed = qHash(*deal.refinance, seed);
    }
    if (deal.risk) {
        seed = qHash(*deal.risk, seed);
    }
    if constexpr (all) {
        seed = qHash(deal.offerTargets, seed);
    }
    return seed;
}

} // namespace

bool operator==(const Deal& a, const Deal& b)
{
    // The id counts, so a duplicate with a fresh id is unequal to its source even when every
    // figure matches. An absent optional equals only an absent one, not one set to 0.
    return a.id == b.id && a.name == b.name && a.purchasePrice == b.purchasePrice &&
           a.downPayment == b.downPayment && a.loanAmount == b.loanAmount &&
           a.interestRate == b.interestRate && a.loanTerm == b.loanTerm &&
           a.monthlyRent == b.monthlyRent && a.vacancy == b.vacancy && a.expenses == b.expenses &&
           a.appreciation == b.appreciation && a.holdPeriod == b.holdPeriod &&
           a.createdDate == b.createdDate && a.modifiedDate == b.modifiedDate &&
           a.filePath == b.filePath && a.syndication == b.syndication &&
           a.offerTargets == b.offerTargets && a.units == b.units &&
           a.exitCapRate == b.exitCapRate && a.interestOnlyYears == b.interestOnlyYears &&
           a.capex == b.capex && a.refinance == b.refinance && a.risk == b.risk &&
           std::ranges::all_of(dealAssumptions, [&](const DealAssumption& assumption) {
               return a.*assumption.field == b.*assumption.field;
           });
}

bool setsAnyAssumption(const Deal& deal)
{
    return std::ranges::any_of(dealAssumptions, [&](const DealAssumption& assumption) {
        // Presence decides, not the value: closing costs set to 0 count as set.
        return (deal.*assumption.field).has_value();
    });
}

bool setsAnyProFormaInput(const Deal& deal)
{
    // The optionals are tested for presence, so units of 0 count as set, while a capital plan
    // counts only when it has an entry.
    return deal.units || deal.exitCapRate || deal.interestOnlyYears || !deal.capex.isEmpty() ||
           deal.refinance;
}

std::size_t qHash(const Deal& deal, std::size_t seed) noexcept
{
    return hashDeal<DealHashFields::all>(deal, seed);
}

std::size_t qHashCalculationInputs(const Deal& deal, std::size_t seed) noexcept
{
    return hashDeal<DealHashFields::calculationInputs>(deal, seed);
}

} // namespace glimmox
