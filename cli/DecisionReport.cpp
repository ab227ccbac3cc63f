/*
 * Formats the results of the price search and of the sensitivity grid as UTF-8 bytes, either a
 * JSON line or an aligned text table, and leaves the writing to the caller. Two constant tables
 * pair enum values with command-line names and serve lookups in both directions. A grid holds
 * changes per axis, not input values, so the grid formats work the values out again by varying the
 * deal; that deal must be the one the grid was calculated from. A failed cell or search is
 * formatted as part of the result.
 */
#include "cli/DecisionReport.h"

#include "cli/Report.h"
#include "cli/TableText.h"
#include "model/DealFields.h"
#include "model/Money.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace glimmox::cli {

namespace {

using nlohmann::ordered_json;

// inputKey searches this table by value and inputFromKey by name, and both return the first match,
// so neither column may hold duplicates. inputKeys lists the names in this order. The size must
// equal the number of rows: a larger one would add an entry with a null name, which an empty key
// would match.
constexpr std::array<std::pair<SensitivityInput, const char*>, 12> inputNames{{
    {SensitivityInput::purchasePrice, "price"},
    {SensitivityInput::monthlyRent, "rent"},
    {SensitivityInput::interestRate, "rate"},
    {SensitivityInput::downPaymentShare, "down"},
    {SensitivityInput::vacancy, "vacancy"},
    {SensitivityInput::expenses, "expenses"},
    {SensitivityInput::appreciation, "appreciation"},
    {SensitivityInput::holdPeriod, "hold"},
    {SensitivityInput::rehabCost, "rehab"},
    {SensitivityInput::rentGrowth, "rentgrowth"},
    {SensitivityInput::exitCapRate, "exitcap"},
    {SensitivityInput::interestOnlyYears, "io"},
}};

// Works like inputNames, but metricKey has no fallback: a metric without a row here gets an empty
// key in the JSON.
constexpr std::array<std::pair<SensitivityMetric, const char*>, 7> metricNames{{
    {SensitivityMetric::irr, "irr"},
    {SensitivityMetric::cashOnCash, "coc"},
    {SensitivityMetric::npv, "npv"},
    {SensitivityMetric::capRate, "cap"},
    {SensitivityMetric::debtCoverageRatio, "dscr"},
    {SensitivityMetric::monthlyCashFlow, "cashflow"},
    {SensitivityMetric::glimmoxScore, "score"},
}};

// Up to two decimals without trailing zeros: 6.5, 20, 19.75.
QString shortNumber(double value)
{
    // Two fixed decimals guarantee a point, which stops the loop before it reaches zeros of the
    // whole part: 20 goes "20.00", "20.", "20", and 6.5 goes "6.50", "6.5".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // A small negative such as -0.001 formats as "-0.00" and is cut to "-0", so the sign is
    // dropped here.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// An input with a base field takes its unit from that field. Among those without one, where
// baseField returns null, the rehab cost alone counts as money.
bool isMoney(SensitivityInput input)
{
    const DealField* field = Sensitivity::baseField(input);
    return field ? field->unit == DealFieldUnit::money : input == SensitivityInput::rehabCost;
}

// An input without a base field is not in years. Both axisJson and inputValueText decide by this,
// so the JSON integers and the "yr" suffix go together.
bool isYears(SensitivityInput input)
{
    const DealField* field = Sensitivity::baseField(input);
    return field && field->unit == DealFieldUnit::years;
}

// Dereferences the optional that belongs to the target without a test, so that target must be set;
// targetTexts checks this before it calls.
QString targetText(OfferTarget target, const OfferTargets& targets)
{
    switch (target) {
    case OfferTarget::cashOnCash:
        return QStringLiteral("Cash-on-Cash \u2265 ") + percentText(*targets.cashOnCash);
    case OfferTarget::irr:
        return QStringLiteral("IRR \u2265 ") + percentText(*targets.irr);
    case OfferTarget::debtCoverageRatio:
        return QStringLiteral("DCR \u2265 ") +
               QString::asprintf("%.2f", *targets.debtCoverageRatio);
    case OfferTarget::monthlyCashFlow:
        return QStringLiteral("Monthly CF \u2265 ") +
               tableLocale().toCurrencyString(*targets.monthlyCashFlow, QStringLiteral("$"));
    case OfferTarget::glimmoxScore:
        break;
    }
    return QStringLiteral("Score \u2265 ") + QString::number(*targets.glimmoxScore);
}

QStringList targetTexts(const OfferTargets& targets)
{
    QStringList texts;
    const std::pair<bool, OfferTarget> set[] = {
        {targets.cashOnCash.has_value(), OfferTarget::cashOnCash},
        {targets.irr.has_value(), OfferTarget::irr},
        {targets.debtCoverageRatio.has_value(), OfferTarget::debtCoverageRatio},
        {targets.monthlyCashFlow.has_value(), OfferTarget::monthlyCashFlow},
        {targets.glimmoxScore.has_value(), OfferTarget::glimmoxScore},
    };
    for (const auto& [present, target] : set) {
        if (present) {
            texts.append(targetText(target, targets));
        }
    }
    return texts;
}

QByteArray labelledLines(const QList<std::pair<QString, QString>>& lines)
{
    // Needs a first pass for the widest label so that the values line up. With "File" and "Maximum
    // Offer" the width is 13, and "File" gets nine spaces of padding plus the two that separate
    // the columns.
    qsizetype width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.first.size());
    }
    QByteArray text;
    for (const auto& [label, value] : lines) {
        text += (label.leftJustified(width) + QStringLiteral("  ") + value).toUtf8() + '\n';
    }
    return text;
}

