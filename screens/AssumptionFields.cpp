#include "screens/AssumptionFields.h"

#include "model/Money.h"

#include <QCoreApplication>

namespace glimmox {

namespace {

constexpr const char* context = "glimmox::AssumptionFields";

} // namespace

const std::array<AssumptionField, 11> assumptionFields{{
    {&Deal::closingCosts, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Closing Costs"),
     AssumptionField::Kind::money, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "$0")},
    {&Deal::rehabCost, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Rehab Cost"),
     AssumptionField::Kind::money, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "$0")},
    {&Deal::afterRepairValue, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "After-Repair Value"),
     AssumptionField::Kind::money,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "purchase price")},
    {&Deal::otherMonthlyIncome,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Other Monthly Income"),
     AssumptionField::Kind::money, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "$0")},
    {&Deal::managementRate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Management Rate"),
     AssumptionField::Kind::rate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "0.0%")},
    {&Deal::maintenanceRate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Maintenance Rate"),
     AssumptionField::Kind::rate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "0.0%")},
    {&Deal::capitalReserveRate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Capital Reserve Rate"),
     AssumptionField::Kind::rate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "0.0%")},
    {&Deal::rentGrowth, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Rent Growth"),
     AssumptionField::Kind::rate,
     QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "same as appreciation")},
    {&Deal::expenseGrowth, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Expense Growth"),
     AssumptionField::Kind::rate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "3.0%")},
    {&Deal::sellingCostRate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Selling Costs"),
     AssumptionField::Kind::rate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "6.0%")},
    {&Deal::discountRate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "Discount Rate"),
     AssumptionField::Kind::rate, QT_TRANSLATE_NOOP("glimmox::AssumptionFields", "8.0%")},
}};

QString AssumptionField::labelText() const
{
    return QCoreApplication::translate(context, label);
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
