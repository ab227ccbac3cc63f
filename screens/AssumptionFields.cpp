/*
 * Ties each optional figure of a deal to a kind, money or rate, and to a placeholder. An entry's
 * methods make the texts from that: the label is found in dealAssumptions through the member
 * pointer both tables hold, the placeholder is translated when asked for, and a value is formatted
 * by its kind.
 */
#include "screens/AssumptionFields.h"

#include "model/Money.h"

#include <QCoreApplication>

namespace glimmox {

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP entries below: the macro only marks a
// text for extraction, and the lookup happens later with this context.
constexpr const char* context = "glimmox::AssumptionFields";

} // namespace

const std::array<AssumptionField, 11> assumptionFields{{
    {&Deal::closingCosts, AssumptionField::Kind::money,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "$0")},
    {&Deal::rehabCost, AssumptionField::Kind::money,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "$0")},
    {&Deal::afterRepairValue, AssumptionField::Kind::money,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "purchase price")},
    {&Deal::otherMonthlyIncome, AssumptionField::Kind::money,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "$0")},
    {&Deal::managementRate, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "0.0%")},
    {&Deal::maintenanceRate, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "0.0%")},
    {&Deal::capitalReserveRate, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "0.0%")},
    {&Deal::rentGrowth, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "same as appreciation")},
    {&Deal::expenseGrowth, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "3.0%")},
    {&Deal::sellingCostRate, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "6.0%")},
    {&Deal::discountRate, AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "8.0%")},
}};

QString AssumptionField::labelText() const
{
    // Matching is by member pointer, so the two tables need not be in the same order here; a field
    // that dealAssumptions lacks gives an empty string.
    for (const DealAssumption& assumption : dealAssumptions) {
        if (assumption.field == field) {
            return QCoreApplication::translate(context, assumption.label);
        }
    }
    return {};
}

QString AssumptionField::placeholderText() const
{
    return QCoreApplication::translate(context, placeholder);
}

QString AssumptionField::valueText(double value) const
{
    return kind == Kind::money ? wholeDollarText(value) : percentText(value, 1);
}

} // namespace glimmox
