/*
 * Varies one or two inputs of a deal and works out a metric for each variation, giving a grid of
 * figures or error texts. An axis turns into a list of changes, varied applies a change to a copy
 * of the deal, and cellOf runs the calculation for the metric. Both grid builders start from
 * emptyGrid, which checks the axes and the metric before any cell is computed. One then fills the
 * cells on the calling thread; the other collects them from row tasks on a thread pool, which
 * share a promise and a count of the rows still running.
 */
#include "engine/Sensitivity.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/WorkPool.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <QPromise>
#include <utility>

namespace glimmox {

namespace {

// A relative change is a percentage of the value: 200000 with a change of 10 gives 220000. An
// absolute one is added in the input's own unit: 6.5 with a change of 0.5 gives 7.
double changedValue(double value, const SensitivityAxis& axis, double change)
{
    if (axis.kind == SensitivityAxis::Step::relative) {
        return value * (1 + change / 100);
    }
    return value + change;
}

// Terms are whole years, so the changed value is rounded to the nearest one, halves away from
// zero. A small relative change can therefore have no effect: 5 years plus 2 % is 5.1, which is 5
// again, while 30 years plus 2 % is 30.6, which becomes 31.
std::int64_t changedYears(std::int64_t years, const SensitivityAxis& axis, double change)
{
    const double value = std::round(changedValue(static_cast<double>(years), axis, change));
    // Far outside every valid term; validation of the varied deal reports it.
    constexpr double limit = 1e15;
    // Written as a negated comparison so that NaN lands here too, and gets the positive limit.
    // Converting a double outside the integer's range is undefined behaviour, so the clamp has to
    // come before the cast below.
    if (!(std::abs(value) < limit)) {
        return value < 0 ? -static_cast<std::int64_t>(limit) : static_cast<std::int64_t>(limit);
    }
    return static_cast<std::int64_t>(value);
}

std::expected<void, FinancialCalculationError> checkAxis(const SensitivityAxis& axis)
{
    // Infinity passes the comparison with 0, so finiteness is tested as well. Direction comes from
    // changes(), which runs from minus to plus, hence a step is never negative.
    if (!(std::isfinite(axis.step) && axis.step > 0)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Sensitivity step must be a positive number")));
    }
    // 0 is allowed and yields a single row or column holding the unchanged deal.
    if (axis.stepsEachWay < 0 || axis.stepsEachWay > Sensitivity::maximumStepsEachWay) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("Sensitivity steps must be between 0 and %1 each way")
                .arg(Sensitivity::maximumStepsEachWay)));
    }
    return {};
}

std::expected<void, FinancialCalculationError> checkAxis(const Deal& deal,
                                                         const SensitivityAxis& axis)
{
    if (auto usable = checkAxis(axis); !usable) {
        return usable;
    }
    if (!Sensitivity::isAvailable(deal, axis.input)) {
        // Turns a title-case name into the start of a sentence: "Exit Cap Rate" becomes "Exit cap
        // rate". Indexing the first character relies on inputName never returning an empty string.
        QString name = Sensitivity::inputName(axis.input).toLower();
        name[0] = name[0].toUpper();
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("%1 is not set for this deal, so it cannot be varied").arg(name)));
    }
    return {};
}

// What the row tasks of one async::calculateSensitivityCells run share; the last row to stop
// finishes the future.
struct CellsRun
{
    QPromise<SensitivityGridCell> promise;
    // Counts rows, not cells; it is set to the number of rows before the first task is queued.
    std::atomic<qsizetype> remaining = 0;
};

void stopRow(const std::shared_ptr<CellsRun>& run)
{
    // fetch_sub returns the count before the subtraction, so 1 identifies the last row, and just
    // one task finishes the promise. The acquire-release order makes the work of the other rows
    // visible to that task before it does so.
    if (run->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        run->promise.finish();
    }
}

QString unexpectedError(const std::exception_ptr& error)
{
    const QString prefix = QStringLiteral("Unexpected calculation error: ");
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers below
        // tell a std::exception, which has a text, from anything else.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return prefix + QString::fromUtf8(exception.what());
    } catch (...) {
        return prefix + QStringLiteral("unknown exception");
    }
}

} // namespace

