#pragma once

// The deal's base inputs as one table, dealFields: the engine's validation, the input forms,
// the Details and Compare tabs, the CSV export and import, the report and the sensitivity
// read their keys, labels, units and bounds from it, so each is written once. The underwriting
// assumptions have their own list, dealAssumptions (Deal.h).

#include "model/Deal.h"

#include <cstdint>
#include <QString>

namespace glimmox {

// How a base input of the deal is measured and shown.
enum class DealFieldUnit
{
    money,   // dollars
    percent, // percent, shown with the row's decimals
    years,   // whole years
};

// The values the engine accepts for a base input: from lowest to highest, each end included
// or not. An upper end that is the deal's purchase price stands in `highestIsPrice`.
struct DealFieldRange
{
    double lowest;
    bool lowestIncluded;
    double highest;
    bool highestIncluded;
    bool highestIsPrice = false;
};

// One base input of the deal: its deal-file key, the label every window, export and report
// shows for it (marked for translation in the context "glimmox::DealFields"; translate it
// with dealFieldLabel), its unit, the range the engine's validation accepts and the message
// the validation gives outside it. A field is a double or a whole number: exactly one of
// `number` and `whole` is set.
struct DealField
{
    const char* key;
    const char* label;
    DealFieldUnit unit;
    int decimals; // a percent's shown decimals; 0 for the other units
    DealFieldRange range;
    const char* message;
    double Deal::*number = nullptr;
    std::int64_t Deal::*whole = nullptr;
};

// The base inputs in their one order: of the deal file, the form, the exports and the lists.
inline constexpr DealField dealFields[] = {
    {"purchasePrice",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Purchase Price"),
     DealFieldUnit::money,
     0,
     {0, false, 1'000'000'000, false},
     "Purchase price must be between $1 and $1B",
     &Deal::purchasePrice},
    {"downPayment",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Down Payment"),
     DealFieldUnit::money,
     0,
     {0, true, 0, true, true},
     "Down payment must be between $0 and purchase price",
     &Deal::downPayment},
    {"loanAmount",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Loan Amount"),
     DealFieldUnit::money,
     0,
     {0, true, 0, true, true},
     "Loan amount must be between $0 and purchase price",
     &Deal::loanAmount},
    {"interestRate",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Interest Rate"),
     DealFieldUnit::percent,
     2,
     {0, true, 50, true},
     "Interest rate must be between 0% and 50%",
     &Deal::interestRate},
    {"loanTerm",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Loan Term"),
     DealFieldUnit::years,
     0,
     {1, true, 50, true},
     "Loan term must be between 1 and 50 years",
     nullptr,
     &Deal::loanTerm},
    {"monthlyRent",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Monthly Rent"),
     DealFieldUnit::money,
     0,
     {0, true, 1'000'000, false},
     "Monthly rent must be between $0 and $1M",
     &Deal::monthlyRent},
    {"vacancy",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Vacancy Rate"),
     DealFieldUnit::percent,
     1,
     {0, true, 100, true},
     "Vacancy rate must be between 0% and 100%",
     &Deal::vacancy},
    {"expenses",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Annual Expenses"),
     DealFieldUnit::money,
     0,
     {0, true, 10'000'000, false},
     "Annual expenses must be between $0 and $10M",
     &Deal::expenses},
    {"appreciation",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Appreciation Rate"),
     DealFieldUnit::percent,
     1,
     {-50, true, 50, true},
     "Appreciation rate must be between -50% and 50%",
     &Deal::appreciation},
    {"holdPeriod",
     QT_TRANSLATE_NOOP("glimmox::DealFields", "Hold Period"),
     DealFieldUnit::years,
     0,
     {1, true, 50, true},
     "Hold period must be between 1 and 50 years",
     nullptr,
     &Deal::holdPeriod},
};

// The row of a base input, by its field in Deal.
constexpr const DealField& dealField(double Deal::*number)
{
    for (const DealField& field : dealFields) {
        if (field.number == number) {
            return field;
        }
    }
    throw "not a base input of the deal";
}
constexpr const DealField& dealField(std::int64_t Deal::*whole)
{
    for (const DealField& field : dealFields) {
        if (field.whole == whole) {
            return field;
        }
    }
    throw "not a base input of the deal";
}

// The field's label in the window's language.
QString dealFieldLabel(const DealField& field);
inline QString dealFieldLabel(double Deal::*number)
{
    return dealFieldLabel(dealField(number));
}
inline QString dealFieldLabel(std::int64_t Deal::*whole)
{
    return dealFieldLabel(dealField(whole));
}

// The field's value in the deal; a whole number as a double.
inline double dealFieldValue(const Deal& deal, const DealField& field)
{
    return field.number ? deal.*field.number : static_cast<double>(deal.*field.whole);
}

// Whether the value lies in the field's range for a deal of the given purchase price; a NaN
// never does.
inline bool inDealFieldRange(const DealField& field, double value, double purchasePrice)
{
    const DealFieldRange& range = field.range;
    const double highest = range.highestIsPrice ? purchasePrice : range.highest;
    return (range.lowestIncluded ? value >= range.lowest : value > range.lowest) &&
           (range.highestIncluded ? value <= highest : value < highest);
}

} // namespace glimmox
