#include "engine/FinancialCalculator.h"

#include "engine/Async.h"
#include "engine/Powers.h"
#include "model/WorkPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <span>
#include <utility>
#include <vector>

namespace glimmox {

namespace {

constexpr std::int64_t monthsPerYear = 12;
constexpr double percent = 100;
constexpr double expenseGrowth = 1.03;
constexpr double sellingCostRate = 0.06;
constexpr double metricsDiscountRate = 0.08;

QThreadPool* poolOrDefault(QThreadPool* pool)
{
    return pool ? pool : workPool();
}

std::span<const double> view(const QList<double>& values)
{
    return {values.constData(), static_cast<std::size_t>(values.size())};
}

// The description of an exception escaping the calculation, such as std::bad_alloc.
QString unexpectedErrorMessage(const std::exception_ptr& error)
{
    const QString prefix = QStringLiteral("Unexpected calculation error: ");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return prefix + QString::fromUtf8(exception.what());
    } catch (...) {
        return prefix + QStringLiteral("unknown exception");
    }
}

FinancialCalculationError overflow(const char* message)
{
    return FinancialCalculationError::numericalOverflow(QString::fromLatin1(message));
}

// The deal's underwriting assumptions as the formulas use them. An absent field takes the
// constant of the formulas written before the field existed (not a value computed from its
// default), so a deal that sets none gives the same figures to the last bit.
struct Terms
{
    double income;              // monthly: M, or M + O
    std::optional<double> kept; // 1 − VR, when any of the three rates is set
    double invested;            // D, or (D + C) + Rh
    double appreciation;        // A ÷ 100 + 1
    double rentGrowth;          // A ÷ 100 + 1, or rg ÷ 100 + 1
    double expenseGrowth;       // 1.03, or eg ÷ 100 + 1
    double saleBase;            // P, or W
    double sellingCost;         // −0.06, or s ÷ (−100)
    double discountRate;        // 0.08, or dr ÷ 100
};

Terms termsOf(const Deal& deal)
{
    Terms terms{
        .income = deal.monthlyRent,
        .kept = std::nullopt,
        .invested = deal.downPayment,
        .appreciation = deal.appreciation / percent + 1,
        .rentGrowth = 0,
        .expenseGrowth = expenseGrowth,
        .saleBase = deal.afterRepairValue.value_or(deal.purchasePrice),
        .sellingCost = -sellingCostRate,
        .discountRate = metricsDiscountRate,
    };
    terms.rentGrowth = deal.rentGrowth ? *deal.rentGrowth / percent + 1 : terms.appreciation;
    if (deal.otherMonthlyIncome) {
        terms.income = deal.monthlyRent + *deal.otherMonthlyIncome;
    }
    if (deal.managementRate || deal.maintenanceRate || deal.capitalReserveRate) {
        const double reserved =
            (deal.managementRate.value_or(0) + deal.maintenanceRate.value_or(0)) +
            deal.capitalReserveRate.value_or(0);
        terms.kept = 1 - reserved / percent;
    }
    if (deal.closingCosts) {
        terms.invested = terms.invested + *deal.closingCosts;
    }
    if (deal.rehabCost) {
        terms.invested = terms.invested + *deal.rehabCost;
    }
    if (deal.expenseGrowth) {
        terms.expenseGrowth = *deal.expenseGrowth / percent + 1;
    }
    if (deal.sellingCostRate) {
        terms.sellingCost = *deal.sellingCostRate / (-percent);
    }
    if (deal.discountRate) {
        terms.discountRate = *deal.discountRate / percent;
    }
    return terms;
}

// Income less management, maintenance and reserves.
double afterReserves(double income, const Terms& terms)
{
    return terms.kept ? income * *terms.kept : income;
}

// One year of the projection as numbers: the rows of calculateProjectedCashFlows without
// their ids. A row's id costs a random UUID, which the all-metrics calculation has no use for.
struct YearFigures
{
    double cashFlow;
    double cumulativeCashFlow;
    // The income collected in the year, after vacancy and before reserves; 0 in year 0.
    double collectedIncome;
};

// The purchase and the years of the longest hold period a valid deal has.
constexpr std::size_t maximumYears = 51;

// In place, without an allocation: the all-metrics calculation runs for every deal of a stream.
struct Projection
{
    // Index = year: 0 is the purchase, then every year of the hold period.
    std::array<YearFigures, maximumYears> figures;
    std::size_t yearCount = 0;
    double payment = 0;
    double saleProceeds = 0;
    double loanBalanceAtSale = 0;