// Each axis has five steps each way, so 11 values. The ranges are 2.5 points either side for the
// rates, 1.25 points for the exit cap rate, five years for the terms and 10 % for the remaining
// inputs.
SensitivityAxis SensitivityAxis::standard(SensitivityInput input)
{
    switch (input) {
    case SensitivityInput::interestRate:
    case SensitivityInput::vacancy:
    case SensitivityInput::appreciation:
    case SensitivityInput::rentGrowth:
    case SensitivityInput::downPaymentShare:
        return {input, 0.5, 5, Step::absolute};
    case SensitivityInput::exitCapRate:
        return {input, 0.25, 5, Step::absolute};
    case SensitivityInput::holdPeriod:
    case SensitivityInput::loanTerm:
    case SensitivityInput::interestOnlyYears:
        // A whole-year step, because changedYears rounds: a fraction of a year would give
        // neighbouring cells the same term.
        return {input, 1, 5, Step::absolute};
    case SensitivityInput::purchasePrice:
    case SensitivityInput::downPayment:
    case SensitivityInput::loanAmount:
    case SensitivityInput::monthlyRent:
    case SensitivityInput::expenses:
    case SensitivityInput::rehabCost:
        break;
    }
    return {input, 2, 5, Step::relative};
}

// Ascending and symmetric around 0, with 2 × stepsEachWay + 1 entries: a step of 0.5 and two steps
// each way give -1, -0.5, 0, 0.5, 1. The position in this list is the row or column index of the
// grid.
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

// Works on a copy and does not check the outcome, so a changed field can leave its valid range,
// such as a vacancy below 0. That is left to the calculation, whose error then becomes the cell's
// content.
Deal Sensitivity::varied(const Deal& deal, const SensitivityAxis& axis, double change)
{
    Deal result = deal;
    // Returns the deal exactly as entered, so the middle cell matches the deal's own figure. Going
    // through the switch would also turn an unset optional into a set one, for example a rehab
    // cost of 0.
    if (change == 0) {
        return result;
    }
    switch (axis.input) {
    case SensitivityInput::purchasePrice:
        result.purchasePrice = changedValue(deal.purchasePrice, axis, change);
        // The down payment, the loan and the closing costs keep their shares of the price, as
        // in the maximum-offer back-solve; a set after-repair value stays as entered.
        if (axis.kind == SensitivityAxis::Step::relative) {
            // The same percentage applied to price and amounts leaves their ratios as they were,
            // so no factor is needed here.
            result.downPayment = changedValue(deal.downPayment, axis, change);
            result.loanAmount = changedValue(deal.loanAmount, axis, change);
            if (deal.closingCosts) {
                result.closingCosts = changedValue(*deal.closingCosts, axis, change);
            }
        } else if (deal.purchasePrice != 0) {
            // An absolute step in dollars becomes a ratio first. Raising a price of 200000 by
            // 10000 gives 1.05, so a down payment of 40000 becomes 42000 and a loan of 160000
            // becomes 168000. A price of 0 has no shares to keep, so the amounts then stay
            // unchanged.
            const double factor = result.purchasePrice / deal.purchasePrice;
            result.downPayment = deal.downPayment * factor;
            result.loanAmount = deal.loanAmount * factor;
            if (deal.closingCosts) {
                result.closingCosts = *deal.closingCosts * factor;
            }
        }
        break;
    case SensitivityInput::downPayment:
        // The loan stays put, so down payment and loan together no longer add up to the same sum;
        // downPaymentShare is the input that moves money between the two.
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
    case SensitivityInput::downPaymentShare:
        // With the price fixed, scaling the share by a percentage is the same as scaling the
        // amount. An absolute change is in points of the price: 5 points of 200000 turn a down
        // payment of 40000 into 50000.
        result.downPayment = axis.kind == SensitivityAxis::Step::relative
                                 ? changedValue(deal.downPayment, axis, change)
                                 : deal.downPayment + deal.purchasePrice * (change / 100);
        // The loan takes up the opposite of the down payment's move, keeping their sum: 10000 more
        // down makes a loan of 160000 one of 150000.
        result.loanAmount = deal.loanAmount - (result.downPayment - deal.downPayment);
        break;
    case SensitivityInput::rehabCost:
        result.rehabCost = changedValue(deal.rehabCost.value_or(0), axis, change);
        break;
    case SensitivityInput::rentGrowth:
        // valueOf supplies the appreciation rate when no rent growth is set, so the change starts
        // from that rate and not from 0.
        result.rentGrowth = changedValue(valueOf(deal, SensitivityInput::rentGrowth), axis, change);
        break;
    case SensitivityInput::exitCapRate:
        result.exitCapRate = changedValue(deal.exitCapRate.value_or(0), axis, change);
        break;
    case SensitivityInput::interestOnlyYears:
        result.interestOnlyYears = changedYears(deal.interestOnlyYears.value_or(0), axis, change);
        break;
    }
    return result;
}

