#pragma once

#include "model/CalculationResult.h"
#include "model/CashFlow.h"
#include "model/Deal.h"
#include "model/FinancialCalculationError.h"
#include "model/SyndicationResult.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <QList>
#include <span>
#include <vector>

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

// The yearly series of the projection, index = year (0 the purchase, the last one with the
// sale): each year's cash flow, and the income collected in it after vacancy (0 in year 0),
// on which the sponsor's asset management fee is charged.
struct ProjectionSeries
{
    std::vector<double> cashFlows;
    std::vector<double> collectedIncome;
};

// How the IRR solver iterates. The defaults are the engine's own: every figure the
// application shows is computed with them.
struct IrrSolverOptions
{
    double startingRate = 0.1; // Newton's first rate, a plain fraction
    double tolerance = 0.0001; // |NPV| below which a rate is the root
    int maxIterations = 1000;  // updates before the iteration gives up
    // Updates after which an NPV no smaller than the one before ends the iteration.
    int noProgressAfter = 10;
};

// The financial engine of the full application: stateless static operations on deals and
// cash-flow series, each computed on the calling thread. Failures are values
// (FinancialCalculationError), never NaN or infinity. Async.h runs them on a thread pool.
class FinancialCalculator
{
public:
    using Result = std::expected<double, FinancialCalculationError>;
    using CashFlowsResult = std::expected<QList<CashFlow>, FinancialCalculationError>;
    using SyndicationOutcome = std::expected<SyndicationResult, FinancialCalculationError>;
    using AmortizationResult = std::expected<QList<AmortizationYear>, FinancialCalculationError>;
    using ProjectionResult = std::expected<ProjectionSeries, FinancialCalculationError>;

    // The first range rule the deal breaks, as invalidInput; rules are checked in a fixed
    // order: the eleven of the deal's own fields, then those of the underwriting assumptions
    // that are set, in the order of dealAssumptions, the three rates' sum after the three rates,
    // then those of the pro forma's inputs that are set (units, exit cap rate, interest-only
    // years, capital plan, refinance).
    static std::expected<void, FinancialCalculationError> validateInputs(const Deal& deal);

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
    static Result calculateNPV(std::span<const double> cashFlows, double discountRate);

    // Σ cᵢ ÷ (1 + rate)^i with only the denominators checked; the IRR solver's objective.
    static Result calculateNPVSum(std::span<const double> cashFlows, double discountRate);

    // d/d(rate) of calculateNPVSum: Σ −i × cᵢ ÷ (1 + rate)^(i + 1), for i ≥ 1.
    static Result calculateNPVDerivative(std::span<const double> cashFlows, double discountRate);

    // Internal rate of return in percent, by Newton's iteration from 10 %. Where Newton gives
    // up (a step out of (−0.99, 10), no progress, a failed sum or a flat derivative), the
    // root closest to 10 % among the NPV's sign changes on (−0.99, 10) is taken instead
    // (bracketedIrr); only when there is none does Newton's failure stand. The series needs
    // two finite flows or more, of both signs.
    static Result calculateIRR(std::span<const double> cashFlows,
                               const IrrSolverOptions& options = {});

    // The rates other than `irr` (percent, a root of the series) at which the series' net
    // present value is 0, in percent, ascending: the roots bracketedIrrs finds on
    // (−99 %, 1000 %), less the one within a grid step (0.1 percentage points) of `irr`. A
    // series whose signs change once or not at all has at most one such rate (Descartes' rule
    // of signs in 1 ÷ (1 + rate)), so for it the grid is not scanned and the list is empty.
    static QList<double> calculateOtherIrrs(std::span<const double> cashFlows, double irr);

    // The modified internal rate of return in percent: (FV⁺ ÷ −PV⁻)^(1 ÷ n) − 1 over the n
    // periods after the first, where FV⁺ = Σ max(cᵢ, 0) × (1 + reinvestmentRate)^(n − i) and
    // PV⁻ = Σ min(cᵢ, 0) ÷ (1 + financeRate)^i; the rates are plain fractions. Nothing when
    // the series has fewer than two flows, no inflow or no outflow, a rate is not above −1,
    // or the result is not a finite number.
    static std::optional<double> calculateMIRR(std::span<const double> cashFlows,
                                               double financeRate, double reinvestmentRate);

    // Composite 0 to 100 score; note capRate before npv.
    static std::int64_t calculateGlimmoxScore(double cashOnCash, double irr, double capRate,
                                              double npv, double debtCoverageRatio);

    // Year 0 (the down payment out) to the hold period, the last year including the sale.
    // Years after the loan term carry no debt service; the balance repaid at the sale is the
    // present value of the payments still due (their plain sum for a loan without interest).
    static CashFlowsResult calculateProjectedCashFlows(const Deal& deal);

    // The numbers of calculateProjectedCashFlows with the income collected in each year, as
    // the syndication waterfall takes them.
    static ProjectionResult calculateProjectionSeries(const Deal& deal);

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
    // denominator is 0, or so near 0 that the quotient is not a finite number. IRR first,
    // then NPV.
    static CalculationResult calculateAllMetrics(const Deal& deal);

    // The deal's syndication waterfall (calculateWaterfall) on the deal's own projection:
    // the deal's validation first, then its structure's; a deal without a structure fails
    // with invalidInput.
    static SyndicationOutcome calculateSyndication(const Deal& deal);
};

} // namespace glimmox
