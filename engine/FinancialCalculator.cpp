#include "FinancialCalculator.h"

#include "FinancialCalculatorDetail.h"

#include <algorithm>
#include <array>
#include <atomic>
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

QThreadPool* poolOrGlobal(QThreadPool* pool)
{
    return pool ? pool : QThreadPool::globalInstance();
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

// The first-year metrics computed while IRR and NPV run.
struct OperatingMetrics
{
    double cashOnCash;
    double capRate;
    double debtCoverageRatio;
};

std::expected<OperatingMetrics, FinancialCalculationError> operatingMetrics(const Deal& deal)
{
    const auto payment = FinancialCalculator::calculateMonthlyPayment(
        deal.loanAmount, deal.interestRate, deal.loanTerm);
    if (!payment) {
        return std::unexpected(payment.error());
    }
    const double debt = *payment * monthsPerYear;
    // The rent term is formed in a different order here than in the income below; the
    // last bits of the two may differ, and each keeps its own order.
    const double annualCashFlow =
        (deal.monthlyRent * (deal.vacancy / (-percent) + 1) * monthsPerYear - debt) - deal.expenses;
    const auto cashOnCash =
        FinancialCalculator::calculateCashOnCash(annualCashFlow, deal.downPayment);
    if (!cashOnCash) {
        return std::unexpected(cashOnCash.error());
    }
    const double netOperatingIncome =
        (deal.monthlyRent * monthsPerYear) * (deal.vacancy / (-percent) + 1) - deal.expenses;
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
    return OperatingMetrics{*cashOnCash, capRate, debtCoverageRatio};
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

// One year of the projection as numbers: the rows of calculateProjectedCashFlows without
// their ids. A row's id costs a random UUID, which the all-metrics calculation has no use for.
struct YearFigures
{
    double cashFlow;
    double cumulativeCashFlow;
    // The income collected in the year, after vacancy; 0 in year 0.
    double collectedIncome = 0;
};

std::expected<QList<YearFigures>, FinancialCalculationError> projectedFigures(const Deal& deal)
{
    if (const auto valid = detail::validateInputs(deal); !valid) {
        return std::unexpected(valid.error());
    }
    const auto payment = FinancialCalculator::calculateMonthlyPayment(
        deal.loanAmount, deal.interestRate, deal.loanTerm);
    if (!payment) {
        return std::unexpected(payment.error());
    }
    const double rent = deal.monthlyRent * (deal.vacancy / (-percent) + 1);
    const double annualRent = rent * monthsPerYear;
    const double debt = *payment * monthsPerYear;
    const double growth = deal.appreciation / percent + 1;

    // Index = year: 0 is the purchase, then every year of the hold period.
    QList<YearFigures> years;
    years.reserve(deal.holdPeriod + 1);
    years.append({-deal.downPayment, -deal.downPayment});
    for (std::int64_t year = 1; year <= deal.holdPeriod; ++year) {
        const double rentGrowth = std::pow(growth, static_cast<double>(year - 1));
        const double expenseFactor = std::pow(expenseGrowth, static_cast<double>(year - 1));
        // Once the loan term is over, the loan is repaid and costs nothing more.
        const double debtService = year > deal.loanTerm ? 0 : debt;
        const double collectedIncome = rentGrowth * annualRent;
        const double cashFlow = (collectedIncome - debtService) - expenseFactor * deal.expenses;
        years.append({cashFlow, years.last().cumulativeCashFlow + cashFlow, collectedIncome});
    }

    const double salePrice =
        deal.purchasePrice * std::pow(growth, static_cast<double>(deal.holdPeriod));
    const double monthlyRate = deal.interestRate / percent / monthsPerYear;
    const double remainingMonths = static_cast<double>(deal.loanTerm * monthsPerYear) -
                                   static_cast<double>(deal.holdPeriod * monthsPerYear);
    double balance = 0;
    if (remainingMonths > 0 && monthlyRate > 0) {
        // What is left of the loan: the payments still due, discounted at the loan rate.
        balance = *payment * ((1 - std::pow(1 + monthlyRate, -remainingMonths)) / monthlyRate);
    } else if (remainingMonths > 0) {
        // Without interest the payments still due are the balance itself.
        balance = *payment * remainingMonths;
    }
    balance = std::max(balance, 0.0);
    const double proceeds = (salePrice - balance) + salePrice * (-sellingCostRate);

    // The sale year shows its operating cash and the net proceeds in one figure.
    YearFigures& sale = years.last();
    const double cashFlow = sale.cashFlow + proceeds;
    sale = {cashFlow, (sale.cumulativeCashFlow - sale.cashFlow) + cashFlow, sale.collectedIncome};
    return years;
}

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
        const std::int64_t score = detail::calculateGlimmoxScore(
            operating.cashOnCash, irr, operating.capRate, npv, operating.debtCoverageRatio);
        deliver(join.promise,
                CalculationResult::success(operating.cashOnCash, irr, npv, operating.capRate,
                                           operating.debtCoverageRatio, score));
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
        if (const auto valid = detail::validateInputs(deal); !valid) {
            deliver(promise, CalculationResult::error(valid.error().errorDescription()));
            return;
        }
        const auto projection = projectedFigures(deal);
        if (!projection) {
            deliver(promise, CalculationResult::error(projection.error().errorDescription()));
            return;
        }
        QList<double> cashFlows;
        cashFlows.reserve(projection->size());
        for (const YearFigures& year : *projection) {
            cashFlows.append(year.cashFlow);
        }
        join = std::make_shared<AllMetricsJoin>(promise);
        pool->start([join, cashFlows] {
            join->children[0] =
                childOutcome([&] {
                    return finiteMetric(detail::calculateIRRSync(view(cashFlows)), irrOverflow);
                });
            arrive(join);
        });
        ++started;
        pool->start([join, cashFlows] {
            join->children[1] = childOutcome([&] {
                return finiteMetric(
                    detail::calculateNPVChecked(view(cashFlows), metricsDiscountRate),
                    npvOverflow);
            });
            arrive(join);
        });
        ++started;
        if (auto metrics = operatingMetrics(deal)) {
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

std::expected<detail::ProjectionSeries, FinancialCalculationError>
detail::calculateProjectionSeries(const Deal& deal)
{
    const auto figures = projectedFigures(deal);
    if (!figures) {
        return std::unexpected(figures.error());
    }
    ProjectionSeries series;
    series.cashFlows.reserve(static_cast<std::size_t>(figures->size()));
    series.collectedIncome.reserve(static_cast<std::size_t>(figures->size()));
    for (const YearFigures& year : *figures) {
        series.cashFlows.push_back(year.cashFlow);
        series.collectedIncome.push_back(year.collectedIncome);
    }
    return series;
}

CalculationResult detail::calculateAllMetricsSync(const Deal& deal)
{
    try {
        if (const auto valid = validateInputs(deal); !valid) {
            return CalculationResult::error(valid.error().errorDescription());
        }
        const auto projection = projectedFigures(deal);
        if (!projection) {
            return CalculationResult::error(projection.error().errorDescription());
        }
        std::vector<double> cashFlows;
        cashFlows.reserve(static_cast<std::size_t>(projection->size()));
        for (const YearFigures& year : *projection) {
            cashFlows.push_back(year.cashFlow);
        }
        const auto operating = operatingMetrics(deal);
        if (!operating) {
            return CalculationResult::error(operating.error().errorDescription());
        }
        const Result irr = finiteMetric(calculateIRRSync(cashFlows), irrOverflow);
        if (!irr) {
            return CalculationResult::error(irr.error().errorDescription());
        }
        const Result npv =
            finiteMetric(calculateNPVChecked(cashFlows, metricsDiscountRate), npvOverflow);
        if (!npv) {
            return CalculationResult::error(npv.error().errorDescription());
        }
        const std::int64_t score = calculateGlimmoxScore(
            operating->cashOnCash, *irr, operating->capRate, *npv, operating->debtCoverageRatio);
        return CalculationResult::success(operating->cashOnCash, *irr, *npv, operating->capRate,
                                          operating->debtCoverageRatio, score);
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
    const double factor = std::pow(1 + monthlyRate, months);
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

QFuture<FinancialCalculator::Result>
FinancialCalculator::calculateNPV(QList<double> cashFlows, double discountRate, QThreadPool* pool)
{
    return QtConcurrent::run(poolOrGlobal(pool), [cashFlows = std::move(cashFlows), discountRate] {
        return detail::calculateNPVChecked(view(cashFlows), discountRate);
    });
}

QFuture<FinancialCalculator::Result> FinancialCalculator::calculateIRR(QList<double> cashFlows,
                                                                       QThreadPool* pool)
{
    return QtConcurrent::run(poolOrGlobal(pool), [cashFlows = std::move(cashFlows)] {
        return detail::calculateIRRSync(view(cashFlows));
    });
}

FinancialCalculator::CashFlowsResult
FinancialCalculator::calculateProjectedCashFlows(const Deal& deal)
{
    const auto figures = projectedFigures(deal);
    if (!figures) {
        return std::unexpected(figures.error());
    }
    QList<CashFlow> rows;
    rows.reserve(figures->size());
    for (qsizetype year = 0; year < figures->size(); ++year) {
        const YearFigures& figure = figures->at(year);
        rows.append(CashFlow(year, figure.cashFlow, figure.cumulativeCashFlow));
    }
    return rows;
}

QFuture<CalculationResult> FinancialCalculator::calculateAllMetrics(Deal deal, QThreadPool* pool)
{
    QThreadPool* const target = poolOrGlobal(pool);
    auto promise = std::make_shared<QPromise<CalculationResult>>();
    promise->start();
    QFuture<CalculationResult> future = promise->future();
    target->start(
        [deal = std::move(deal), target, promise] { runAllMetrics(deal, target, promise); });
    return future;
}

} // namespace glimmox