// The values the axis gives its input, one per change.
QList<double> axisValues(const Deal& deal, const SensitivityAxis& axis,
                         const QList<double>& changes)
{
    QList<double> values;
    values.reserve(changes.size());
    // Reads the value back from the varied deal instead of working it out from the step, so an
    // adjustment made while varying shows in the headings too.
    for (const double change : changes) {
        values.append(Sensitivity::valueOf(Sensitivity::varied(deal, axis, change), axis.input));
    }
    return values;
}

ordered_json axisJson(const SensitivityAxis& axis, const QList<double>& values)
{
    ordered_json list = ordered_json::array();
    for (const double value : values) {
        if (isYears(axis.input)) {
            list.push_back(static_cast<std::int64_t>(value));
        } else {
            list.push_back(jsonNumber(value));
        }
    }
    ordered_json object = ordered_json::object();
    object["input"] = inputKey(axis.input).toStdString();
    object["values"] = std::move(list);
    return object;
}

} // namespace

// Whatever is neither money nor years is shown as a percentage, so an input with another unit
// needs its own branch. 5 becomes "5 yr" for a years input, 6.5 becomes "6.5%" for a percent one.
QString inputValueText(SensitivityInput input, double value)
{
    if (isMoney(input)) {
        return wholeDollarText(value, tableLocale());
    }
    if (isYears(input)) {
        return QStringLiteral("%1 yr").arg(shortNumber(value));
    }
    return shortNumber(value) + QLatin1Char('%');
}

// The format follows from the metric: 1.256 as a coverage ratio reads "1.26". A score leaves the
// switch and is cast to an integer, which cuts off any fraction.
QString cellText(SensitivityMetric metric, double value)
{
    switch (metric) {
    case SensitivityMetric::cashOnCash:
    case SensitivityMetric::irr:
    case SensitivityMetric::capRate:
        return percentText(value);
    case SensitivityMetric::npv:
    case SensitivityMetric::monthlyCashFlow:
        return wholeDollarText(value, tableLocale());
    case SensitivityMetric::debtCoverageRatio:
        return QString::asprintf("%.2f", value);
    case SensitivityMetric::glimmoxScore:
        break;
    }
    return QString::number(static_cast<qint64>(value));
}

