#include "engine/FinancialCalculator.h"
#include "engine/Powers.h"
#include "model/DealFields.h"
#include "model/IrrBracketing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <QString>
#include <utility>
#include <vector>

namespace glimmox {

namespace {

std::unexpected<FinancialCalculationError> invalid(const char* message)
{
    return std::unexpected(FinancialCalculationError::invalidInput(QString::fromLatin1(message)));
}

std::unexpected<FinancialCalculationError> notConverging(QString message)
{
    return std::unexpected(FinancialCalculationError::convergenceFailure(std::move(message)));
}

struct Threshold
{
    double atLeast;
    std::int64_t points;
};

// The points of the first threshold the value reaches, tested from the highest; a NaN
// reaches none.
template <std::size_t N> std::int64_t points(double value, const std::array<Threshold, N>& row)
{
    for (const Threshold& threshold : row) {
        if (value >= threshold.atLeast) {
            return threshold.points;
        }
    }
    return 0;
}

constexpr std::array<Threshold, 6> cashOnCashPoints{
    {{15, 30}, {12, 25}, {10, 20}, {8, 15}, {6, 10}, {4, 5}}};
constexpr std::array<Threshold, 5> irrPoints{{{20, 25}, {18, 20}, {15, 15}, {12, 10}, {10, 5}}};
constexpr std::array<Threshold, 4> capRatePoints{{{8, 20}, {7, 15}, {6, 10}, {5, 5}}};
constexpr std::array<Threshold, 4> npvPoints{{{50000, 15}, {25000, 12}, {10000, 8}, {0, 4}}};
constexpr std::array<Threshold, 4> debtCoveragePoints{{{1.5, 10}, {1.25, 7}, {1.1, 4}, {1.0, 2}}};

constexpr double smallestDerivative = 1e-10;
constexpr double smallestDiscountFactor = 1e-10;
constexpr double lowestRate = -0.99;
constexpr double highestRate = 10;

// Room for a few doubles: on the stack up to the powers of a 50-year hold, on the heap beyond.
class Scratch
{
public:
    explicit Scratch(std::size_t size)
    {
        if (size > m_local.size()) {
            m_heap.resize(size);
            m_data = m_heap.data();
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    double& operator[](std::size_t index) { return m_data[index]; }
    std::span<double> first(std::size_t count) { return {m_data, count}; }

private:
    std::array<double, 64> m_local;
    std::vector<double> m_heap;
    double* m_data = m_local.data();
};

bool usableDiscountFactor(double factor)
{
    return factor > smallestDiscountFactor && std::isfinite(factor);
}

// Newton's iteration from the options' starting rate, after the preconditions have passed;
// percent. Each update evaluates the sum of calculateNPVSum and the derivative of
// calculateNPVDerivative with
// their very operations in their order, but raises 1 + rate to each exponent only once:
// the sum divides flow i by the i-th power, the derivative by the (i + 1)-th. The powers
// of the starting rate are the same for every series and are remembered.
FinancialCalculator::Result newtonIrr(std::span<const double> cashFlows, IrrSolverOptions options)
{
    const std::size_t count = cashFlows.size();
    Scratch factors(count + 1);
    double rate = options.startingRate;
    double previous = std::numeric_limits<double>::max();
    for (int updates = 0;; ++updates) {
        if (updates >= options.maxIterations) {
            return notConverging(
                QStringLiteral("IRR calculation did not converge after %1 iterations")
                    .arg(options.maxIterations));
        }
        // The sum fails on an unusable power 0 … count − 1, the derivative on one of
        // 2 … count (it starts at flow 1); either failure ends the iteration alike.
        if (updates == 0) {
            detail::rememberedPowers(1 + rate, factors.first(count + 1));
        } else {
            for (std::size_t k = 0; k <= count; ++k) {
                factors[k] = detail::power(1 + rate, static_cast<double>(k));
            }
        }
        bool failed = false;
        for (std::size_t k = 0; k <= count; ++k) {
            if ((k < count || k >= 2) && !usableDiscountFactor(factors[k])) {
                failed = true;
            }
        }
        if (failed) {
            return notConverging(QStringLiteral("NPV calculation failed during IRR iteration"));
        }
        double npv = 0;
        for (std::size_t i = 0; i < count; ++i) {
            npv = npv + cashFlows[i] / factors[i];
        }
        double derivative = 0;
        for (std::size_t i = 1; i < count; ++i) {
            const double period = static_cast<double>(i);
            derivative = derivative - (period * cashFlows[i]) / factors[i + 1];
        }
        if (std::abs(npv) < options.tolerance) {
            return rate * 100;
        }
        // Only compared once the iteration has had a fair number of updates.
        if (updates > options.noProgressAfter && std::abs(npv) >= std::abs(previous)) {
            return notConverging(QStringLiteral("IRR calculation is not converging"));
        }
        if (!(std::abs(derivative) > smallestDerivative)) {
            return std::unexpected(FinancialCalculationError::divisionByZero(
                QStringLiteral("IRR derivative calculation division by zero")));
        }
        const double next = rate - npv / derivative;
        if (!(next > lowestRate && next < highestRate)) {
            return notConverging(QStringLiteral("IRR calculation resulted in unreasonable rate"));
        }
        previous = npv;
        rate = next;
    }
}

// The message of the first base input outside its range, none when all are inside. Unrolled
// over the table's rows, each row's member, ends and bounds are constants to the compiler,
// so the checks cost what comparisons written out one by one would.
template <std::size_t... row>
const char* brokenBaseInput(const Deal& deal, std::index_sequence<row...>)
{
    const char* message = nullptr;
    static_cast<void>(((!inDealFieldRange(dealFields[row], dealFieldValue(deal, dealFields[row]),
                                          deal.purchasePrice) &&
                        (message = dealFields[row].message) != nullptr) ||
                       ...));
    return message;
}

// The message of the first pro forma input outside its range, none when all are inside or
// none is set: units, exit cap rate, interest-only years, the capital plan (its length, then
// entry by entry the year and the amount), then the refinance field by field.
constexpr qsizetype maximumCapexEntries = 50;

const char* brokenProFormaInput(const Deal& deal)
{
    if (deal.units && !(*deal.units >= 1 && *deal.units <= 100'000)) {
        return "Units must be a whole number between 1 and 100,000";
    }
    if (deal.exitCapRate && !(*deal.exitCapRate > 0 && *deal.exitCapRate <= 25)) {
        return "Exit cap rate must be above 0% and at most 25%";
    }
    const auto isInterestOnlyYears = [](std::int64_t years) { return years >= 0 && years <= 10; };
    if (deal.interestOnlyYears && !isInterestOnlyYears(*deal.interestOnlyYears)) {
        return "Interest-only years must be a whole number between 0 and 10";
    }
    if (deal.capex.size() > maximumCapexEntries) {
        return "Capital plan may have at most 50 entries";
    }
    for (const CapexEntry& entry : deal.capex) {
        if (!(entry.year >= 1 && entry.year <= 50)) {
            return "Capital plan years must be between 1 and 50";
        }
        if (!(entry.amount >= 0 && entry.amount < 1'000'000'000)) {
            return "Capital plan amounts must be between $0 and $1B";
        }
    }
    if (const std::optional<Refinance>& refinance = deal.refinance) {
        if (!(refinance->year >= 1 && refinance->year < deal.holdPeriod)) {
            return "Refinance year must be after the purchase and before the sale";
        }
        if (!(refinance->loanToValue > 0 && refinance->loanToValue <= 90)) {
            return "Refinance loan-to-value must be above 0% and at most 90%";
        }
        if (!(refinance->interestRate >= 0 && refinance->interestRate <= 50)) {
            return "Refinance interest rate must be between 0% and 50%";
        }
        if (!(refinance->loanTerm >= 1 && refinance->loanTerm <= 50)) {
            return "Refinance loan term must be between 1 and 50 years";
        }
        if (!isInterestOnlyYears(refinance->interestOnlyYears)) {
            return "Refinance interest-only years must be a whole number between 0 and 10";
        }
        if (!(refinance->costRate >= 0 && refinance->costRate <= 10)) {
            return "Refinance cost rate must be between 0% and 10%";
        }
    }
    return nullptr;
}

} // namespace

std::expected<void, FinancialCalculationError> FinancialCalculator::validateInputs(const Deal& deal)
{
    // Each rule is written so that it passes only when its comparisons hold: a NaN fails.
    if (deal.name.isEmpty()) {
        return invalid("Deal name cannot be empty");
    }
    // The base inputs, in the table's order, each within its range; the purchase price is
    // checked first, so the ranges that end at it end at a valid price.
    if (const char* message =
            brokenBaseInput(deal, std::make_index_sequence<std::size(dealFields)>())) {
        return invalid(message);
    }
    // The underwriting assumptions: each rule applies only to a field that is set.
    const auto breaks = [](const std::optional<double>& field, auto passes) {
        return field && !passes(*field);
    };
    if (breaks(deal.closingCosts, [&](double x) { return x >= 0 && x <= deal.purchasePrice; })) {
        return invalid("Closing costs must be between $0 and purchase price");
    }
    if (breaks(deal.rehabCost, [](double x) { return x >= 0 && x < 1'000'000'000; })) {
        return invalid("Rehab cost must be between $0 and $1B");
    }
    if (breaks(deal.afterRepairValue, [](double x) { return x > 0 && x < 1'000'000'000; })) {
        return invalid("After-repair value must be between $1 and $1B");
    }
    if (breaks(deal.otherMonthlyIncome, [](double x) { return x >= 0 && x < 1'000'000; })) {
        return invalid("Other income must be between $0 and $1M");
    }
    const auto isPercent = [](double x) { return x >= 0 && x <= 100; };
    if (breaks(deal.managementRate, isPercent)) {
        return invalid("Management rate must be between 0% and 100%");
    }
    if (breaks(deal.maintenanceRate, isPercent)) {
        return invalid("Maintenance rate must be between 0% and 100%");
    }
    if (breaks(deal.capitalReserveRate, isPercent)) {
        return invalid("Capital reserve rate must be between 0% and 100%");
    }
    if (!((deal.managementRate.value_or(0) + deal.maintenanceRate.value_or(0)) +
              deal.capitalReserveRate.value_or(0) <=
          100)) {
        return invalid("Management, maintenance and reserves cannot exceed 100% of income");
    }
    const auto isGrowth = [](double x) { return x >= -50 && x <= 50; };
    if (breaks(deal.rentGrowth, isGrowth)) {
        return invalid("Rent growth must be between -50% and 50%");
    }
    if (breaks(deal.expenseGrowth, isGrowth)) {
        return invalid("Expense growth must be between -50% and 50%");
    }
    if (breaks(deal.sellingCostRate, isPercent)) {
        return invalid("Selling costs must be between 0% and 100%");
    }
    if (breaks(deal.discountRate, isPercent)) {
        return invalid("Discount rate must be between 0% and 100%");
    }
    if (const char* message = brokenProFormaInput(deal)) {
        return invalid(message);
    }
    return {};
}

FinancialCalculator::Result FinancialCalculator::calculateNPVSum(std::span<const double> cashFlows,
                                                                 double discountRate)
{
    double sum = 0;
    for (std::size_t i = 0; i < cashFlows.size(); ++i) {
        const double factor = detail::power(1 + discountRate, static_cast<double>(i));
        if (!(factor > smallestDiscountFactor) || !std::isfinite(factor)) {
            return std::unexpected(FinancialCalculationError::divisionByZero(
                QStringLiteral("NPV calculation division by zero")));
        }
        sum = sum + cashFlows[i] / factor;
    }
    return sum;
}

FinancialCalculator::Result
FinancialCalculator::calculateNPVDerivative(std::span<const double> cashFlows, double discountRate)
{
    double derivative = 0;
    for (std::size_t i = 1; i < cashFlows.size(); ++i) {
        const double period = static_cast<double>(i);
        const double factor = detail::power(1 + discountRate, period + 1);
        if (!(factor > smallestDiscountFactor) || !std::isfinite(factor)) {
            return std::unexpected(FinancialCalculationError::divisionByZero(
                QStringLiteral("Derivative calculation division by zero")));
        }
        derivative = derivative - (period * cashFlows[i]) / factor;
    }
    return derivative;
}

FinancialCalculator::Result FinancialCalculator::calculateNPV(std::span<const double> cashFlows,
                                                              double discountRate)
{
    if (cashFlows.empty()) {
        return invalid("Cash flows array cannot be empty");
    }
    if (!(discountRate > -1 && discountRate < 10)) {
        return invalid("Discount rate must be between -100% and 1000%");
    }
    for (const double cashFlow : cashFlows) {
        if (!std::isfinite(cashFlow)) {
            return invalid("All cash flows must be finite");
        }
    }
    // The deal's discount rate is 8 % unless it sets one: its powers are remembered.
    Scratch factors(cashFlows.size());
    detail::rememberedPowers(1 + discountRate, factors.first(cashFlows.size()));
    double sum = 0;
    for (std::size_t i = 0; i < cashFlows.size(); ++i) {
        const double factor = factors[i];
        if (!(factor > smallestDiscountFactor) || !std::isfinite(factor)) {
            return std::unexpected(FinancialCalculationError::divisionByZero(
                QStringLiteral("NPV calculation division by zero")));
        }
        const double value = cashFlows[i] / factor;
        if (!std::isfinite(value)) {
            return std::unexpected(FinancialCalculationError::numericalOverflow(
                QStringLiteral("NPV calculation overflow")));
        }
        sum = sum + value;
    }
    return sum;
}

FinancialCalculator::Result FinancialCalculator::calculateIRR(std::span<const double> cashFlows,
                                                              const IrrSolverOptions& options)
{
    if (cashFlows.size() < 2) {
        return invalid("IRR requires at least 2 cash flows");
    }
    bool anyPositive = false;
    bool anyNegative = false;
    for (const double cashFlow : cashFlows) {
        if (!std::isfinite(cashFlow)) {
            return invalid("All cash flows must be finite");
        }
        anyPositive = anyPositive || cashFlow > 0;
        anyNegative = anyNegative || cashFlow < 0;
    }
    if (!anyPositive || !anyNegative) {
        return invalid("IRR requires both positive and negative cash flows");
    }

    const Result newton = newtonIrr(cashFlows, options);
    if (newton) {
        return newton;
    }
    // Newton gave up; a sign change of the NPV on the accepted range still gives a rate.
    if (const std::optional<double> root = bracketedIrr(cashFlows)) {
        return *root * 100;
    }
    return newton;
}

QList<double> FinancialCalculator::calculateOtherIrrs(std::span<const double> cashFlows, double irr)
{
    QList<double> others;
    int signChanges = 0;
    double lastSign = 0;
    for (const double cashFlow : cashFlows) {
        const double sign = cashFlow > 0 ? 1 : (cashFlow < 0 ? -1 : 0);
        if (sign != 0) {
            signChanges += lastSign != 0 && sign != lastSign ? 1 : 0;
            lastSign = sign;
        }
    }
    if (signChanges < 2) {
        return others;
    }
    const std::vector<double> roots = bracketedIrrs(cashFlows);
    // The reported rate came from Newton's iteration or from the same bracketing; either way it
    // lies within a grid step of the bracketed root it stands for.
    constexpr double sameRoot = 0.001;
    const double reported = irr / 100;
    std::size_t nearest = roots.size();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const double distance = std::abs(roots[i] - reported);
        if (distance < sameRoot &&
            (nearest == roots.size() || distance < std::abs(roots[nearest] - reported))) {
            nearest = i;
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (i != nearest) {
            others.append(roots[i] * 100);
        }
    }
    return others;
}

std::optional<double> FinancialCalculator::calculateMIRR(std::span<const double> cashFlows,
                                                         double financeRate,
                                                         double reinvestmentRate)
{
    if (cashFlows.size() < 2 || !(financeRate > -1) || !(reinvestmentRate > -1)) {
        return std::nullopt;
    }
    // Horner's scheme both ways: the inflows compound to the last period, the outflows are
    // discounted to the first.
    const double growth = 1 + reinvestmentRate;
    double futureInflows = 0;
    for (const double cashFlow : cashFlows) {
        futureInflows = futureInflows * growth + std::max(cashFlow, 0.0);
    }
    const double discount = 1 / (1 + financeRate);
    double presentOutflows = 0;
    for (std::size_t i = cashFlows.size(); i-- > 0;) {
        presentOutflows = presentOutflows * discount + std::min(cashFlows[i], 0.0);
    }
    if (!(futureInflows > 0) || !(presentOutflows < 0)) {
        return std::nullopt;
    }
    const double periods = static_cast<double>(cashFlows.size() - 1);
    const double mirr = (std::pow(futureInflows / -presentOutflows, 1 / periods) - 1) * 100;
    if (!std::isfinite(mirr)) {
        return std::nullopt;
    }
    return mirr;
}

std::int64_t FinancialCalculator::calculateGlimmoxScore(double cashOnCash, double irr,
                                                        double capRate, double npv,
                                                        double debtCoverageRatio)
{
    const std::int64_t total = points(cashOnCash, cashOnCashPoints) + points(irr, irrPoints) +
                               points(capRate, capRatePoints) + points(npv, npvPoints) +
                               points(debtCoverageRatio, debtCoveragePoints);
    return std::min<std::int64_t>(total, 100);
}

} // namespace glimmox
