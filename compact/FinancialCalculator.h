#pragma once

#include "Deal.h"

#include <CashFlow.h>
#include <cstdint>
#include <QList>
#include <span>

namespace glimmox::compact {

// The compact program's calculator: plain formulas, no validation and no errors. A bad
// input gives whatever the formula gives, an infinity or a NaN included; the screens show
// such numbers with a dash.
class FinancialCalculator
{
public:
    FinancialCalculator() = delete;

    // Fully amortizing loan, n = 12 × years months: r·f·P / (f − 1) with r = rate / 1200 and
    // f = (1 + r)^n when rate > 0, else P / n.
    static double calculateMonthlyPayment(double principal, double rate, std::int64_t years);

    // annualCashFlow / initialInvestment × 100, or 0 when nothing was invested.
    static double calculateCashOnCash(double annualCashFlow, double initialInvestment);

    // Σ c[i] / (1 + discountRate)^i, year 0 undiscounted; 0 for no flows.
    static double calculateNPV(std::span<const double> cashFlows, double discountRate);

    // Newton's method on the NPV from 10 %, stopping when |NPV| < 0.0001 or after 100 steps,
    // in percent; 0 for fewer than two flows. There is no guard against a flat NPV curve.
    static double calculateIRR(std::span<const double> cashFlows);

    // Years 0 to holdPeriod: −downPayment at purchase; then rent grown by the appreciation
    // rate, less the fixed loan payment and expenses grown 3 % a year; the last year adds the
    // sale price less 6 % costs and the remaining loan balance.
    static QList<CashFlow> calculateProjectedCashFlows(const Deal& deal);
};

} // namespace glimmox::compact
