#pragma once

#include "model/OfferTargets.h"
#include "model/ProFormaInputs.h"
#include "model/RiskInputs.h"
#include "model/Syndication.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <QDateTime>
#include <QString>
#include <QUuid>

namespace glimmox {

// One property purchase scenario: financing, income, costs and horizon.
// A plain value record; every field accepts any value, ranges are checked by the
// engine's validation and by the input forms. Build one with designated initializers
// (`Deal{.name = u"Oak"_s, .purchasePrice = 250000}`); fields left out keep their
// defaults. Money is in dollars; interestRate, vacancy and appreciation in percent.
struct Deal
{
    QUuid id = QUuid::createUuid();
    QString name;
    double purchasePrice = 0;
    double downPayment = 0;
    double loanAmount = 0;
    double interestRate = 0;
    std::int64_t loanTerm = 30;
    double monthlyRent = 0;
    double vacancy = 5.0;
    double expenses = 0;
    double appreciation = 3.0;
    std::int64_t holdPeriod = 5;
    // Two separate readings of the clock, in UTC.
    QDateTime createdDate = QDateTime::currentDateTimeUtc();
    QDateTime modifiedDate = QDateTime::currentDateTimeUtc();
    // Path of the deal file the deal was read from; absent for deals made in the program.
    std::optional<QString> filePath;
    // How the equity and the cash are split between investors and sponsor; absent for a
    // deal analysed as one investor's.
    std::optional<Syndication> syndication;

    // Underwriting assumptions, each absent ("not set") unless the user gave it; the engine
    // then uses the default named here, so a deal that sets none is analysed exactly as
    // before these fields existed. Money in dollars, rates in percent.
    std::optional<double> closingCosts;       // paid at purchase besides the down payment; 0
    std::optional<double> rehabCost;          // renovation paid at purchase; 0
    std::optional<double> afterRepairValue;   // base of appreciation and sale; purchasePrice
    std::optional<double> otherMonthlyIncome; // parking, laundry, storage; vacancy applies; 0
    std::optional<double> managementRate;     // of the income collected after vacancy; 0
    std::optional<double> maintenanceRate;    // of the income collected after vacancy; 0
    std::optional<double> capitalReserveRate; // of the income collected after vacancy; 0
    std::optional<double> rentGrowth;         // yearly, of rent and other income; appreciation
    std::optional<double> expenseGrowth;      // yearly, of expenses; 3
    std::optional<double> sellingCostRate;    // share of the sale price; 6
    std::optional<double> discountRate;       // the NPV's rate; 8

    // The sponsor's pro forma, each absent unless the user gave it; absent, the deal is
    // analysed exactly as before these fields existed.
    std::optional<std::int64_t> units;             // number of units, for the per-unit figures
    std::optional<double> exitCapRate;             // percent; values the property by next NOI
    std::optional<std::int64_t> interestOnlyYears; // at the start of the loan; 0
    QList<CapexEntry> capex;                       // capital plan; empty when not set
    std::optional<Refinance> refinance;            // a new loan during the hold

    // How uncertain the assumptions are, for the Monte Carlo run; absent unless the user gave
    // it. Not an input of the deterministic calculations.
    std::optional<RiskInputs> risk;

    // What the buyer asks of the deal when looking for the most to offer; no target set
    // unless the user gave some. Not an input of any calculation.
    OfferTargets offerTargets;

    // Field by field in declared order; doubles compare numerically, so 0.0 equals -0.0
    // and a deal holding a NaN is unequal even to itself.
    friend bool operator==(const Deal& a, const Deal& b);
};

// The underwriting assumptions in their one order (of the deal file's keys, of validation
// and of every list that shows them), each with its deal-file key and the label the form, the
// Details tab and the CSV export show for it (marked for translation in the context
// "glimmox::AssumptionFields").
struct DealAssumption
{
    const char* key;
    std::optional<double> Deal::*field;
    const char* label;
};

inline constexpr DealAssumption dealAssumptions[] = {
    {"closingCosts", &Deal::closingCosts,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Closing Costs")},
    {"rehabCost", &Deal::rehabCost, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Rehab Cost")},
    {"afterRepairValue", &Deal::afterRepairValue,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "After-Repair Value")},
    {"otherMonthlyIncome", &Deal::otherMonthlyIncome,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Other Monthly Income")},
    {"managementRate", &Deal::managementRate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Management Rate")},
    {"maintenanceRate", &Deal::maintenanceRate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Maintenance Rate")},
    {"capitalReserveRate", &Deal::capitalReserveRate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Capital Reserve Rate")},
    {"rentGrowth", &Deal::rentGrowth,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Rent Growth")},
    {"expenseGrowth", &Deal::expenseGrowth,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Expense Growth")},
    {"sellingCostRate", &Deal::sellingCostRate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Selling Costs")},
    {"discountRate", &Deal::discountRate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Discount Rate")},
};

// Whether the deal sets any of the underwriting assumptions.
bool setsAnyAssumption(const Deal& deal);

// Whether the deal sets any input of the sponsor's pro forma (units, exit cap rate,
// interest-only years, capital plan, refinance).
bool setsAnyProFormaInput(const Deal& deal);

// Agrees with operator==: 0.0 and -0.0 hash alike.
std::size_t qHash(const Deal& deal, std::size_t seed = 0) noexcept;
// A hash of what the calculations read: every field but the id, the name, the dates, the file
// path and the offer targets. Deals equal in all the rest hash alike (0.0 and -0.0 too), so
// a result kept by this hash serves a duplicate, a renamed deal or an edit undone.
std::size_t qHashCalculationInputs(const Deal& deal, std::size_t seed = 0) noexcept;

} // namespace glimmox

template <> struct std::hash<glimmox::Deal>
{
    std::size_t operator()(const glimmox::Deal& deal) const noexcept
    {
        return glimmox::qHash(deal);
    }
};
