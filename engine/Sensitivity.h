#pragma once

#include "CalculationResult.h"
#include "Deal.h"
#include "FinancialCalculationError.h"

#include <cstdint>
#include <expected>
#include <QList>
#include <QString>

namespace glimmox {

// The inputs a sensitivity analysis can vary.
enum class SensitivityInput
{
    purchasePrice, // the down payment and the loan move with it, keeping their shares of the price
    downPayment,
    loanAmount,
    interestRate,
    loanTerm,
    monthlyRent,
    vacancy,
    expenses,
    appreciation,
    holdPeriod,
};

// The figures of the all-metrics calculation a sensitivity analysis can report.
enum class SensitivityMetric
{
    cashOnCash,
    irr,
    npv,
    capRate,
    debtCoverageRatio,
    glimmoxScore,
};

// How one input is varied: `stepsEachWay` steps of `step` below and above the deal's value,
// so 2 × stepsEachWay + 1 values with the deal's own in the middle. A relative step is in
// percent of the deal's value (2 means the values ×0.98, ×1.00, ×1.02, …); an absolute step
// is in the input's own unit (percentage points, dollars or years). The whole-year inputs
// (loanTerm, holdPeriod) take the nearest whole year of each value.
struct SensitivityAxis
{
    enum class Step
    {
        relative,
        absolute,
    };

    SensitivityInput input = SensitivityInput::purchasePrice;
    double step = 2;
    int stepsEachWay = 5;
    Step kind = Step::relative;

    // The changes of the axis in order, lowest first: −stepsEachWay × step … +stepsEachWay × step.
    QList<double> changes() const;
};

// A cell's figure, or the description of the error its deal's calculation gave.
using SensitivityCell = std::expected<double, QString>;

// A grid of one metric over two varied inputs: cells[r][c] is the metric of the deal with
// the row input changed by rowChanges[r] and the column input by columnChanges[c]. A cell
// whose deal fails (validation, a non-converging IRR, …) holds that failure's description,
// as the Analysis tab would show it.
struct SensitivityGrid
{
    SensitivityAxis rows;
    SensitivityAxis columns;
    SensitivityMetric metric = SensitivityMetric::irr;
    QList<double> rowChanges;
    QList<double> columnChanges;
    QList<QList<SensitivityCell>> cells;
};

// Sensitivity of a deal's figures to its inputs. A pure, synchronous computation: each cell
// is one all-metrics calculation of a varied copy of the deal on the calling thread, so run a
// large grid off the user-interface thread.
class Sensitivity
{
public:
    Sensitivity() = delete;

    // Largest grid side accepted; a larger axis fails with invalidInput.
    static constexpr int maximumStepsEachWay = 50;

    // The deal with one input changed by `change` in the axis' kind of step. A relative
    // change multiplies by (1 + change ÷ 100), so a change of 0 returns the deal unchanged to
    // the bit. Varying purchasePrice scales the down payment and the loan by the same factor.
    static Deal varied(const Deal& deal, const SensitivityAxis& axis, double change);

    // One metric of a result; the message of an error result.
    static SensitivityCell metricOf(const CalculationResult& result, SensitivityMetric metric);

    // The grid of `metric` over `rows` × `columns`. Fails only for an axis that is not
    // usable: a step that is not finite and positive, or stepsEachWay outside
    // 0…maximumStepsEachWay.
    static std::expected<SensitivityGrid, FinancialCalculationError>
    calculateGrid(const Deal& deal, const SensitivityAxis& rows, const SensitivityAxis& columns,
                  SensitivityMetric metric);
};

} // namespace glimmox