    std::span<const YearFigures> years() const { return {figures.data(), yearCount}; }
};

using Projected = std::expected<void, FinancialCalculationError>;

// The projection of a deal that has passed FinancialCalculator::validateInputs, into projection.
Projected projectValidDeal(const Deal& deal, const Terms& terms, Projection& projection)
{
    const auto payment = FinancialCalculator::calculateMonthlyPayment(
        deal.loanAmount, deal.interestRate, deal.loanTerm);
    if (!payment) {
        return std::unexpected(payment.error());
    }
    const double rent = terms.income * (deal.vacancy / (-percent) + 1);
    const double annualRent = rent * monthsPerYear;
    const double debt = *payment * monthsPerYear;

    projection.payment = *payment;
    // Year y's growth factors are the (y − 1)-th powers. Rent that grows with the value (the
    // usual case) has the sale's power of the appreciation one place further.
    const auto holdYears = static_cast<std::size_t>(deal.holdPeriod);
    const bool rentGrowsWithValue = std::bit_cast<std::uint64_t>(terms.rentGrowth) ==
                                    std::bit_cast<std::uint64_t>(terms.appreciation);
    std::array<double, maximumYears> rentGrowths;
    std::array<double, maximumYears> expenseFactors;
    detail::rememberedPowers(
        terms.rentGrowth, std::span(rentGrowths).first(holdYears + (rentGrowsWithValue ? 1 : 0)));
    detail::rememberedPowers(terms.expenseGrowth, std::span(expenseFactors).first(holdYears));
    YearFigures* const years = projection.figures.data();
    years[0] = {-terms.invested, -terms.invested, 0};
    for (std::int64_t year = 1; year <= deal.holdPeriod; ++year) {
        const double rentGrowth = rentGrowths[static_cast<std::size_t>(year - 1)];
        const double expenseFactor = expenseFactors[static_cast<std::size_t>(year - 1)];
        // Once the loan term is over, the loan is repaid and costs nothing more.
        const double debtService = year > deal.loanTerm ? 0 : debt;
        const double collectedIncome = rentGrowth * annualRent;
        const double cashFlow =
            (afterReserves(collectedIncome, terms) - debtService) - expenseFactor * deal.expenses;
        years[year] = {cashFlow, years[year - 1].cumulativeCashFlow + cashFlow, collectedIncome};
    }
    projection.yearCount = static_cast<std::size_t>(deal.holdPeriod) + 1;

    const double salePrice =
        terms.saleBase *
        (rentGrowsWithValue
             ? rentGrowths[holdYears]
             : detail::rememberedPower(terms.appreciation, static_cast<double>(deal.holdPeriod)));
    const double monthlyRate = deal.interestRate / percent / monthsPerYear;
    const double remainingMonths = static_cast<double>(deal.loanTerm * monthsPerYear) -
                                   static_cast<double>(deal.holdPeriod * monthsPerYear);
    double balance = 0;
    if (remainingMonths > 0 && monthlyRate > 0) {
        // What is left of the loan: the payments still due, discounted at the loan rate.
        balance = *payment *
                  ((1 - detail::rememberedPower(1 + monthlyRate, -remainingMonths)) / monthlyRate);
    } else if (remainingMonths > 0) {
        // Without interest the payments still due are the balance itself.
        balance = *payment * remainingMonths;
    }
    balance = std::max(balance, 0.0);
    const double proceeds = (salePrice - balance) + salePrice * terms.sellingCost;
    projection.saleProceeds = proceeds;
    projection.loanBalanceAtSale = balance;

    // The sale year shows its operating cash and the net proceeds in one figure.
    YearFigures& sale = years[deal.holdPeriod];
    const double cashFlow = sale.cashFlow + proceeds;
    sale = {cashFlow, (sale.cumulativeCashFlow - sale.cashFlow) + cashFlow, sale.collectedIncome};
    return {};
}

Projected projectedFigures(const Deal& deal, const Terms& terms, Projection& projection)
{
    if (const auto valid = FinancialCalculator::validateInputs(deal); !valid) {
        return std::unexpected(valid.error());
    }
    return projectValidDeal(deal, terms, projection);
}

// The first-year metrics and the underwriting figures, computed while IRR and NPV run.
struct OperatingMetrics
{
    double cashOnCash;
    double capRate;
    double debtCoverageRatio;
    UnderwritingMetrics underwriting;
};

// numerator ÷ denominator × scale, or absent when the denominator is 0. A denominator so near 0
// that the quotient is beyond every double (a rent of 1e-310) is 0 at this precision: the
// figure is absent too, so such a deal still gets the five metrics it got before these
// figures existed instead of an overflow error.
std::optional<double> ratio(double numerator, double denominator, double scale = 1)
{
    if (denominator == 0) {
        return std::nullopt;
    }
    const double value = numerator / denominator * scale;
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::expected<OperatingMetrics, FinancialCalculationError>
operatingMetrics(const Deal& deal, const Terms& terms, const Projection& projection)
{
    const double debt = projection.payment * monthsPerYear;
    // The rent term is formed in a different order here than in the income below; the
    // last bits of the two may differ, and each keeps its own order.
    const double annualCashFlow =
        (afterReserves(terms.income * (deal.vacancy / (-percent) + 1) * monthsPerYear, terms) -
         debt) -
        deal.expenses;
    const auto cashOnCash =
        FinancialCalculator::calculateCashOnCash(annualCashFlow, terms.invested);
    if (!cashOnCash) {
        return std::unexpected(cashOnCash.error());
    }
    const double yearlyIncome = terms.income * monthsPerYear;
    const double netOperatingIncome =
        afterReserves(yearlyIncome * (deal.vacancy / (-percent) + 1), terms) - deal.expenses;
    const double capRate =
        deal.purchasePrice > 0 ? netOperatingIncome / deal.purchasePrice * percent : 0;
    const double debtCoverageRatio = debt > 0 ? netOperatingIncome / debt : 0;
    if (!std::isfinite(capRate)) {
        return std::unexpected(overflow("Cap rate calculation overflow"));
    }
    if (!std::isfinite(debtCoverageRatio)) {
        // A loan of a few hundred times the smallest double has a debt service of almost 0.
        return std::unexpected(overflow("Debt coverage ratio calculation overflow"));
    }

    double operatingYears = 0;
    const std::span<const YearFigures> years = projection.years();
    for (std::size_t year = 1; year < years.size(); ++year) {
        operatingYears = operatingYears + years[year].cashFlow;
    }
    std::array<double, maximumYears> flows;
    for (std::size_t year = 0; year < years.size(); ++year) {
        flows[year] = years[year].cashFlow;
    }
    const UnderwritingMetrics underwriting{
        .totalCashInvested = terms.invested,
        .netOperatingIncome = netOperatingIncome,
        .monthlyCashFlow = annualCashFlow / monthsPerYear,
        .grossRentMultiplier = ratio(deal.purchasePrice, yearlyIncome),
        .breakEvenOccupancy =
            ratio(deal.expenses + debt, yearlyIncome * terms.kept.value_or(1), percent),
        .equityMultiple = ratio(operatingYears, terms.invested),
        .totalProfit = years.back().cumulativeCashFlow,
        .saleProceeds = projection.saleProceeds,
        .loanBalanceAtSale = projection.loanBalanceAtSale,
        .mirr = FinancialCalculator::calculateMIRR(std::span(flows).first(years.size()),
                                                   deal.interestRate / percent, terms.discountRate),
    };
    const std::pair<const std::optional<double>*, const char*> figures[] = {
        {&underwriting.totalCashInvested, "Total cash invested calculation overflow"},
        {&underwriting.netOperatingIncome, "Net operating income calculation overflow"},
        {&underwriting.monthlyCashFlow, "Monthly cash flow calculation overflow"},
        {&underwriting.totalProfit, "Total profit calculation overflow"},
        {&underwriting.saleProceeds, "Sale proceeds calculation overflow"},
        {&underwriting.loanBalanceAtSale, "Loan balance calculation overflow"},
    };
    for (const auto& [figure, message] : figures) {
        if (*figure && !std::isfinite(**figure)) {
            return std::unexpected(overflow(message));
        }
    }
    return OperatingMetrics{*cashOnCash, capRate, debtCoverageRatio, underwriting};
}

// IRR's and NPV's results as the all-metrics calculation accepts them: a value that is not a
// finite number is an overflow error naming the metric.
FinancialCalculator::Result finiteMetric(FinancialCalculator::Result result, const char* message)
{
    if (result && !std::isfinite(*result)) {
        return std::unexpected(overflow(message));
    }
    return result;
}

constexpr const char* irrOverflow = "IRR calculation overflow";
constexpr const char* npvOverflow = "NPV calculation overflow";

using Promise = std::shared_ptr<QPromise<CalculationResult>>;

void deliver(const Promise& promise, CalculationResult result)
{
    promise->addResult(std::move(result));
    promise->finish();
}

// What the three strands of one calculation (its own task, IRR and NPV) leave for whichever
// of them finishes last. Each strand writes only its own part; the acquire-release counter
// orders those writes before the last strand reads them. No QFuture continuation is used:
// Qt 6.4 can run a continuation twice when it is attached while its future finishes.
struct AllMetricsJoin
{
    explicit AllMetricsJoin(Promise result)
        : promise(std::move(result))
    {
    }

    Promise promise;
    std::expected<OperatingMetrics, QString> operating = std::unexpected(QString());
    // IRR's and NPV's values, or the descriptions of their errors.
    std::array<std::optional<std::expected<double, QString>>, 2> children;
    // Written by the IRR's strand beside its value.
    QList<double> otherIrrs;
    std::atomic<int> remaining = 3;
};

// The first error in precedence order: the operating metrics', then the IRR's, then the NPV's.
std::optional<QString> firstError(const AllMetricsJoin& join)
{
    if (!join.operating) {
        return join.operating.error();
    }
    for (const auto& child : join.children) {
        if (!child) {
            return QStringLiteral("Unexpected calculation error: the calculation did not start");
        }
        if (!*child) {
            return child->error();
        }
    }
    return std::nullopt;
}

void finishAllMetrics(const AllMetricsJoin& join)
{
    try {
        if (const auto error = firstError(join)) {
            deliver(join.promise, CalculationResult::error(*error));
            return;
        }
        const OperatingMetrics& operating = *join.operating;
        const double irr = **join.children[0];
        const double npv = **join.children[1];
        const std::int64_t score = FinancialCalculator::calculateGlimmoxScore(
            operating.cashOnCash, irr, operating.capRate, npv, operating.debtCoverageRatio);
        deliver(join.promise,
                CalculationResult::success(operating.cashOnCash, irr, npv, operating.capRate,
                                           operating.debtCoverageRatio, score,
                                           operating.underwriting, join.otherIrrs));
    } catch (...) {
        deliver(join.promise,
                CalculationResult::error(unexpectedErrorMessage(std::current_exception())));
    }
}

// Marks `strands` strands as done; the last one of all delivers the result.
void arrive(const std::shared_ptr<AllMetricsJoin>& join, int strands = 1)
{
    if (join->remaining.fetch_sub(strands, std::memory_order_acq_rel) == strands) {
        finishAllMetrics(*join);
    }
}

template <typename Work> std::expected<double, QString> childOutcome(Work work)
{
    try {
        const FinancialCalculator::Result result = work();
        if (!result) {
            return std::unexpected(result.error().errorDescription());
        }
        return *result;
    } catch (...) {
        return std::unexpected(unexpectedErrorMessage(std::current_exception()));
    }
}

// The operation's own task: validation and projection, then IRR and NPV started on the pool,
// then the operating metrics. It never waits for IRR or NPV: the result is assembled by
// whichever of the three strands finishes last.
void runAllMetrics(const Deal& deal, QThreadPool* pool, const Promise& promise)
{
    std::shared_ptr<AllMetricsJoin> join;
    int started = 0;
    try {
        if (const auto valid = FinancialCalculator::validateInputs(deal); !valid) {
            deliver(promise, CalculationResult::error(valid.error().errorDescription()));
            return;
        }
        const Terms terms = termsOf(deal);
        Projection projection;
        if (const auto done = projectValidDeal(deal, terms, projection); !done) {
            deliver(promise, CalculationResult::error(done.error().errorDescription()));
            return;
        }
        QList<double> cashFlows;
        cashFlows.reserve(static_cast<qsizetype>(projection.yearCount));
        for (const YearFigures& year : projection.years()) {
            cashFlows.append(year.cashFlow);
        }
        join = std::make_shared<AllMetricsJoin>(promise);
        pool->start([join, cashFlows] {
            join->children[0] = childOutcome([&] {
                const FinancialCalculator::Result irr =
                    finiteMetric(FinancialCalculator::calculateIRR(view(cashFlows)), irrOverflow);
                if (irr) {
                    join->otherIrrs =
                        FinancialCalculator::calculateOtherIrrs(view(cashFlows), *irr);
                }
                return irr;
            });
            arrive(join);
        });
        ++started;
        pool->start([join, cashFlows, rate = terms.discountRate] {
            join->children[1] = childOutcome([&] {
                return finiteMetric(FinancialCalculator::calculateNPV(view(cashFlows), rate),
                                    npvOverflow);
            });
            arrive(join);
        });
        ++started;
        if (auto metrics = operatingMetrics(deal, terms, projection)) {
            join->operating = *metrics;
        } else {
            join->operating = std::unexpected(metrics.error().errorDescription());
        }
    } catch (...) {
        const QString message = unexpectedErrorMessage(std::current_exception());
        if (!join) {
            deliver(promise, CalculationResult::error(message));
            return;
        }
        join->operating = std::unexpected(message);
    }
    if (!join) {
        return;
    }
    // This task's own strand, and those of the children that never started.
    arrive(join, 1 + (2 - started));
}

} // namespace

FinancialCalculator::ProjectionResult
FinancialCalculator::calculateProjectionSeries(const Deal& deal)
{
    Projection projection;
    if (const auto done = projectedFigures(deal, termsOf(deal), projection); !done) {
        return std::unexpected(done.error());
    }
    const std::span<const YearFigures> figures = projection.years();
    ProjectionSeries series;
    series.cashFlows.reserve(static_cast<std::size_t>(figures.size()));
    series.collectedIncome.reserve(static_cast<std::size_t>(figures.size()));
    for (const YearFigures& year : figures) {
        series.cashFlows.push_back(year.cashFlow);
        series.collectedIncome.push_back(year.collectedIncome);
    }
    return series;
}

CalculationResult FinancialCalculator::calculateAllMetrics(const Deal& deal)
{
    try {
        if (const auto valid = validateInputs(deal); !valid) {
            return CalculationResult::error(valid.error().errorDescription());
        }
        const Terms terms = termsOf(deal);
        Projection projection;
        if (const auto done = projectValidDeal(deal, terms, projection); !done) {
            return CalculationResult::error(done.error().errorDescription());
        }
        std::array<double, maximumYears> flows;
        for (std::size_t year = 0; year < projection.yearCount; ++year) {
            flows[year] = projection.figures[year].cashFlow;
        }
        const std::span<const double> cashFlows(flows.data(), projection.yearCount);
        const auto operating = operatingMetrics(deal, terms, projection);
        if (!operating) {
            return CalculationResult::error(operating.error().errorDescription());
        }
        const Result irr = finiteMetric(calculateIRR(cashFlows), irrOverflow);
        if (!irr) {
            return CalculationResult::error(irr.error().errorDescription());
        }
        const Result npv = finiteMetric(calculateNPV(cashFlows, terms.discountRate), npvOverflow);
        if (!npv) {
            return CalculationResult::error(npv.error().errorDescription());
        }
        const std::int64_t score = calculateGlimmoxScore(
            operating->cashOnCash, *irr, operating->capRate, *npv, operating->debtCoverageRatio);
        return CalculationResult::success(
            operating->cashOnCash, *irr, *npv, operating->capRate, operating->debtCoverageRatio,
            score, operating->underwriting, calculateOtherIrrs(cashFlows, *irr));
    } catch (...) {
        return CalculationResult::error(unexpectedErrorMessage(std::current_exception()));
    }
}

FinancialCalculator::Result
FinancialCalculator::calculateMonthlyPayment(double principal, double rate, std::int64_t years)
{
    if (!(principal >= 0) || !std::isfinite(principal)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Principal must be non-negative and finite")));
    }
    if (!(rate >= 0 && rate <= 50)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Interest rate must be between 0% and 50%")));
    }
    if (!(years >= 1 && years <= 50)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Loan term must be between 1 and 50 years")));
    }
    if (!(rate > 0)) {
        return principal / static_cast<double>(years * monthsPerYear);
    }
    const double monthlyRate = rate / percent / monthsPerYear;
    const double months = static_cast<double>(years * monthsPerYear);
    const double factor = detail::rememberedPower(1 + monthlyRate, months);
    if (!(std::abs(factor - 1) > 1e-10)) {
        return std::unexpected(FinancialCalculationError::divisionByZero(
            QStringLiteral("Payment calculation division by zero")));
    }
    const double payment = principal * (monthlyRate * factor) / (factor - 1);
    if (!std::isfinite(payment)) {
        return std::unexpected(FinancialCalculationError::numericalOverflow(
            QStringLiteral("Monthly payment calculation overflow")));
    }
    return payment;
}

FinancialCalculator::Result FinancialCalculator::calculateCashOnCash(double annualCashFlow,
                                                                     double initialInvestment)
{
    if (!(initialInvestment > 0)) {
        return std::unexpected(FinancialCalculationError::divisionByZero(
            QStringLiteral("Initial investment must be greater than zero")));
    }
    if (!std::isfinite(annualCashFlow) || !std::isfinite(initialInvestment)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Cash flow values must be finite")));
    }
    const double result = annualCashFlow / initialInvestment * percent;
    if (!std::isfinite(result)) {
        return std::unexpected(FinancialCalculationError::numericalOverflow(
            QStringLiteral("Cash-on-cash calculation overflow")));
    }
    return result;
}

FinancialCalculator::CashFlowsResult
FinancialCalculator::calculateProjectedCashFlows(const Deal& deal)
{
    Projection projection;
    if (const auto done = projectedFigures(deal, termsOf(deal), projection); !done) {
        return std::unexpected(done.error());
    }
    const std::span<const YearFigures> figures = projection.years();
    QList<CashFlow> rows;
    rows.reserve(static_cast<qsizetype>(figures.size()));
    for (std::size_t year = 0; year < figures.size(); ++year) {
        const YearFigures& figure = figures[year];
        rows.append(
            CashFlow(static_cast<qsizetype>(year), figure.cashFlow, figure.cumulativeCashFlow));
    }
    return rows;
}

FinancialCalculator::AmortizationResult FinancialCalculator::calculateAmortization(const Deal& deal)
{
    if (const auto valid = FinancialCalculator::validateInputs(deal); !valid) {
        return std::unexpected(valid.error());
    }
    const auto payment = calculateMonthlyPayment(deal.loanAmount, deal.interestRate, deal.loanTerm);
    if (!payment) {
        return std::unexpected(payment.error());
    }
    const double monthlyRate = deal.interestRate / percent / monthsPerYear;
    const std::int64_t termMonths = deal.loanTerm * monthsPerYear;
    const double value = deal.afterRepairValue.value_or(deal.purchasePrice);
    const double appreciation = deal.appreciation / percent + 1;

    // Year y's property value is the y-th power.
    std::array<double, maximumYears> growth;
    detail::rememberedPowers(
        appreciation, std::span(growth).first(static_cast<std::size_t>(deal.holdPeriod) + 1));
    QList<AmortizationYear> years;
    years.reserve(deal.holdPeriod);
    double balance = deal.loanAmount;
    std::int64_t month = 0;
    for (std::int64_t year = 1; year <= deal.holdPeriod; ++year) {
        double interest = 0;
        double principal = 0;
        for (int inYear = 0; inYear < monthsPerYear && month < termMonths; ++inYear, ++month) {
            const double due = balance * monthlyRate;
            // The last payment of the term also clears what rounding left over.
            const double repaid =
                month + 1 == termMonths ? balance : std::min(*payment - due, balance);
            interest = interest + due;
            principal = principal + repaid;
            balance = balance - repaid;
        }
        const double propertyValue = value * growth[static_cast<std::size_t>(year)];
        years.append({year, interest, principal, balance, propertyValue, propertyValue - balance});
    }
    return years;
}

QFuture<CalculationResult> async::calculateAllMetrics(Deal deal, QThreadPool* pool)
{
    QThreadPool* const target = poolOrDefault(pool);
    auto promise = std::make_shared<QPromise<CalculationResult>>();
    promise->start();
    QFuture<CalculationResult> future = promise->future();
    target->start(
        [deal = std::move(deal), target, promise] { runAllMetrics(deal, target, promise); });
    return future;
}

} // namespace glimmox
