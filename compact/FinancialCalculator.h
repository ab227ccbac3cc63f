#pragma once

#include "compact/Deal.h"
#include "model/CashFlow.h"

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

    // Newton's method on the NPV from 10 %, in percent, when it reaches |NPV| < 0.0001 within
    // 100 steps; otherwise the root closest to 10 % among the NPV's sign changes on
    // (−0.99, 10) (bracketedIrr), or NaN when there is none. 0 for fewer than two flows.
    static double calculateIRR(std::span<const double> cashFlows);

    // Years 0 to holdPeriod: −downPayment at purchase; then rent grown by the appreciation
    // rate, less the fixed loan payment within the loan term and expenses grown 3 % a year;
    // the last year adds the sale price less 6 % costs and the remaining loan balance (the
    // payments still due, discounted at the loan rate when it is above 0).
    static QList<CashFlow> calculateProjectedCashFlows(const Deal& deal);
};

} // namespace glimmox::compact
