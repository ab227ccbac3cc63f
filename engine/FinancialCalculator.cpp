#include "engine/FinancialCalculator.h"

#include "engine/Async.h"
#include "engine/Powers.h"
#include "engine/ProjectionDetail.h"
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
    double debtService;     // paid in the year; 0 in year 0
    double capitalSpending; // the capital plan's entries of the year; 0 in year 0
};

// The purchase and the years of the longest hold period a valid deal has.
constexpr std::size_t maximumYears = 51;

// A loan as the projection pays it: interest only for its first `interestOnly` years, then
// level monthly payments over `term` years, then nothing.
struct LoanSchedule
{
    double principal;
    double rate; // percent a year
    std::int64_t term;
    std::int64_t interestOnly;
    double payment; // the level monthly payment
};

// What the loan costs in its year `loanYear` (1 is its first year).
double annualDebtService(const LoanSchedule& loan, std::int64_t loanYear)
{
    if (loanYear <= loan.interestOnly) {
        return loan.principal * (loan.rate / 1200) * monthsPerYear;
    }
    // Once the loan term is over, the loan is repaid and costs nothing more.
    return loanYear > loan.interestOnly + loan.term ? 0 : loan.payment * monthsPerYear;
}

// What is owed at the end of the loan's year `loanYear`: the principal during the interest-only
// years, then the payments still due, discounted at the loan rate (their plain sum for a loan
// without interest).
double balanceAfter(const LoanSchedule& loan, std::int64_t loanYear)
{
    if (loanYear <= loan.interestOnly) {
        return loan.principal;
    }
    const double monthlyRate = loan.rate / percent / monthsPerYear;
    const double remainingMonths =
        static_cast<double>(loan.term * monthsPerYear) -
        static_cast<double>((loanYear - loan.interestOnly) * monthsPerYear);
    double balance = 0;
    if (remainingMonths > 0 && monthlyRate > 0) {
        balance = loan.payment *
                  ((1 - detail::rememberedPower(1 + monthlyRate, -remainingMonths)) / monthlyRate);
    } else if (remainingMonths > 0) {
        balance = loan.payment * remainingMonths;
    }
    return std::max(balance, 0.0);
}

// In place, without an allocation: the all-metrics calculation runs for every deal of a stream.
struct Projection
{
    // Index = year: 0 is the purchase, then every year of the hold period.
    std::array<YearFigures, maximumYears> figures;
    // Year y's growth factors of rent and of expenses are the (y − 1)-th powers, index y − 1.
    // With an exit cap rate, or rent growing with the value, the rent's reach one year past
    // the hold period; with an exit cap rate, the expenses' too.
    std::array<double, maximumYears> rentGrowths;
    std::array<double, maximumYears> expenseFactors;
    std::size_t yearCount = 0;
    double payment = 0;
    double yearOneDebtService = 0;
    double salePrice = 0;
    double saleProceeds = 0;
    double loanBalanceAtSale = 0;
    double annualRent = 0; // year 1's rent and other income collected
    std::optional<double> refinanceProceeds;
    std::optional<LoanSchedule> newLoan; // the refinance's

    std::span<const YearFigures> years() const { return {figures.data(), yearCount}; }
};

using Projected = std::expected<void, FinancialCalculationError>;

// The projection's NOI of a year, from the income collected in it: income after reserves,
// less the grown expenses.
double yearNetOperatingIncome(double collectedIncome, double expenseFactor, const Deal& deal,
                              const Terms& terms)
{
    return afterReserves(collectedIncome, terms) - expenseFactor * deal.expenses;
}