QByteArray maxOfferJsonLine(const QString& file, const MaxOfferOutcome& outcome,
                            const std::optional<MaxOfferLimit>& limit)
{
    // An ordered_json keeps its keys in insertion order, so the order of the assignments below is
    // the order in the output. Price, metrics and error appear in both shapes, with null for what
    // does not apply.
    ordered_json line = ordered_json::object();
    line["file"] = file.toStdString();
    if (outcome) {
        line["price"] = jsonNumber(outcome->price);
        line["metrics"] = analysisFiguresJson(outcome->metrics);
        line["error"] = nullptr;
        if (limit) {
            line["limitedBy"] = limit->key().toStdString();
        }
        return jsonLine(line);
    }
    const MaxOfferFailure& failure = outcome.error();
    line["price"] = nullptr;
    line["metrics"] = nullptr;
    line["error"] = failure.message.toStdString();
    // Wrapping the key in ordered_json gives both branches of the conditional one type, and
    // nullptr then becomes JSON null.
    line["failingTarget"] =
        failure.failingTarget ? ordered_json(offerTargetKey(*failure.failingTarget)) : nullptr;
    line["calculationError"] =
        failure.calculationError ? ordered_json(failure.calculationError->toStdString()) : nullptr;
    return jsonLine(line);
}

QByteArray maxOfferTable(const QString& file, const OfferTargets& targets,
                         const MaxOfferOutcome& outcome, const std::optional<MaxOfferLimit>& limit)
{
    QList<std::pair<QString, QString>> lines{
        {QStringLiteral("File"), visibleText(file)},
        {QStringLiteral("Targets"), targetTexts(targets).join(QStringLiteral(", "))},
    };
    if (!outcome) {
        const MaxOfferFailure& failure = outcome.error();
        lines.append({QStringLiteral("Maximum Offer"), QStringLiteral("\u2014")});
        lines.append({QStringLiteral("Error"), visibleText(failure.message)});
        // A failing target takes precedence over a calculation error; with neither set the table
        // ends after the error message.
        if (failure.failingTarget) {
            lines.append(
                {QStringLiteral("Failing at $1"), targetText(*failure.failingTarget, targets)});
        } else if (failure.calculationError) {
            lines.append({QStringLiteral("Failing at $1"), visibleText(*failure.calculationError)});
        }
        return labelledLines(lines);
    }
    // This is the deal from the outcome, not the one read from the file, so the amounts below
    // belong to the solved price.
    const Deal& deal = outcome->deal;
    lines.append({QStringLiteral("Maximum Offer"), wholeDollarText(outcome->price, tableLocale())});
    if (limit) {
        switch (limit->kind) {
        case MaxOfferLimit::Kind::target:
            lines.append({QStringLiteral("Limited by"),
                          targetText(limit->target.value_or(OfferTarget::irr), targets)});
            break;
        case MaxOfferLimit::Kind::calculation:
            lines.append({QStringLiteral("Limited by"),
                          visibleText(limit->calculationError.value_or(QString()))});
            break;
        case MaxOfferLimit::Kind::range:
            lines.append(
                {QStringLiteral("Limited by"),
                 QStringLiteral("the search range (%1 x the price)").arg(MaxOffer::rangeFactor)});
            break;
        }
    }
    for (double Deal::*input : {&Deal::downPayment, &Deal::loanAmount}) {
        lines.append({QString::fromLatin1(dealField(input).label),
                      wholeDollarText(deal.*input, tableLocale())});
    }
    if (deal.closingCosts) {
        lines.append(
            {QStringLiteral("Closing Costs"), wholeDollarText(*deal.closingCosts, tableLocale())});
    }
    return labelledLines(lines) + '\n' +
           analysisTable({AnalysisRow{file, deal.name, outcome->metrics}}, true);
}

QString inputKey(SensitivityInput input)
{
    for (const auto& [value, key] : inputNames) {
        if (value == input) {
            return QString::fromLatin1(key);
        }
    }
    // Reached for an input missing from inputNames. A display name such as "Hold Period" would
    // become "holdperiod", a key inputFromKey does not accept.
    return Sensitivity::inputName(input).toLower().remove(QLatin1Char(' '));
}

std::optional<SensitivityInput> inputFromKey(const QString& key)
{
    for (const auto& [value, name] : inputNames) {
        if (key == QLatin1StringView(name)) {
            return value;
        }
    }
    return std::nullopt;
}