// Only the inputs held as optionals depend on the deal. A new optional input needs a case here, or
// the default would report it as available even when unset.
bool Sensitivity::isAvailable(const Deal& deal, SensitivityInput input)
{
    switch (input) {
    case SensitivityInput::rehabCost:
        return deal.rehabCost.has_value();
    case SensitivityInput::rentGrowth:
        return deal.rentGrowth.has_value();
    case SensitivityInput::exitCapRate:
        return deal.exitCapRate.has_value();
    case SensitivityInput::interestOnlyYears:
        return deal.interestOnlyYears.has_value();
    default:
        return true;
    }
}

// Down payment, loan amount and loan term are not offered, though varied accepts them. The
// optional inputs follow the fixed ones, and only when the deal sets them.
QList<SensitivityInput> Sensitivity::offeredInputs(const Deal& deal)
{
    QList<SensitivityInput> inputs{
        SensitivityInput::purchasePrice, SensitivityInput::monthlyRent,
        SensitivityInput::interestRate,  SensitivityInput::downPaymentShare,
        SensitivityInput::vacancy,       SensitivityInput::expenses,
        SensitivityInput::appreciation,  SensitivityInput::holdPeriod,
    };
    for (const SensitivityInput optional :
         {SensitivityInput::rehabCost, SensitivityInput::rentGrowth, SensitivityInput::exitCapRate,
          SensitivityInput::interestOnlyYears}) {
        if (isAvailable(deal, optional)) {
            inputs.append(optional);
        }
    }
    return inputs;
}

QList<SensitivityMetric> Sensitivity::offeredMetrics()
{
    return {SensitivityMetric::irr,
            SensitivityMetric::cashOnCash,
            SensitivityMetric::npv,
            SensitivityMetric::capRate,
            SensitivityMetric::debtCoverageRatio,
            SensitivityMetric::monthlyCashFlow,
            SensitivityMetric::glimmoxScore};
}

// The enumerators up to holdPeriod double as indices into dealFields. Inputs after it have no
// table entry and give null, which valueOf uses to pick its special cases.
const DealField* Sensitivity::baseField(SensitivityInput input)
{
    // Guards the cast below at compile time by checking three positions and the table's length.
    // Swapping two other entries would go unnoticed, so enum and table have to be reordered
    // together.
    static_assert(
        dealFields[static_cast<int>(SensitivityInput::purchasePrice)].number ==
            &Deal::purchasePrice &&
        dealFields[static_cast<int>(SensitivityInput::loanTerm)].whole == &Deal::loanTerm &&
        dealFields[static_cast<int>(SensitivityInput::holdPeriod)].whole == &Deal::holdPeriod &&
        static_cast<std::size_t>(SensitivityInput::holdPeriod) + 1 == std::size(dealFields));
    const auto index = static_cast<std::size_t>(input);
    return index < std::size(dealFields) ? &dealFields[index] : nullptr;
}

double Sensitivity::valueOf(const Deal& deal, SensitivityInput input)
{
    if (const DealField* field = baseField(input)) {
        return dealFieldValue(deal, *field);
    }
    if (input == SensitivityInput::downPaymentShare) {
        // In percent, so 40000 down on 200000 is 20. A price of 0 gives 0 instead of a division by
        // zero.
        return deal.purchasePrice != 0 ? deal.downPayment / deal.purchasePrice * 100 : 0;
    }
    if (input == SensitivityInput::rehabCost) {
        return deal.rehabCost.value_or(0);
    }
    if (input == SensitivityInput::exitCapRate) {
        return deal.exitCapRate.value_or(0);
    }
    if (input == SensitivityInput::interestOnlyYears) {
        return static_cast<double>(deal.interestOnlyYears.value_or(0));
    }
    // Rent growth is the one input left at this point; a new input without a branch above would
    // silently be read as rent growth.
    return deal.rentGrowth.value_or(deal.appreciation);
}

QString Sensitivity::inputName(SensitivityInput input)
{
    switch (input) {
    case SensitivityInput::vacancy:
        return QStringLiteral("Vacancy");
    case SensitivityInput::expenses:
        return QStringLiteral("Expenses");
    case SensitivityInput::appreciation:
        return QStringLiteral("Appreciation");
    case SensitivityInput::downPaymentShare:
        return QStringLiteral("Down Payment Share");
    case SensitivityInput::rehabCost:
        return QStringLiteral("Rehab Cost");
    case SensitivityInput::rentGrowth:
        return QStringLiteral("Rent Growth");
    case SensitivityInput::exitCapRate:
        return QStringLiteral("Exit Cap Rate");
    case SensitivityInput::interestOnlyYears:
        return QStringLiteral("Interest-Only Years");
    default:
        break;
    }
    // Dereferences the table entry unchecked, so each input outside dealFields must have its own
    // case above.
    return QString::fromLatin1(baseField(input)->label);
}

