#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "model/DealFields.h"
#include "model/FinancialCalculationError.h"

#include <cstdint>
#include <expected>
#include <QList>
#include <QString>
#include <QThreadPool>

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
    // The down payment in percent of the price; the loan takes up what the down payment
    // gives up (or gives what it gains), so the two keep their sum.
    downPaymentShare,
    rehabCost,         // only of a deal that sets it
    rentGrowth,        // only of a deal that sets it
    exitCapRate,       // only of a deal that sets it
    interestOnlyYears, // only of a deal that sets it; whole years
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
    monthlyCashFlow, // year 1's cash flow ÷ 12, in dollars
    // The investors' figures of the deal's syndication waterfall; only of a deal that has one.
    lpIrr,
    lpEquityMultiple,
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

    // The axis a user starts from: five steps each way; 0.5 points for the rates (interest
    // rate, vacancy, appreciation, rent growth and the down payment share), 0.25 points for
    // the exit cap rate, 1 year for the hold period, the loan term and the interest-only
    // years, 2 % of the value (so ±10 %) for every other input.
    static SensitivityAxis standard(SensitivityInput input);
};

// A cell's figure, or the description of the error its deal's calculation gave.
using SensitivityCell = std::expected<double, QString>;

// One finished cell of a grid computed on the pool, with its place in the grid.
struct SensitivityGridCell
{
    qsizetype row;
    qsizetype column;
    SensitivityCell value;
};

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
    // Varying downPaymentShare sets the down payment to that share of the price (a relative
    // change scales the down payment itself) and moves the loan by the opposite amount.
    static Deal varied(const Deal& deal, const SensitivityAxis& axis, double change);

    // One metric of a result; the message of an error result. Not for the LP metrics, which
    // come from the waterfall (cellOf).
    static SensitivityCell metricOf(const CalculationResult& result, SensitivityMetric metric);

    // One cell: the metric of the deal, from its all-metrics calculation or, for lpIrr and
    // lpEquityMultiple, from its syndication waterfall; the description of the failure of
    // either.
    static SensitivityCell cellOf(const Deal& deal, SensitivityMetric metric);

    // Whether the metric can be reported for the deal: every one but the LP metrics, which
    // need a syndication structure.
    static bool isAvailable(const Deal& deal, SensitivityMetric metric);

    // The grid of `metric` over `rows` × `columns`. Fails only for an axis that is not
    // usable: a step that is not finite and positive, stepsEachWay outside
    // 0…maximumStepsEachWay, or an input the deal does not set (isAvailable), or for a metric
    // the deal cannot report (an LP metric of a deal without a syndication structure).
    static std::expected<SensitivityGrid, FinancialCalculationError>
    calculateGrid(const Deal& deal, const SensitivityAxis& rows, const SensitivityAxis& columns,
                  SensitivityMetric metric);

    // The grid of calculateGrid with its axes' changes filled in and no cells: what
    // async::calculateSensitivityCells fills. Fails as calculateGrid does.
    static std::expected<SensitivityGrid, FinancialCalculationError>
    emptyGrid(const Deal& deal, const SensitivityAxis& rows, const SensitivityAxis& columns,
              SensitivityMetric metric);

    // calculateGrid with the cells computed by async::calculateSensitivityCells, waiting on the
    // calling thread for the last one. Never call it from a thread of `pool`.
    static std::expected<SensitivityGrid, FinancialCalculationError>
    calculateGridParallel(const Deal& deal, const SensitivityAxis& rows,
                          const SensitivityAxis& columns, SensitivityMetric metric,
                          QThreadPool* pool = nullptr);

    // Whether the deal has a value of the input to vary: every input but rehabCost,
    // rentGrowth, exitCapRate and interestOnlyYears, which a deal may leave unset.
    static bool isAvailable(const Deal& deal, SensitivityInput input);

    // The inputs a user may pick for the deal, in the order to offer them: purchase price,
    // monthly rent, interest rate, down payment share, vacancy, expenses, appreciation, hold
    // period, then rehab cost, rent growth, exit cap rate and interest-only years when the
    // deal sets them.
    static QList<SensitivityInput> offeredInputs(const Deal& deal);

    // The metrics a user may pick, in the order to offer them: IRR, cash-on-cash, NPV, cap
    // rate, debt coverage, monthly cash flow, Glimmox Score.
    static QList<SensitivityMetric> offeredMetrics();

    // The input's value in the deal, in the unit its absolute steps use (the down payment
    // share in percent, the whole-year inputs in years); 0 for an unset rehab cost, exit cap
    // rate or interest-only years, the appreciation for an unset rent growth.
    static double valueOf(const Deal& deal, SensitivityInput input);

    // The deal's base input the input varies (its row of dealFields, whose order the first
    // ten inputs keep); none for the others.
    static const DealField* baseField(SensitivityInput input);

    // The input's name as a user reads it ("Purchase Price", "Down Payment Share", …): a base
    // input's label, but shorter for the vacancy, the expenses and the appreciation.
    static QString inputName(SensitivityInput input);
    // The metric's name as a user reads it ("IRR", "Cash-on-Cash", "Monthly Cash Flow", …).
    static QString metricName(SensitivityMetric metric);
};

} // namespace glimmox
