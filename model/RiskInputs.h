#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <QString>

namespace glimmox {

// A triangular distribution: values between low and high, most often near mode
// (low ≤ mode ≤ high), in the unit of the input it describes.
struct TriangularRange
{
    double low = 0;
    double mode = 0;
    double high = 0;

    friend bool operator==(const TriangularRange&, const TriangularRange&) = default;
};

// How uncertain a deal's assumptions are, for the Monte Carlo run: each range absent unless
// the user gave it (the run then takes its default around the deal's own value), the number
// of paths and the generator's seed likewise. Rates in percent; capexOverrun in percent of
// each capital plan entry (0 spends the plan as written, 25 a quarter more).
struct RiskInputs
{
    std::optional<TriangularRange> rentGrowth;
    std::optional<TriangularRange> expenseGrowth;
    std::optional<TriangularRange> vacancy;
    std::optional<TriangularRange> appreciation;
    std::optional<TriangularRange> exitCapRate;
    std::optional<TriangularRange> interestRate; // of the refinance
    std::optional<TriangularRange> capexOverrun;
    std::optional<std::int64_t> paths;
    std::optional<std::int64_t> seed;

    static constexpr std::int64_t defaultPaths = 10000;
    static constexpr std::int64_t defaultSeed = 1;
    static constexpr std::int64_t maximumPaths = 1000000;

    friend bool operator==(const RiskInputs&, const RiskInputs&) = default;
};

// The ranges of RiskInputs in their one order (of the deal file's keys, of validation and of
// a path's draws), each with its key, the label a user reads, and the values it may take: a
// range's low, mode and high must lie within minimum…maximum (above minimum when
// aboveMinimum), the valid range of the input it draws.
struct RiskRangeField
{
    const char* key;
    std::optional<TriangularRange> RiskInputs::*field;
    const char* label;
    double minimum;
    double maximum;
    bool aboveMinimum;
};

inline constexpr RiskRangeField riskRangeFields[] = {
    {"rentGrowth", &RiskInputs::rentGrowth, "Rent Growth", -50, 50, false},
    {"expenseGrowth", &RiskInputs::expenseGrowth, "Expense Growth", -50, 50, false},
    {"vacancy", &RiskInputs::vacancy, "Vacancy", 0, 100, false},
    {"appreciation", &RiskInputs::appreciation, "Appreciation", -50, 50, false},
    {"exitCapRate", &RiskInputs::exitCapRate, "Exit Cap Rate", 0, 25, true},
    {"interestRate", &RiskInputs::interestRate, "Refinance Interest Rate", 0, 50, false},
    {"capexOverrun", &RiskInputs::capexOverrun, "Capex Overrun", -100, 200, false},
};

// Whether value lies in the field's valid range.
bool isWithin(const RiskRangeField& field, double value);

// The first rule the inputs break, as a message ("Risk vacancy must have low ≤ mode ≤ high"),
// in the order of riskRangeFields, then the paths (1…maximumPaths) and the seed (≥ 0);
// nothing when they break none. A NaN breaks every rule.
std::optional<QString> riskInputsError(const RiskInputs& risk);

std::size_t qHash(const TriangularRange& range, std::size_t seed = 0) noexcept;
std::size_t qHash(const RiskInputs& risk, std::size_t seed = 0) noexcept;

} // namespace glimmox