QString Sensitivity::metricName(SensitivityMetric metric)
{
    switch (metric) {
    case SensitivityMetric::cashOnCash:
        return QStringLiteral("Cash-on-Cash");
    case SensitivityMetric::irr:
        return QStringLiteral("IRR");
    case SensitivityMetric::npv:
        return QStringLiteral("NPV");
    case SensitivityMetric::capRate:
        return QStringLiteral("Cap Rate");
    case SensitivityMetric::debtCoverageRatio:
        return QStringLiteral("Debt Coverage");
    case SensitivityMetric::glimmoxScore:
        return QStringLiteral("Glimmox Score");
    case SensitivityMetric::lpIrr:
        return QStringLiteral("LP IRR");
    case SensitivityMetric::lpEquityMultiple:
        return QStringLiteral("LP Equity Multiple");
    case SensitivityMetric::monthlyCashFlow:
        break;
    }
    return QStringLiteral("Monthly Cash Flow");
}

SensitivityCell Sensitivity::metricOf(const CalculationResult& result, SensitivityMetric metric)
{
    // Checked before any figure is read, so a failed calculation puts its error text in the cell,
    // whatever the metric.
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
    case SensitivityMetric::monthlyCashFlow:
        if (const std::optional<double> value = result.monthlyCashFlow()) {
            return *value;
        }
        return std::unexpected(QStringLiteral("Monthly cash flow is not available"));
    case SensitivityMetric::lpIrr:
    case SensitivityMetric::lpEquityMultiple:
        break;
    }
    // The investors' metrics come from the syndication waterfall, not from this result. cellOf
    // handles them before calling here; a direct call gets NaN, not an error.
    return std::numeric_limits<double>::quiet_NaN();
}

// Runs one full calculation per cell, choosing the engine entry by metric: the syndication
// waterfall for the two investor figures, calculateAllMetrics for the others.
SensitivityCell Sensitivity::cellOf(const Deal& deal, SensitivityMetric metric)
{
    if (metric != SensitivityMetric::lpIrr && metric != SensitivityMetric::lpEquityMultiple) {
        return metricOf(FinancialCalculator::calculateAllMetrics(deal), metric);
    }
    const auto waterfall = FinancialCalculator::calculateSyndication(deal);
    if (!waterfall) {
        return std::unexpected(waterfall.error().errorDescription());
    }
    const SyndicationResult::Figure& figure =
        metric == SensitivityMetric::lpIrr ? waterfall->lpIrr : waterfall->lpEquityMultiple;
    // A waterfall can succeed while one of its figures fails, so the figure carries an error of
    // its own.
    if (!figure) {
        return std::unexpected(figure.error().errorDescription());
    }
    return *figure;
}

bool Sensitivity::isAvailable(const Deal& deal, SensitivityMetric metric)
{
    return deal.syndication.has_value() ||
           (metric != SensitivityMetric::lpIrr && metric != SensitivityMetric::lpEquityMultiple);
}

// Reports the first problem found, in the order rows, columns, metric. On success the changes are
// filled in and cells is left empty for the caller, so both grid builders reject the same requests
// with the same messages.
std::expected<SensitivityGrid, FinancialCalculationError>
Sensitivity::emptyGrid(const Deal& deal, const SensitivityAxis& rows,
                       const SensitivityAxis& columns, SensitivityMetric metric)
{
    if (auto usable = checkAxis(deal, rows); !usable) {
        return std::unexpected(usable.error());
    }
    if (auto usable = checkAxis(deal, columns); !usable) {
        return std::unexpected(usable.error());
    }
    if (!isAvailable(deal, metric)) {
        return std::unexpected(FinancialCalculationError::invalidInput(
            QStringLiteral("%1 needs a syndication structure").arg(metricName(metric))));
    }
    return SensitivityGrid{rows, columns, metric, rows.changes(), columns.changes(), {}};
}