// The property's value at the end of `year` (0 to the hold period) of a projected deal: the
// sale base grown by the appreciation or, with an exit cap rate, the next year's NOI at that
// rate (no less than nothing: a building whose income does not cover its costs is not sold
// for a negative price).
double propertyValue(const Deal& deal, const Terms& terms, const Projection& projection,
                     double annualRent, std::int64_t year)
{
    const auto next = static_cast<std::size_t>(year);
    if (deal.exitCapRate) {
        const double income = yearNetOperatingIncome(projection.rentGrowths[next] * annualRent,
                                                     projection.expenseFactors[next], deal, terms);
        return std::max(income / (*deal.exitCapRate / percent), 0.0);
    }
    return terms.saleBase * detail::rememberedPower(terms.appreciation, static_cast<double>(year));
}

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
    const LoanSchedule loan{deal.loanAmount, deal.interestRate, deal.loanTerm,
                            deal.interestOnlyYears.value_or(0), *payment};

    projection.payment = *payment;
    projection.annualRent = annualRent;
    projection.yearOneDebtService = annualDebtService(loan, 1);
    // Rent that grows with the value (the usual case) has the sale's power of the appreciation
    // one place further.
    const auto holdYears = static_cast<std::size_t>(deal.holdPeriod);
    const bool rentGrowsWithValue = std::bit_cast<std::uint64_t>(terms.rentGrowth) ==
                                    std::bit_cast<std::uint64_t>(terms.appreciation);
    const bool exitCap = deal.exitCapRate.has_value();
    detail::rememberedPowers(terms.rentGrowth,
                             std::span(projection.rentGrowths)
                                 .first(holdYears + (rentGrowsWithValue || exitCap ? 1 : 0)));
    detail::rememberedPowers(
        terms.expenseGrowth,
        std::span(projection.expenseFactors).first(holdYears + (exitCap ? 1 : 0)));

    // The capital plan, summed per year of the hold; entries after the sale are not spent.
    std::array<double, maximumYears> capital;
    const bool spends = !deal.capex.isEmpty();
    if (spends) {
        capital.fill(0);
        for (const CapexEntry& entry : deal.capex) {
            if (entry.year <= deal.holdPeriod) {
                capital[static_cast<std::size_t>(entry.year)] += entry.amount;
            }
        }
    }

    // The refinance at the end of its year: the new loan on the value then pays off the old
    // one and its costs; what remains (or what is missing) is that year's cash.
    std::optional<LoanSchedule>& newLoan = projection.newLoan;
    newLoan.reset();
    std::int64_t refinanceYear = deal.holdPeriod + 1;
    double refinanceCash = 0;
    projection.refinanceProceeds.reset();
    if (const std::optional<Refinance>& refinance = deal.refinance) {
        refinanceYear = refinance->year;
        const double amount = propertyValue(deal, terms, projection, annualRent, refinanceYear) *
                              refinance->loanToValue / percent;
        const auto newPayment = FinancialCalculator::calculateMonthlyPayment(
            amount, refinance->interestRate, refinance->loanTerm);
        if (!newPayment) {
            return std::unexpected(newPayment.error());
        }
        newLoan = LoanSchedule{amount, refinance->interestRate, refinance->loanTerm,
                               refinance->interestOnlyYears, *newPayment};
        const double costs = amount * refinance->costRate / percent;
        refinanceCash = (amount - balanceAfter(loan, refinanceYear)) - costs;
        projection.refinanceProceeds = refinanceCash;
    }

    YearFigures* const years = projection.figures.data();
    years[0] = {-terms.invested, -terms.invested, 0, 0, 0};
    for (std::int64_t year = 1; year <= deal.holdPeriod; ++year) {
        const double rentGrowth = projection.rentGrowths[static_cast<std::size_t>(year - 1)];
        const double expenseFactor = projection.expenseFactors[static_cast<std::size_t>(year - 1)];
        const double debtService = year > refinanceYear
                                       ? annualDebtService(*newLoan, year - refinanceYear)
                                       : annualDebtService(loan, year);
        const double collectedIncome = rentGrowth * annualRent;
        double cashFlow =
            (afterReserves(collectedIncome, terms) - debtService) - expenseFactor * deal.expenses;
        const double spent = spends ? capital[static_cast<std::size_t>(year)] : 0;
        if (spends) {
            cashFlow = cashFlow - spent;
        }
        if (year == refinanceYear) {
            cashFlow = cashFlow + refinanceCash;
        }
        years[year] = {cashFlow, years[year - 1].cumulativeCashFlow + cashFlow, collectedIncome,
                       debtService, spent};
    }
    projection.yearCount = holdYears + 1;

    const double salePrice =
        exitCap ? propertyValue(deal, terms, projection, annualRent, deal.holdPeriod)
        : rentGrowsWithValue
            ? terms.saleBase * projection.rentGrowths[holdYears]
            : terms.saleBase *
                  detail::rememberedPower(terms.appreciation, static_cast<double>(deal.holdPeriod));
    const double balance = newLoan ? balanceAfter(*newLoan, deal.holdPeriod - refinanceYear)
                                   : balanceAfter(loan, deal.holdPeriod);
    const double proceeds = (salePrice - balance) + salePrice * terms.sellingCost;
    projection.salePrice = salePrice;
    projection.saleProceeds = proceeds;
    projection.loanBalanceAtSale = balance;

    // The sale year shows its operating cash and the net proceeds in one figure.
    YearFigures& sale = years[deal.holdPeriod];
    const double cashFlow = sale.cashFlow + proceeds;
    sale.cumulativeCashFlow = (sale.cumulativeCashFlow - sale.cashFlow) + cashFlow;
    sale.cashFlow = cashFlow;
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
    // Year 1's debt service as paid: interest only during an interest-only start.
    const double debt = projection.yearOneDebtService;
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
    const auto perUnit = [&](double amount) -> std::optional<double> {
        if (!deal.units) {
            return std::nullopt;
        }
        return amount / static_cast<double>(*deal.units);
    };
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
        .pricePerUnit = perUnit(deal.purchasePrice),
        .noiPerUnit = perUnit(netOperatingIncome),
        .rentPerUnit = perUnit(deal.monthlyRent),
        .refinanceProceeds = projection.refinanceProceeds,
        .exitValue = projection.salePrice,
    };
    const std::pair<const std::optional<double>*, const char*> figures[] = {
        {&underwriting.totalCashInvested, "Total cash invested calculation overflow"},
        {&underwriting.netOperatingIncome, "Net operating income calculation overflow"},
        {&underwriting.monthlyCashFlow, "Monthly cash flow calculation overflow"},
        {&underwriting.totalProfit, "Total profit calculation overflow"},
        {&underwriting.saleProceeds, "Sale proceeds calculation overflow"},
        {&underwriting.loanBalanceAtSale, "Loan balance calculation overflow"},
        {&underwriting.noiPerUnit, "NOI per unit calculation overflow"},
        {&underwriting.refinanceProceeds, "Refinance proceeds calculation overflow"},
        {&underwriting.exitValue, "Exit value calculation overflow"},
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
    // An exit cap rate values the property by the projection's NOI, and a refinance's new loan
    // is sized on that value: both come from the projection.
    const Terms terms = termsOf(deal);
    Projection projection;
    if (deal.exitCapRate || deal.refinance) {
        if (const auto done = projectValidDeal(deal, terms, projection); !done) {
            return std::unexpected(done.error());
        }
    }
    const double value = deal.afterRepairValue.value_or(deal.purchasePrice);
    const double appreciation = deal.appreciation / percent + 1;

    // A loan month by month: interest only for its first months, then the level payment.
    struct MonthlyLoan
    {
        double balance;
        double monthlyRate;
        double payment;
        std::int64_t interestOnlyMonths;
        std::int64_t lastMonth; // the months of its whole life
        std::int64_t month = 0;
    };
    const auto monthly = [](const LoanSchedule& loan) {
        return MonthlyLoan{loan.principal, loan.rate / percent / monthsPerYear, loan.payment,
                           loan.interestOnly * monthsPerYear,
                           (loan.interestOnly + loan.term) * monthsPerYear};
    };
    MonthlyLoan loan = monthly(LoanSchedule{deal.loanAmount, deal.interestRate, deal.loanTerm,
                                            deal.interestOnlyYears.value_or(0), *payment});

    // Year y's property value is the y-th power.
    std::array<double, maximumYears> growth;
    detail::rememberedPowers(
        appreciation, std::span(growth).first(static_cast<std::size_t>(deal.holdPeriod) + 1));
    QList<AmortizationYear> years;
    years.reserve(deal.holdPeriod);
    for (std::int64_t year = 1; year <= deal.holdPeriod; ++year) {
        double interest = 0;
        double principal = 0;
        for (int inYear = 0; inYear < monthsPerYear && loan.month < loan.lastMonth;
             ++inYear, ++loan.month) {
            const double due = loan.balance * loan.monthlyRate;
            double repaid = 0;
            if (loan.month >= loan.interestOnlyMonths) {
                // The last payment of the term also clears what rounding left over.
                repaid = loan.month + 1 == loan.lastMonth
                             ? loan.balance
                             : std::min(loan.payment - due, loan.balance);
            }
            interest = interest + due;
            principal = principal + repaid;
            loan.balance = loan.balance - repaid;
        }
        // The refinance replaces the loan at the end of its year.
        if (deal.refinance && year == deal.refinance->year) {
            loan = monthly(*projection.newLoan);
        }
        const double propertyValue =
            deal.exitCapRate
                ? glimmox::propertyValue(deal, terms, projection, projection.annualRent, year)
                : value * growth[static_cast<std::size_t>(year)];
        years.append(
            {year, interest, principal, loan.balance, propertyValue, propertyValue - loan.balance});
    }
    return years;
}

