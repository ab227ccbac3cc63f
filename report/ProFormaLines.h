#pragma once

// The pro forma's lines in the order the Pro Forma tab and the investor report show them, each
// with its English title and how to read it from a year, so the two list them once. A deducted
// line is an amount the engine holds as positive and the year's cash flow subtracts; the
// screens show it negative, so each column adds up to its cash flow.

#include "engine/ProForma.h"

#include <optional>
#include <span>

namespace glimmox {

struct ProFormaLine
{
    enum class Kind
    {
        money,
        ratio, // a multiple, shown with two decimals
    };

    const char* title;
    Kind kind;
    bool deducted;
    bool subtotal; // a line a reader looks for first (NOI, the cash flow), set in bold
    std::optional<double> (*value)(const ProFormaYear&);
};

namespace proformalines {

template <double ProFormaYear::*member> std::optional<double> amount(const ProFormaYear& year)
{
    return year.*member;
}

template <std::optional<double> ProFormaYear::*member>
std::optional<double> optionalAmount(const ProFormaYear& year)
{
    return year.*member;
}

} // namespace proformalines

inline constexpr ProFormaLine proFormaLines[] = {
    {"Gross Potential Rent", ProFormaLine::Kind::money, false, false,
     proformalines::amount<&ProFormaYear::grossPotentialRent>},
    {"Other Income", ProFormaLine::Kind::money, false, false,
     proformalines::amount<&ProFormaYear::otherIncome>},
    {"Vacancy Loss", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::vacancyLoss>},
    {"Effective Gross Income", ProFormaLine::Kind::money, false, false,
     proformalines::amount<&ProFormaYear::effectiveGrossIncome>},
    {"Management", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::management>},
    {"Maintenance", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::maintenance>},
    {"Reserves", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::reserves>},
    {"Operating Expenses", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::operatingExpenses>},
    {"Net Operating Income", ProFormaLine::Kind::money, false, true,
     proformalines::amount<&ProFormaYear::netOperatingIncome>},
    {"Debt Service", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::debtService>},
    {"Capital Spending", ProFormaLine::Kind::money, true, false,
     proformalines::amount<&ProFormaYear::capitalSpending>},
    {"Refinance Proceeds", ProFormaLine::Kind::money, false, false,
     proformalines::amount<&ProFormaYear::refinanceProceeds>},
    {"Sale Price", ProFormaLine::Kind::money, false, false,
     proformalines::optionalAmount<&ProFormaYear::salePrice>},
    {"Selling Costs", ProFormaLine::Kind::money, true, false,
     proformalines::optionalAmount<&ProFormaYear::sellingCosts>},
    {"Loan Payoff", ProFormaLine::Kind::money, true, false,
     proformalines::optionalAmount<&ProFormaYear::loanPayoff>},
    {"Sale Proceeds", ProFormaLine::Kind::money, false, false,
     proformalines::optionalAmount<&ProFormaYear::saleProceeds>},
    {"Cash Flow", ProFormaLine::Kind::money, false, true,
     proformalines::amount<&ProFormaYear::cashFlow>},
    {"Debt Coverage", ProFormaLine::Kind::ratio, false, false,
     proformalines::optionalAmount<&ProFormaYear::debtCoverage>},
    {"NOI per Unit", ProFormaLine::Kind::money, false, false,
     proformalines::optionalAmount<&ProFormaYear::noiPerUnit>},
};

// The lines a pro forma of these years shows: every line but "NOI per Unit", which only a deal
// with units has.
inline std::span<const ProFormaLine> shownProFormaLines(const QList<ProFormaYear>& years)
{
    const bool perUnit = !years.isEmpty() && years.constFirst().noiPerUnit.has_value();
    return std::span(proFormaLines).first(std::size(proFormaLines) - (perUnit ? 0 : 1));
}

// A line's value in a year as shown: negative for a deducted amount; none where the year has
// no such figure (the sale before the last year, the coverage of a year without debt service).
inline std::optional<double> shownValue(const ProFormaLine& line, const ProFormaYear& year)
{
    std::optional<double> value = line.value(year);
    if (value && line.deducted && *value != 0) {
        *value = -*value;
    }
    return value;
}

} // namespace glimmox