std::expected<SensitivityGrid, FinancialCalculationError>
Sensitivity::calculateGrid(const Deal& deal, const SensitivityAxis& rows,
                           const SensitivityAxis& columns, SensitivityMetric metric)
{
    auto grid = emptyGrid(deal, rows, columns, metric);
    if (!grid) {
        return grid;
    }
    grid->cells.reserve(grid->rowChanges.size());
    for (const double rowChange : grid->rowChanges) {
        // The column's change is applied on top of the row's, so it sees the row's values. With
        // price +10 % from 200000 in the row, a column of +5 points of down payment share adds 5 %
        // of 220000, which is 11000.
        const Deal rowDeal = varied(deal, rows, rowChange);
        QList<SensitivityCell> line;
        line.reserve(grid->columnChanges.size());
        for (const double columnChange : grid->columnChanges) {
            line.append(cellOf(varied(rowDeal, columns, columnChange), metric));
        }
        grid->cells.append(std::move(line));
    }
    return grid;
}

// Queues one task per row and returns without waiting. Cells arrive in whatever order the rows
// progress, so each result carries its row and column, and a consumer must place it by those and
// not by its position.
QFuture<SensitivityGridCell>
async::calculateSensitivityCells(const Deal& deal, const SensitivityGrid& grid, QThreadPool* pool)
{
    QThreadPool* const target = pool ? pool : workPool();
    auto run = std::make_shared<CellsRun>();
    run->promise.start();
    QFuture<SensitivityGridCell> future = run->promise.future();
    const qsizetype rows = grid.rowChanges.size();
    const qsizetype columns = grid.columnChanges.size();
    // Without rows no task would ever call stopRow and the future would never finish, so an empty
    // grid is finished here.
    if (rows == 0 || columns == 0) {
        run->promise.finish();
        return future;
    }
    // Must be set before the first task is queued, since a quick row may count itself off while
    // the loop is still starting others.
    run->remaining.store(rows, std::memory_order_relaxed);
    for (qsizetype r = 0; r < rows; ++r) {
        // The task captures copies because it may run after this function has returned and the
        // caller's deal and grid are gone. The shared pointer keeps the promise alive until the
        // last row has stopped.
        target->start([run, deal, axes = std::pair{grid.rows, grid.columns}, metric = grid.metric,
                       rowChange = grid.rowChanges.at(r), columnChanges = grid.columnChanges, r,
                       columns] {
            // Declared outside the try block so that the handler knows which cell the row had
            // reached.
            qsizetype c = 0;
            try {
                const Deal rowDeal = Sensitivity::varied(deal, axes.first, rowChange);
                // Cancellation is noticed between cells: a calculation under way is completed, and
                // the row then ends early but still counts itself off below.
                for (; c < columns && !run->promise.isCanceled(); ++c) {
                    SensitivityCell value = Sensitivity::cellOf(
                        Sensitivity::varied(rowDeal, axes.second, columnChanges.at(c)), metric);
                    run->promise.addResult(SensitivityGridCell{r, c, std::move(value)});
                }
            } catch (...) {
                // The rest of the row carries the error; a cell already reported keeps its figure.
                const QString message = unexpectedError(std::current_exception());
                // Starts at the cell that threw. If that was cell 3 of 11, cells 0 to 2 keep their
                // figures and 3 to 10 get the message; a failure while building rowDeal marks the
                // whole row.
                for (; c < columns; ++c) {
                    run->promise.addResult(SensitivityGridCell{r, c, std::unexpected(message)});
                }
            }
            // Reached after a complete, a cancelled and a failed row alike; a path that skipped it
            // would leave the future unfinished and its waiters blocked.
            stopRow(run);
        });
    }
    return future;
}

// Gives the same layout as calculateGrid but spreads the rows over the pool, blocking the calling
// thread until the last row has stopped.
std::expected<SensitivityGrid, FinancialCalculationError>
Sensitivity::calculateGridParallel(const Deal& deal, const SensitivityAxis& rows,
                                   const SensitivityAxis& columns, SensitivityMetric metric,
                                   QThreadPool* pool)
{
    auto grid = emptyGrid(deal, rows, columns, metric);
    if (!grid) {
        return grid;
    }
    QFuture<SensitivityGridCell> future = async::calculateSensitivityCells(deal, *grid, pool);
    future.waitForFinished();
    const qsizetype columnCount = grid->columnChanges.size();
    // Gives the grid its full size first, because results come in arrival order and are written by
    // index. The zeros are placeholders that the loop below overwrites.
    grid->cells.fill(QList<SensitivityCell>(columnCount, SensitivityCell(0.0)),
                     grid->rowChanges.size());
    for (qsizetype i = 0; i < qsizetype(future.resultCount()); ++i) {
        const SensitivityGridCell& cell = future.resultAt(int(i));
        grid->cells[cell.row][cell.column] = cell.value;
    }
    return grid;
}

} // namespace glimmox
