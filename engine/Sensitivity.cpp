#include "Sensitivity.h"

#include "FinancialCalculatorDetail.h"

#include <cmath>
#include <limits>

namespace glimmox {

namespace {

double changedValue(double value, const SensitivityAxis& axis, double change)
{
    if (axis.kind == SensitivityAxis::Step::relative) {
        return value * (1 + change / 100);
    }
    return value + change;
}

std::int64_t changedYears(std::int64_t years, const SensitivityAxis& axis, double change)
{
    const double value = std::round(changedValue(static_cast<double>(years), axis, change));
    // Far outside every valid term; validation of the varied deal reports it.
    constexpr double limit = 1e15;
    if (!(std::abs(value) < limit)) {
        return value < 0 ? -static_cast<std::int64_t>(limit) : static_cast<std::int64_t>(limit);
    }
    return static_cast<std::int64_t>(value);
}

std::expected<void, FinancialCalculationError> checkAxis(const SensitivityAxis& axis)
{
    if (!(std::isfinite(axis.step) && axis.step > 0)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Sensitivity step must be a positive number")));
    }
    if (axis.stepsEachWay < 0 || axis.stepsEachWay > Sensitivity::maximumStepsEachWay) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Sensitivity steps must be between 0 and %1 each way")
                .arg(Sensitivity::maximumStepsEachWay)));
    }
    return {};
}

} // namespace

QList<double> SensitivityAxis::changes() const
{
    QList<double> result;
    result.reserve(2 * qsizetype(stepsEachWay) + 1);
    for (int i = -stepsEachWay; i <= stepsEachWay; ++i) {
        // i × step, not a running sum: the middle change is exactly 0.
        result.append(i * step);
    }
    return result;
}

Deal Sensitivity::varied(const Deal& deal, const SensitivityAxis& axis, double change)
{
    Deal result = deal;
    if (change == 0) {
        return result;
    }
    switch (axis.input) {
    case SensitivityInput::purchasePrice:
        result.purchasePrice = changedValue(deal.purchasePrice, axis, change);
        if (axis.kind == SensitivityAxis::Step::relative) {
            result.downPayment = changedValue(deal.downPayment, axis, change);
            result.loanAmount = changedValue(deal.loanAmount, axis, change);
        } else if (deal.purchasePrice != 0) {
            const double factor = result.purchasePrice / deal.purchasePrice;
            result.downPayment = deal.downPayment * factor;
            result.loanAmount = deal.loanAmount * factor;
        }
        break;
    case SensitivityInput::downPayment:
        result.downPayment = changedValue(deal.downPayment, axis, change);
        break;
    case SensitivityInput::loanAmount:
        result.loanAmount = changedValue(deal.loanAmount, axis, change);
        break;
    case SensitivityInput::interestRate:
        result.interestRate = changedValue(deal.interestRate, axis, change);
        break;
    case SensitivityInput::loanTerm:
        result.loanTerm = changedYears(deal.loanTerm, axis, change);
        break;
    case SensitivityInput::monthlyRent:
        result.monthlyRent = changedValue(deal.monthlyRent, axis, change);
        break;
    case SensitivityInput::vacancy:
        result.vacancy = changedValue(deal.vacancy, axis, change);
        break;
    case SensitivityInput::expenses:
        result.expenses = changedValue(deal.expenses, axis, change);
        break;
    case SensitivityInput::appreciation:
        result.appreciation = changedValue(deal.appreciation, axis, change);
        break;
    case SensitivityInput::holdPeriod:
        result.holdPeriod = changedYears(deal.holdPeriod, axis, change);
        break;
    }
    return result;
}

SensitivityCell Sensitivity::metricOf(const CalculationResult& result, SensitivityMetric metric)
{
    if (result.error()) {
        return std::unexpected(*result.error());
    }
    switch (metric) {
    case SensitivityMetric::cashOnCash:
        return result.cashOnCash();
    case SensitivityMetric::irr:
        return result.irr();
    case SensitivityMetric::npv:
        return result.npv();
    case SensitivityMetric::capRate:
        return result.capRate();
    case SensitivityMetric::debtCoverageRatio:
        return result.debtCoverageRatio();
    case SensitivityMetric::glimmoxScore:
        return static_cast<double>(result.glimmoxScore());
    }
    return std::numeric_limits<double>::quiet_NaN();
}

std::expected<SensitivityGrid, FinancialCalculationError>
Sensitivity::calculateGrid(const Deal& deal, const SensitivityAxis& rows,
                           const SensitivityAxis& columns, SensitivityMetric metric)
{
    if (auto usable = checkAxis(rows); !usable) {
        return std::unexpected(usable.error());
    }
    if (auto usable = checkAxis(columns); !usable) {
        return std::unexpected(usable.error());
    }
    SensitivityGrid grid{rows, columns, metric, rows.changes(), columns.changes(), {}};
    grid.cells.reserve(grid.rowChanges.size());
    for (const double rowChange : grid.rowChanges) {
        const Deal rowDeal = varied(deal, rows, rowChange);
        QList<SensitivityCell> line;
        line.reserve(grid.columnChanges.size());
        for (const double columnChange : grid.columnChanges) {
            line.append(metricOf(
                detail::calculateAllMetricsSync(varied(rowDeal, columns, columnChange)), metric));
        }
        grid.cells.append(std::move(line));
    }
    return grid;
}

} // namespace glimmox