QStringList inputKeys()
{
    QStringList keys;
    for (const auto& [value, key] : inputNames) {
        keys.append(QString::fromLatin1(key));
    }
    return keys;
}

QString metricKey(SensitivityMetric metric)
{
    for (const auto& [value, key] : metricNames) {
        if (value == metric) {
            return QString::fromLatin1(key);
        }
    }
    return {};
}

std::optional<SensitivityMetric> metricFromKey(const QString& key)
{
    for (const auto& [value, name] : metricNames) {
        if (key == QLatin1StringView(name)) {
            return value;
        }
    }
    return std::nullopt;
}

QStringList metricKeys()
{
    QStringList keys;
    for (const auto& [value, key] : metricNames) {
        keys.append(QString::fromLatin1(key));
    }
    return keys;
}

QByteArray sensitivityJsonLine(const Deal& deal, const SensitivityGrid& grid)
{
    ordered_json cells = ordered_json::array();
    for (const QList<SensitivityCell>& row : grid.cells) {
        ordered_json line = ordered_json::array();
        for (const SensitivityCell& cell : row) {
            // A failed cell becomes null, which holds its place so that later cells still match
            // their column's value. The error text is not part of the JSON.
            if (!cell) {
                line.push_back(nullptr);
            } else if (grid.metric == SensitivityMetric::glimmoxScore) {
                line.push_back(static_cast<std::int64_t>(*cell));
            } else {
                line.push_back(jsonNumber(*cell));
            }
        }
        cells.push_back(std::move(line));
    }
    ordered_json object = ordered_json::object();
    object["metric"] = metricKey(grid.metric).toStdString();
    object["rows"] = axisJson(grid.rows, axisValues(deal, grid.rows, grid.rowChanges));
    object["cols"] = axisJson(grid.columns, axisValues(deal, grid.columns, grid.columnChanges));
    object["cells"] = std::move(cells);
    return jsonLine(object);
}

QByteArray sensitivityTable(const Deal& deal, const SensitivityGrid& grid)
{
    const QList<double> rowValues = axisValues(deal, grid.rows, grid.rowChanges);
    const QList<double> columnValues = axisValues(deal, grid.columns, grid.columnChanges);
    // The first column holds the row input's values, so its heading names both inputs, the row
    // input before the backslash. The table is one column wider than the grid.
    std::vector<Column> columns{{Sensitivity::inputName(grid.rows.input) + QStringLiteral(" \\ ") +
                                     Sensitivity::inputName(grid.columns.input),
                                 Align::left}};
    for (const double value : columnValues) {
        columns.push_back({inputValueText(grid.columns.input, value), Align::right});
    }
    QList<QStringList> rows;
    QStringList errors;
    for (qsizetype r = 0; r < grid.cells.size(); ++r) {
        QStringList line{inputValueText(grid.rows.input, rowValues.at(r))};
        for (qsizetype c = 0; c < grid.cells.at(r).size(); ++c) {
            const SensitivityCell& cell = grid.cells.at(r).at(c);
            QString text = cell ? cellText(grid.metric, *cell) : QStringLiteral("\u2014");
            // The unchanged deal sits where both changes are 0; with one zero the other input is
            // still varied. The star follows the dash too when that cell failed.
            if (grid.rowChanges.at(r) == 0 && grid.columnChanges.at(c) == 0) {
                text += QLatin1Char('*');
            }
            // Many cells can fail for the same reason, so a message is kept once, in the order
            // first met, for the lines under the table.
            if (!cell && !errors.contains(cell.error())) {
                errors.append(cell.error());
            }
            line.append(text);
        }
        rows.append(std::move(line));
    }
    QByteArray text =
        Sensitivity::metricName(grid.metric).toUtf8() + '\n' + alignedTable(columns, rows);
    text += "* the deal as entered\n";
    for (const QString& error : errors) {
        text += (QStringLiteral("\u2014 ") + visibleText(error)).toUtf8() + '\n';
    }
    return text;
}

} // namespace glimmox::cli
