#pragma once

#include "CalculationResult.h"
#include "CashFlow.h"
#include "Deal.h"
#include "FinancialCalculationError.h"
#include "SyndicationResult.h"

#include <cstdint>
#include <expected>
#include <QFuture>
#include <QList>
#include <QThreadPool>

namespace glimmox {

// One year of the loan's amortization and the owner's equity, as the Equity tab and
// `glimmox amortization` show it. Money in dollars.
struct AmortizationYear
{
    std::int64_t year;    // 1 to the hold period
    double interest;      // paid during the year
    double principal;     // repaid during the year
    double balance;       // still owed at the year's end; 0 once the term is over
    double propertyValue; // afterRepairValue (else purchasePrice) × (1 + appreciation)^year
    double equity;        // propertyValue − balance
};

// The financial engine of the full application: stateless static operations on deals and
// cash-flow series. Failures are values (FinancialCalculationError), never NaN or infinity.
// The background operations run on a QThreadPool (workPool() unless given) and never
// block a pool thread waiting for other queued work, so they are safe on a pool of any size.
// Watch their futures with a QFutureWatcher: Qt 6.4 can run a then() continuation twice when
// it is attached at the moment the future finishes.
class FinancialCalculator
{
public:
    using Result = std::expected<double, FinancialCalculationError>;
    using CashFlowsResult = std::expected<QList<CashFlow>, FinancialCalculationError>;
    using SyndicationOutcome = std::expected<SyndicationResult, FinancialCalculationError>;
    using AmortizationResult = std::expected<QList<AmortizationYear>, FinancialCalculationError>;

    FinancialCalculator() = delete;
    FinancialCalculator(const FinancialCalculator&) = delete;
    FinancialCalculator& operator=(const FinancialCalculator&) = delete;

    // Monthly payment of an amortizing loan: principal × (m × f) ÷ (f − 1) with
    // m = rate ÷ 100 ÷ 12 and f = (1 + m)^(years × 12); principal ÷ (years × 12) at rate 0.
    // rate is in percent per year.
    static Result calculateMonthlyPayment(double principal, double rate, std::int64_t years);

    // annualCashFlow ÷ initialInvestment × 100, in percent.
    static Result calculateCashOnCash(double annualCashFlow, double initialInvestment);

    // Σ cᵢ ÷ (1 + discountRate)^i with every input and term checked; discountRate is a
    // plain fraction (0.08 means 8 %), −1 < discountRate < 10.
    static QFuture<Result> calculateNPV(QList<double> cashFlows, double discountRate,
                                        QThreadPool* pool = nullptr);

    // Internal rate of return in percent, by Newton's iteration from 10 %. Where Newton gives
    // up (a step out of (−0.99, 10), no progress, a failed sum or a flat derivative), the
    // root closest to 10 % among the NPV's sign changes on (−0.99, 10) is taken instead
    // (bracketedIrr); only when there is none does Newton's failure stand.
    static QFuture<Result> calculateIRR(QList<double> cashFlows, QThreadPool* pool = nullptr);

    // Year 0 (the down payment out) to the hold period, the last year including the sale.
    // Years after the loan term carry no debt service; the balance repaid at the sale is the
    // present value of the payments still due (their plain sum for a loan without interest).
    static CashFlowsResult calculateProjectedCashFlows(const Deal& deal);

    // The loan month by month, summed per year of the hold period: each month's interest is
    // the balance × rate ÷ 1 200, the principal the payment less that interest (no more than
    // the balance; the term's last payment clears it); nothing is paid after the term. Validates
    // the deal as the projection does, and fails as it does. Synchronous and cheap (a 50-year loan
    // is 600 steps): the screens may call it on the UI thread.
    static AmortizationResult calculateAmortization(const Deal& deal);

    // Every metric of the Analysis tab and the Glimmox Score. Never fails: every error
    // becomes CalculationResult::error with the error's description, and so does a metric
    // that is not a finite number ("Numerical overflow: " and the metric's name), so every
    // number of a success is finite. The underwriting figures (CalculationResult::
    // underwriting()) come with every success; the absent ones are the ratios whose
    // denominator is 0, or so near 0 that the quotient is not a finite number. IRR and NPV
    // run as two further pool tasks beside the operation's own; the returned future finishes
    // only after all three have, whatever the outcome.
    static QFuture<CalculationResult> calculateAllMetrics(Deal deal, QThreadPool* pool = nullptr);

    // The deal's syndication waterfall (detail::calculateWaterfall) on the deal's own
    // projection, as one pool task: the deal's validation first, then its structure's; a
    // deal without a structure fails with invalidInput.
    static QFuture<SyndicationOutcome> calculateSyndication(Deal deal, QThreadPool* pool = nullptr);
};

} // namespace glimmox
