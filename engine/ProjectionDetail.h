#pragma once

// The projection's own numbers year by year, for the pro forma: what the cash flow of each
// year is made of, computed by the projection itself (FinancialCalculator.cpp), so the pro
// forma's lines are the very numbers the other figures come from. Internal to the engine.

#include "model/Deal.h"
#include "model/FinancialCalculationError.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

namespace glimmox::detail {

struct ProjectedYear
{
    std::int64_t year;         // 1 to the hold period
    double rentGrowth;         // the year's factor of rent and other income
    double expenseFactor;      // the year's factor of the expenses
    double collectedIncome;    // rent and other income after vacancy
    double netOperatingIncome; // after reserves, less the grown expenses
    double debtService;
    double capitalSpending;
    double refinanceProceeds; // in the refinance year; else 0
    double cashFlow;          // the projection's, the sale included in the last year
};

struct ProjectionDetail
{
    std::vector<ProjectedYear> years;
    double invested; // year 0's outflow, as a positive amount
    double salePrice;
    double sellingCosts; // a positive amount
    double loanPayoff;
    double saleProceeds;
};

// Validates the deal first and fails as the projection does.
std::expected<ProjectionDetail, FinancialCalculationError> projectionDetail(const Deal& deal);

} // namespace glimmox::detail
