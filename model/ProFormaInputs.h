#pragma once

#include <cstddef>
#include <cstdint>
#include <QList>

namespace glimmox {

// Capital spent in one year of the hold, out of that year's cash: a renovation budget is a
// list of these. Money in dollars.
struct CapexEntry
{
    std::int64_t year = 1;
    double amount = 0;

    // Doubles compare numerically, like the deal's own fields.
    friend bool operator==(const CapexEntry&, const CapexEntry&) = default;
};

// A new loan taken at the end of `year` on the property's value then: it pays off the old
// loan, its costs are costRate percent of it, and what remains is that year's cash. Rates and
// the loan-to-value in percent; the term and the interest-only years in years.
struct Refinance
{
    std::int64_t year = 1;
    double loanToValue = 75;
    double interestRate = 0;
    std::int64_t loanTerm = 30;
    std::int64_t interestOnlyYears = 0;
    double costRate = 1;

    friend bool operator==(const Refinance&, const Refinance&) = default;
};

std::size_t qHash(const CapexEntry& entry, std::size_t seed = 0) noexcept;
std::size_t qHash(const Refinance& refinance, std::size_t seed = 0) noexcept;

} // namespace glimmox