std::expected<detail::ProjectionDetail, FinancialCalculationError>
detail::projectionDetail(const Deal& deal)
{
    const Terms terms = termsOf(deal);
    Projection projection;
    if (const auto done = projectedFigures(deal, terms, projection); !done) {
        return std::unexpected(done.error());
    }
    ProjectionDetail result{
        .years = {},
        .invested = terms.invested,
        .salePrice = projection.salePrice,
        .sellingCosts = -(projection.salePrice * terms.sellingCost),
        .loanPayoff = projection.loanBalanceAtSale,
        .saleProceeds = projection.saleProceeds,
    };
    result.years.reserve(static_cast<std::size_t>(deal.holdPeriod));
    for (std::int64_t year = 1; year <= deal.holdPeriod; ++year) {
        const YearFigures& figures = projection.figures[static_cast<std::size_t>(year)];
        const double rentGrowth = projection.rentGrowths[static_cast<std::size_t>(year - 1)];
        const double expenseFactor = projection.expenseFactors[static_cast<std::size_t>(year - 1)];
        const bool refinances = deal.refinance && deal.refinance->year == year;
        result.years.push_back({
            .year = year,
            .rentGrowth = rentGrowth,
            .expenseFactor = expenseFactor,
            .collectedIncome = figures.collectedIncome,
            .netOperatingIncome =
                yearNetOperatingIncome(figures.collectedIncome, expenseFactor, deal, terms),
            .debtService = figures.debtService,
            .capitalSpending = figures.capitalSpending,
            .refinanceProceeds = refinances ? *projection.refinanceProceeds : 0,
            .cashFlow = figures.cashFlow,
        });
    }
    return result;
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
