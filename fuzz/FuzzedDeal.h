#pragma once

// Deals built from fuzzer bytes, for either program's Deal record (include it first): names of any
// bytes, doubles of any value (NaN, infinities, denormals, huge magnitudes) mixed with ordinary
// amounts, and integers of any size.
#include <cmath>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <QString>
#include <string>

namespace glimmox::fuzz {

// `low` and `high` bound the values a user could type for the field, so that the deeper
// paths of the engine are reached as well as the refusals.
inline double fuzzedDouble(FuzzedDataProvider& data, double low, double high)
{
    switch (data.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return data.ConsumeBool() ? std::numeric_limits<double>::infinity()
                                  : -std::numeric_limits<double>::infinity();
    case 2:
        return data.ConsumeFloatingPoint<double>();
    case 3:
        return data.ConsumeBool() ? -0.0 : 0.0;
    default:
        if (!(low <= high) || !std::isfinite(high - low)) {
            low = 0;
            high = 1e9;
        }
        return data.ConsumeFloatingPointInRange<double>(low, high);
    }
}

inline std::int64_t fuzzedInteger(FuzzedDataProvider& data)
{
    return data.ConsumeIntegralInRange<int>(0, 3) != 0
               ? data.ConsumeIntegralInRange<std::int64_t>(0, 51)
               : data.ConsumeIntegral<std::int64_t>();
}

template <class DealRecord> DealRecord fuzzedDeal(FuzzedDataProvider& data)
{
    const std::string name = data.ConsumeRandomLengthString(256);
    DealRecord deal;
    deal.name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    deal.purchasePrice = fuzzedDouble(data, 0, 1e9);
    deal.downPayment = fuzzedDouble(data, 0, deal.purchasePrice);
    deal.loanAmount = fuzzedDouble(data, 0, deal.purchasePrice);
    deal.interestRate = fuzzedDouble(data, 0, 50);
    deal.loanTerm = fuzzedInteger(data);
    deal.monthlyRent = fuzzedDouble(data, 0, 1e6);
    deal.vacancy = fuzzedDouble(data, 0, 100);
    deal.expenses = fuzzedDouble(data, 0, 1e7);
    deal.appreciation = fuzzedDouble(data, -50, 50);
    deal.holdPeriod = fuzzedInteger(data);
    return deal;
}

} // namespace glimmox::fuzz
