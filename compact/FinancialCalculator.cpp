/*
 * Computes loan payments, returns and yearly cash-flow projections from plain numbers, keeping no
 * state between calls. The projection takes its payment from calculateMonthlyPayment, builds the
 * purchase and the years of the hold in order, then folds the sale into the last year. Rates on a
 * deal are percentages, while calculateNPV takes a fraction, 0.1 for 10 %.
 */
#include "compact/FinancialCalculator.h"

#include "model/IrrBracketing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace glimmox::compact {

// For 200,000 at 6 % over 30 years, r is 0.005, f about 6.02 and the payment about 1,199. At rate
// 0, 120,000 over 10 years gives 1,000.
double FinancialCalculator::calculateMonthlyPayment(double principal, double rate,
                                                    std::int64_t years)
{
    const double months = 12.0 * static_cast<double>(years);
    if (rate > 0) {
        const double r = rate / 100 / 12;
        const double f = std::pow(1 + r, months);
        return r * f * principal / (f - 1);
    }
    return principal / months;
}

double FinancialCalculator::calculateCashOnCash(double annualCashFlow, double initialInvestment)
{
    return initialInvestment > 0 ? annualCashFlow / initialInvestment * 100 : 0;
}

double FinancialCalculator::calculateNPV(std::span<const double> cashFlows, double discountRate)
{
    double sum = 0;
    for (std::size_t i = 0; i < cashFlows.size(); ++i) {
        sum += cashFlows[i] / std::pow(1 + discountRate, static_cast<double>(i));
    }
    return sum;
}

double FinancialCalculator::calculateIRR(std::span<const double> cashFlows)
{
    if (cashFlows.size() < 2) {
        return 0;
    }
    constexpr int maxSteps = 100;
    constexpr double tolerance = 0.0001;
    double x = 0.1;
    bool converged = false;
    for (int step = 0; step < maxSteps; ++step) {
        double value = 0;
        double slope = 0;
        for (std::size_t i = 0; i < cashFlows.size(); ++i) {
            const double t = static_cast<double>(i);
            value += cashFlows[i] / std::pow(1 + x, t);
            if (i > 0) {
                slope -= t * cashFlows[i] / std::pow(1 + x, t + 1);
            }
        }
        // The tolerance is an amount of money, not a rate. A NaN fails this test, so such a run
        // uses up its steps and goes on to the bracketed search.
        if (std::abs(value) < tolerance) {
            converged = true;
            break;
        }
        // For flows of −100 and 120 the first step has a value of about 9.09 and a slope of about
        // −99.17, which moves x from 0.1 to about 0.192, on its way to 0.2.
        x -= value / slope;
    }
    if (converged) {
        return x * 100;
    }
    if (const std::optional<double> root = bracketedIrr(cashFlows)) {
        return *root * 100;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

QList<CashFlow> FinancialCalculator::calculateProjectedCashFlows(const Deal& deal)
{
    const double r = deal.interestRate / 100 / 12;
    const double n = 12.0 * static_cast<double>(deal.loanTerm);
    const double payment =
        calculateMonthlyPayment(deal.loanAmount, deal.interestRate, deal.loanTerm);
    const double hold = static_cast<double>(deal.holdPeriod);

    QList<CashFlow> flows;
    flows.reserve(static_cast<qsizetype>(std::max<std::int64_t>(deal.holdPeriod, 0) + 1));
    flows.append(CashFlow(0, -deal.downPayment, -deal.downPayment));
    for (std::int64_t k = 0; k < deal.holdPeriod; ++k) {
        const double t = static_cast<double>(k);
        // A loan whose term is over costs nothing more.
        const double debtService = k < deal.loanTerm ? 12 * payment : 0;
        // Rent is monthly, expenses yearly, and growth starts in the second year: rent of 2,000
        // with 5 % vacancy and 3 % appreciation brings in 22,800, then 23,484.
        const double cashFlow = (1 - deal.vacancy / 100) * deal.monthlyRent * 12 *
                                    std::pow(1 + deal.appreciation / 100, t) -
                                debtService - deal.expenses * std::pow(1.03, t);
        flows.append(CashFlow(k + 1, cashFlow, flows.last().cumulativeCashFlow() + cashFlow));
    }

    // A hold period below 1 has no year of sale; the purchase alone is returned.
    if (deal.holdPeriod < 1) {
        return flows;
    }
    const double salePrice = deal.purchasePrice * std::pow(1 + deal.appreciation / 100, hold);
    const double monthsLeft = n - 12 * hold;
    double balance = 0;
    if (r > 0 && monthsLeft > 0) {
        // For 200,000 at 6 % over 30 years, sold after 5, the 300 payments left are worth about
        // 186,100.
        balance = payment * (1 - std::pow(1 + r, -monthsLeft)) / r;
        if (balance <= 0) {
            balance = 0;
        }
    } else if (monthsLeft > 0) {
        // Paid without interest (as the payment treats any rate not above 0): the payments
        // still due are the balance.
        balance = payment * monthsLeft;
    }
    // The sale replaces the last year's entry, so the old flow must leave the running total first.
    // With a total of −40,000, a flow of 5,000 and 60,000 net from the sale, the year becomes
    // 65,000 and the total 20,000.
    const CashFlow last = flows.takeLast();
    const double cashFlow = last.cashFlow() + (salePrice - balance) - 0.06 * salePrice;
    flows.append(
        CashFlow(last.year(), cashFlow, last.cumulativeCashFlow() - last.cashFlow() + cashFlow));
    return flows;
}

} // namespace glimmox::compact
