/*
 * Runs two risk commands on a deal: a tornado chart of one metric and a Monte Carlo run. Each
 * entry point parses its arguments and passes them to tornado or risk, which check the options,
 * read the deal, call the engine and write the result as text or JSON. Bad usage or input returns
 * before anything is calculated, while a failure inside a finished result is still printed and
 * shows in the exit code. A run can also be written as one line per path, and readPathLines turns
 * such lines back into paths, so a merged run goes through the same summarize call and the same
 * printers as a direct one.
 */
#include "cli/RiskCommands.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DealInput.h"
#include "cli/DecisionReport.h"
#include "cli/TableText.h"
#include "engine/Risk.h"
#include "model/Money.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <expected>
#include <nlohmann/json.hpp>
#include <QFile>
#include <QLocale>
#include <vector>

namespace glimmox::cli {

namespace {

using nlohmann::ordered_json;

// LP IRR is a flag on TornadoMetric and not a SensitivityMetric, so metricKeys() does not list it.
// Parsing, JSON output and the error message share this constant and so agree on the spelling.
constexpr char lpIrrKey[] = "lpirr";

// Tries the LP key first and leaves the others to metricFromKey. An empty result means an unknown
// key, and the caller words the error.
std::optional<TornadoMetric> tornadoMetricFromKey(const QString& key)
{
    if (key == QLatin1StringView(lpIrrKey)) {
        return TornadoMetric::investorsIrr();
    }
    if (const std::optional<SensitivityMetric> metric = metricFromKey(key)) {
        return TornadoMetric{*metric, false};
    }
    return std::nullopt;
}

// The reverse of tornadoMetricFromKey. When lpIrr is set it decides alone, and metric.metric is
// not looked at.
QString tornadoMetricKey(TornadoMetric metric)
{
    return metric.lpIrr ? QString::fromLatin1(lpIrrKey) : metricKey(metric.metric);
}

// cellText formats by SensitivityMetric, which has no say over LP IRR, so that one is formatted
// here as a percentage. The base, both ends and the spread of a chart go through this function and
// share one format.
QString tornadoValueText(TornadoMetric metric, double value)
{
    return metric.lpIrr ? percentText(value) : cellText(metric.metric, value);
}

// INPUT=STEP, STEP in percent of the value when it ends in "%", else in the input's own unit.
std::expected<TornadoSwing, QString> swingOf(const QString& text)
{
    // Splits at the first "=". Without one the whole text counts as the key, so a mistyped input
    // is reported as unknown, and a known input with no step gets the message about the form.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString key = equals < 0 ? text : text.left(equals);
    const std::optional<SensitivityInput> input = inputFromKey(key);
    if (!input) {
        return std::unexpected(QStringLiteral("--swing: unknown input '%1' (one of %2)")
                                   .arg(key, inputKeys().join(QStringLiteral(", "))));
    }
    // Reached only with a known input, so the message can speak of the missing step alone.
    if (equals < 0) {
        return std::unexpected(QStringLiteral("--swing takes INPUT=STEP, found '%1'").arg(text));
    }
    // "INPUT=5%" leaves "5%" here. The percent sign makes the swing relative and is cut off, and
    // "5" is parsed. "INPUT=5" stays absolute with the same number.
    QString step = text.mid(equals + 1);
    TornadoSwing swing{*input, 0, SensitivityAxis::Step::absolute};
    if (step.endsWith(QLatin1Char('%'))) {
        step.chop(1);
        swing.kind = SensitivityAxis::Step::relative;
    }
    bool ok = false;
    // The C locale keeps the decimal point a "." whatever the user's system settings are, so a
    // script gives the same swing on each machine.
    swing.step = QLocale::c().toDouble(step, &ok);
    // The finite check stands beside ok because a parse can succeed and still give infinity or
    // NaN. Zero would move the input nowhere, and a negative step would swap the low and high
    // ends.
    if (!ok || !std::isfinite(swing.step) || swing.step <= 0) {
        // Quotes the text after "=" again, since step may have lost its percent sign by now.
        return std::unexpected(QStringLiteral("--swing: the step must be a positive number, "
                                              "found '%1'")
                                   .arg(text.mid(equals + 1)));
    }
    return swing;
}

// A failed end becomes null, and its message is dropped here. The table is the output that prints
// the messages.
ordered_json cellJson(const SensitivityCell& cell)
{
    return cell ? jsonNumber(*cell) : ordered_json(nullptr);
}

// ordered_json keeps the keys in the order they are assigned, so the order of these statements is
// the order in the output. The bars stay in the order of the chart.
QByteArray tornadoJsonLine(const TornadoChart& chart)
{
    ordered_json bars = ordered_json::array();
    for (const TornadoBar& bar : chart.bars) {
        ordered_json item = ordered_json::object();
        item["input"] = inputKey(bar.swing.input).toStdString();
        item["lowInput"] = jsonNumber(bar.lowInput);
        item["highInput"] = jsonNumber(bar.highInput);
        item["low"] = cellJson(bar.low);
        item["high"] = cellJson(bar.high);
        item["spread"] = jsonNumber(bar.spread);
        bars.push_back(std::move(item));
    }
    ordered_json object = ordered_json::object();
    object["metric"] = tornadoMetricKey(chart.metric).toStdString();
    object["base"] = jsonNumber(chart.base);
    object["bars"] = std::move(bars);
    return jsonLine(object);
}

// Builds three parts: a line with the metric of the unchanged deal, the table of bars, and the
// reasons for the ends that failed.
QByteArray tornadoTable(const TornadoChart& chart)
{
    const std::vector<Column> columns{
        {QStringLiteral("Input"), Align::left},
        {QStringLiteral("Low"), Align::right},
        {QStringLiteral("High"), Align::right},
        {chart.metric.name() + QStringLiteral(" Low"), Align::right},
        {chart.metric.name() + QStringLiteral(" High"), Align::right},
        {QStringLiteral("Spread"), Align::right},
    };
    QList<QStringList> rows;
    // Distinct messages in the order they first turn up. Several bars often fail for one reason,
    // which then needs a single line below the table.
    QStringList errors;
    // Formats one end and, as a side effect, records its error. The loop over the bars must
    // therefore finish before errors is printed.
    const auto text = [&](const SensitivityCell& cell) {
        if (!cell) {
            if (!errors.contains(cell.error())) {
                errors.append(cell.error());
            }
            return QStringLiteral("\u2014");
        }
        return tornadoValueText(chart.metric, *cell);
    };
    for (const TornadoBar& bar : chart.bars) {
        // The spread is the distance between both ends, so one failed end is enough to show a dash
        // in its place.
        const bool failed = !bar.low || !bar.high;
        rows.append(
            {Sensitivity::inputName(bar.swing.input), inputValueText(bar.swing.input, bar.lowInput),
             inputValueText(bar.swing.input, bar.highInput), text(bar.low), text(bar.high),
             failed ? QStringLiteral("\u2014") : tornadoValueText(chart.metric, bar.spread)});
    }
    // The base figure comes first because the low and high columns can only be judged against it.
    QByteArray out = (chart.metric.name() + QStringLiteral(" of the deal as entered: ") +
                      tornadoValueText(chart.metric, chart.base))
                         .toUtf8() +
                     '\n' + alignedTable(columns, rows);
    // Each line starts with the same dash that the failed cells show, so it reads as their legend.
    for (const QString& error : errors) {
        out += (QStringLiteral("\u2014 ") + visibleText(error)).toUtf8() + '\n';
    }
    return out;
}

// Checks go from cheap to costly: the number of files, the options, the deal, what the deal can be
// asked, then the calculation. The first problem ends the command with its message and exit code.
int tornado(const CommandLine& line)
{
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("tornado takes exactly one deal file"));
    }
    // Without --metric the default TornadoMetric is used, and without --swing the list goes to the
    // engine empty.
    TornadoMetric metric;
    std::vector<TornadoSwing> swings;
    // A later --metric replaces an earlier one, while swings add up in the order given. Whatever
    // is not --metric is taken as a swing, so a new option with a value needs its own branch here.
    for (const OptionValue& option : line.values) {
        if (option.name == QStringLiteral("--metric")) {
            const std::optional<TornadoMetric> named = tornadoMetricFromKey(option.value);
            if (!named) {
                return usageError(QStringLiteral("--metric: unknown metric '%1' (one of %2, %3)")
                                      .arg(option.value, metricKeys().join(QStringLiteral(", ")),
                                           QLatin1StringView(lpIrrKey)));
            }
            metric = *named;
            continue;
        }
        const auto swing = swingOf(option.value);
        if (!swing) {
            return usageError(swing.error());
        }
        swings.push_back(*swing);
    }
    const QString& file = line.files.first();
    // Read after the options, so a mistyped option is reported without opening the file.
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    // What the deal cannot be asked is a usage error; a failure of its own figure is not.
    if (metric.lpIrr && !deal->syndication) {
        writeError(file + QStringLiteral(": lpirr: LP IRR needs a syndication"));
        return exitUsageOrInput;
    }
    // swingOf can only tell that an input exists. Whether this deal sets it is known once the deal
    // is read, so that is checked here, before calculating.
    for (const TornadoSwing& swing : swings) {
        if (!Sensitivity::isAvailable(*deal, swing.input)) {
            writeError(file + QStringLiteral(": --swing: the deal does not set %1")
                                  .arg(Sensitivity::inputName(swing.input)));
            return exitUsageOrInput;
        }
    }
    // An error here concerns the chart as a whole, and nothing is written to the output. When
    // single ends fail, the chart still exists and carries the errors in its cells.
    const auto chart = Tornado::calculate(*deal, metric, swings);
    if (!chart) {
        writeError(file + QStringLiteral(": ") + chart.error().errorDescription());
        return exitCalculation;
    }
    writeOut(line.json ? tornadoJsonLine(*chart) : tornadoTable(*chart));
    // The chart has been written by now, so a script gets the usable bars and still learns from
    // the exit code that an end failed.
    const bool failed = std::ranges::any_of(
        chart->bars, [](const TornadoBar& bar) { return !bar.low || !bar.high; });
    return failed ? exitCalculation : exitSuccess;
}

// ---------------------------------------------------------------------------------------------

std::expected<std::int64_t, QString> wholeNumber(const OptionValue& option)
{
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(option.value, &ok);
    if (!ok) {
        return std::unexpected(
            QStringLiteral("%1 needs a whole number, found '%2'").arg(option.name, option.value));
    }
    return value;
}

// Puts the double in as it is, without jsonNumber, for the lines that readPathLines has to read
// back unchanged. The summary uses fractionJson instead.
ordered_json optionalNumber(const std::optional<double>& value)
{
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

// One path as a line of --jsonl: its numbers exactly (shortest round trip, -0 kept), so the
// summary of the lines is the summary of the paths.
QByteArray pathJsonLine(const RiskPath& path, const RiskPlan& plan)
{
    // The seed, discount rate and hurdle are repeated on each line. That makes a line complete by
    // itself and lets readPathLines refuse lines from different runs.
    ordered_json object = ordered_json::object();
    object["path"] = path.index;
    object["seed"] = plan.seed;
    object["discountRate"] = plan.discountRate;
    object["hurdle"] = optionalNumber(plan.hurdle);
    // A failed path has a message and no figures. readPathLines makes the same choice on the
    // "error" key, so the two must change together, as must the names of the figures.
    if (path.error) {
        object["error"] = path.error->toStdString();
    } else {
        object["irr"] = path.irr;
        object["npv"] = path.npv;
        object["equityMultiple"] = path.equityMultiple;
        object["totalProfit"] = path.totalProfit;
        object["lpIrr"] = optionalNumber(path.lpIrr);
        object["lpMultiple"] = optionalNumber(path.lpMultiple);
    }
    return jsonLine(object);
}

// An absent set of percentiles becomes null, so the key is still there for whoever reads the
// summary.
ordered_json percentilesJson(const std::optional<RiskPercentiles>& p)
{
    if (!p) {
        return nullptr;
    }
    ordered_json object = ordered_json::object();
    object["p5"] = jsonNumber(p->p5);
    object["p25"] = jsonNumber(p->p25);
    object["p50"] = jsonNumber(p->p50);
    object["p75"] = jsonNumber(p->p75);
    object["p95"] = jsonNumber(p->p95);
    return object;
}

// Writes the two bounds of the whole histogram and the bare counts. The bins carry no edges of
// their own, so the order of the counts must stay that of the histogram.
ordered_json histogramJson(const std::optional<RiskHistogram>& histogram)
{
    if (!histogram) {
        return nullptr;
    }
    ordered_json object = ordered_json::object();
    object["low"] = jsonNumber(histogram->low);
    object["high"] = jsonNumber(histogram->high);
    ordered_json counts = ordered_json::array();
    for (const std::int64_t count : histogram->counts) {
        counts.push_back(count);
    }
    object["counts"] = std::move(counts);
    return object;
}

// The summary's counterpart of optionalNumber: the value goes through jsonNumber, as the other
// figures of the summary do.
ordered_json fractionJson(const std::optional<double>& value)
{
    return value ? jsonNumber(*value) : ordered_json(nullptr);
}

// The seed comes as a parameter because a direct run takes it from its plan and a merged run from
// its lines. Each key is written in every case, with null for a missing value, so the shape does
// not depend on the deal.
QByteArray summaryJsonLine(const RiskSummary& summary, std::int64_t seed)
{
    ordered_json failures = ordered_json::array();
    for (const RiskFailure& failure : summary.failures) {
        ordered_json item = ordered_json::object();
        item["message"] = failure.message.toStdString();
        item["count"] = failure.count;
        failures.push_back(std::move(item));
    }
    ordered_json object = ordered_json::object();
    object["paths"] = summary.paths;
    object["seed"] = seed;
    object["failedPaths"] = summary.failedPaths;
    object["failures"] = std::move(failures);
    object["discountRate"] = jsonNumber(summary.discountRate);
    object["hurdle"] = summary.hurdle ? jsonNumber(*summary.hurdle) : ordered_json(nullptr);
    object["irr"] = percentilesJson(summary.irr);
    object["npv"] = percentilesJson(summary.npv);
    object["equityMultiple"] = percentilesJson(summary.equityMultiple);
    object["lpIrr"] = percentilesJson(summary.lpIrr);
    object["lpMultiple"] = percentilesJson(summary.lpMultiple);
    object["probabilityOfLoss"] = fractionJson(summary.probabilityOfLoss);
    object["probabilityBelowDiscountRate"] = fractionJson(summary.probabilityBelowDiscount);
    object["probabilityBelowHurdle"] = fractionJson(summary.probabilityBelowHurdle);
    object["irrHistogram"] = histogramJson(summary.irrHistogram);
    object["lpIrrHistogram"] = histogramJson(summary.lpIrrHistogram);
    return jsonLine(object);
}

// The text form of the same summary. Unlike the JSON, it leaves out what has no value, so a deal
// without LP figures gets no LP rows.
QByteArray summaryTable(const RiskSummary& summary, std::int64_t seed)
{
    // The three formats are passed to add below, which applies one of them to a whole row. A
    // multiple of 1.5 shows as "1.50x".
    const auto multiple = [](double value) { return QString::asprintf("%.2fx", value); };
    const auto money = [](double value) { return wholeDollarText(value, tableLocale()); };
    const auto percent = [](double value) { return percentText(value); };
    const std::vector<Column> columns{
        {QStringLiteral("Figure"), Align::left}, {QStringLiteral("P5"), Align::right},
        {QStringLiteral("P25"), Align::right},   {QStringLiteral("P50"), Align::right},
        {QStringLiteral("P75"), Align::right},   {QStringLiteral("P95"), Align::right},
    };
    QList<QStringList> rows;
    // Skips a figure without percentiles, so rows can stay empty, for instance when no path gave a
    // result.
    const auto add = [&](const QString& name, const std::optional<RiskPercentiles>& p,
                         const auto& format) {
        if (p) {
            rows.append({name, format(p->p5), format(p->p25), format(p->p50), format(p->p75),
                         format(p->p95)});
        }
    };
    add(QStringLiteral("IRR"), summary.irr, percent);
    add(QStringLiteral("NPV"), summary.npv, money);
    add(QStringLiteral("Equity Multiple"), summary.equityMultiple, multiple);
    add(QStringLiteral("LP IRR"), summary.lpIrr, percent);
    add(QStringLiteral("LP Multiple"), summary.lpMultiple, multiple);
    // Written in every case, so even a run without a table states its size, its seed and how many
    // paths failed.
    QByteArray out = QStringLiteral("%1 paths, seed %2, %3 failed\n")
                         .arg(summary.paths)
                         .arg(seed)
                         .arg(summary.failedPaths)
                         .toUtf8();
    if (!rows.isEmpty()) {
        out += alignedTable(columns, rows);
    }
    // Probabilities are fractions and percentText expects percent, so 0.25 is passed as 25. The
    // discount rate and the hurdle are in percent already and go to percentText unscaled.
    const auto chance = [](double value) { return percentText(value * 100); };
    if (summary.probabilityOfLoss) {
        out += (QStringLiteral("Probability of a loss: ") + chance(*summary.probabilityOfLoss))
                   .toUtf8() +
               '\n';
        out +=
            (QStringLiteral("Probability of an IRR below the discount rate (%1): %2")
                 .arg(percentText(summary.discountRate), chance(*summary.probabilityBelowDiscount)))
                .toUtf8() +
            '\n';
    }
    if (summary.probabilityBelowHurdle) {
        out += (QStringLiteral("Probability of an LP IRR below the first hurdle (%1): %2")
                    .arg(percentText(*summary.hurdle), chance(*summary.probabilityBelowHurdle)))
                   .toUtf8() +
               '\n';
    }
    // One line for each distinct failure with the number of paths it hit, for example "Failed
    // (12): " and the message.
    for (const RiskFailure& failure : summary.failures) {
        out += (QStringLiteral("Failed (%1): ").arg(failure.count) + visibleText(failure.message))
                   .toUtf8() +
               '\n';
    }
    return out;
}

// The lines of --jsonl files, back as paths with the run's seed and thresholds, which every
// line must share.
struct MergedRun
{
    QList<RiskPath> paths;
    std::int64_t seed = 0;
    double discountRate = 0;
    std::optional<double> hurdle;
};

// Reads the files in the order given and stops at the first line it cannot accept, so a summary is
// never made from only the readable part. Without any lines the result keeps its defaults: no
// paths and seed 0.
std::expected<MergedRun, QString> readPathLines(const QStringList& files)
{
    MergedRun run;
    bool first = true;
    for (const QString& file : files) {
        QFile input(file);
        // "-" stands for standard input, so the output of risk --jsonl can be piped straight into
        // --merge.
        const bool opened = file == QStringLiteral("-") ? input.open(stdin, QIODevice::ReadOnly)
                                                        : input.open(QIODevice::ReadOnly);
        if (!opened) {
            return std::unexpected(QStringLiteral("%1: %2").arg(file, input.errorString()));
        }
        // Counts blank lines too, so the number in a message matches what an editor shows. It
        // starts again with each file.
        qint64 number = 0;
        while (!input.atEnd()) {
            const QByteArray text = input.readLine().trimmed();
            ++number;
            if (text.isEmpty()) {
                continue;
            }
            // Called only when an error is built. It reads number by reference and so names the
            // current line.
            const auto where = [&] { return QStringLiteral("%1:%2: ").arg(file).arg(number); };
            // The last argument turns exceptions off. Malformed text then gives a discarded value,
            // which is not an object and ends in the error below like any other foreign line.
            const ordered_json object =
                ordered_json::parse(text.begin(), text.end(), nullptr, false);
            // Each contains comes before its [] because reading a missing key of a const JSON
            // object is undefined. The order inside this condition matters for that reason.
            if (!object.is_object() || !object.contains("path") ||
                !object["path"].is_number_integer() || !object.contains("seed") ||
                !object["seed"].is_number_integer() || !object.contains("discountRate") ||
                !object["discountRate"].is_number()) {
                return std::unexpected(where() + QStringLiteral("not a line of risk --jsonl"));
            }
            RiskPath path;
            path.index = object["path"].get<std::int64_t>();
            const std::int64_t seed = object["seed"].get<std::int64_t>();
            const double discountRate = object["discountRate"].get<double>();
            // A null or missing hurdle both leave this empty, matching the null that
            // optionalNumber writes for a run without one.
            std::optional<double> hurdle;
            if (object.contains("hurdle") && object["hurdle"].is_number()) {
                hurdle = object["hurdle"].get<double>();
            }
            // The first line of the first file sets the reference for all files. Comparing doubles
            // with != works because the lines hold them exactly, so equal thresholds read back as
            // equal bits of the same value.
            if (first) {
                run.seed = seed;
                run.discountRate = discountRate;
                run.hurdle = hurdle;
                first = false;
            } else if (seed != run.seed || discountRate != run.discountRate ||
                       hurdle != run.hurdle) {
                return std::unexpected(
                    where() + QStringLiteral("the line belongs to another run (its seed, discount "
                                             "rate or hurdle differs)"));
            }
            // A failed path is kept and not skipped, since the summary counts it and the exit code
            // depends on it.
            if (object.contains("error") && object["error"].is_string()) {
                path.error = QString::fromStdString(object["error"].get<std::string>());
            } else {
                // The pointers lead into path, so the loop fills its fields directly. A path
                // without an error must have all four figures, and the first one missing refuses
                // the line.
                for (const auto& [key, field] :
                     {std::pair{"irr", &path.irr}, std::pair{"npv", &path.npv},
                      std::pair{"equityMultiple", &path.equityMultiple},
                      std::pair{"totalProfit", &path.totalProfit}}) {
                    if (!object.contains(key) || !object[key].is_number()) {
                        return std::unexpected(where() +
                                               QStringLiteral("\"%1\" must be a number").arg(key));
                    }
                    *field = object[key].get<double>();
                }
                // The LP figures are taken as a pair. If either is null or missing, both stay
                // empty and the path counts as one without LP results.
                if (object.contains("lpIrr") && object["lpIrr"].is_number() &&
                    object.contains("lpMultiple") && object["lpMultiple"].is_number()) {
                    path.lpIrr = object["lpIrr"].get<double>();
                    path.lpMultiple = object["lpMultiple"].get<double>();
                }
            }
            run.paths.append(std::move(path));
        }
    }
    // Files may come in any order, and sorting restores the order of the run. It also puts equal
    // indexes side by side, which the check below depends on.
    std::ranges::sort(run.paths, {}, &RiskPath::index);
    // Starts at 1 so that i - 1 is valid, and an empty or single-path list skips the loop.
    // Overlapping parts or a file named twice would otherwise count a path twice in the
    // percentiles.
    for (qsizetype i = 1; i < run.paths.size(); ++i) {
        if (run.paths[i].index == run.paths[i - 1].index) {
            return std::unexpected(
                QStringLiteral("path %1 is given more than once").arg(run.paths[i].index));
        }
    }
    return run;
}

// Serves two modes. With --merge it summarizes lines already written and reads no deal. Otherwise
// it plans and runs the paths of one deal, then writes either the lines or the summary.
int risk(const CommandLine& line)
{
    const bool merge = line.flags.contains(QStringLiteral("--merge"));
    const bool jsonl = line.flags.contains(QStringLiteral("--jsonl"));
    RiskOptions options;
    // Numbers are parsed before the mode is looked at, so a malformed one is reported first even
    // together with --merge. The last branch takes --paths-to and would also take any option added
    // without a branch of its own.
    for (const OptionValue& option : line.values) {
        const auto value = wholeNumber(option);
        if (!value) {
            return usageError(value.error());
        }
        if (option.name == QStringLiteral("--paths")) {
            options.paths = *value;
        } else if (option.name == QStringLiteral("--seed")) {
            options.seed = *value;
        } else if (option.name == QStringLiteral("--paths-from")) {
            options.firstPath = *value;
        } else {
            options.lastPath = *value;
        }
    }
    if (merge) {
        // The seed and thresholds come from the lines themselves, so no numeric option has a
        // meaning here.
        if (jsonl || !line.values.isEmpty()) {
            return usageError(QStringLiteral("--merge takes only --json and the files of lines"));
        }
        if (line.files.isEmpty()) {
            return usageError(QStringLiteral("--merge needs the files of risk --jsonl lines"));
        }
        const auto run = readPathLines(line.files);
        if (!run) {
            writeError(run.error());
            return exitUsageOrInput;
        }
        const RiskSummary summary =
            MonteCarlo::summarize(run->paths, run->discountRate, run->hurdle);
        writeOut(line.json ? summaryJsonLine(summary, run->seed)
                           : summaryTable(summary, run->seed));
        // The same rule as for a direct run: the summary is written, and one failed path is enough
        // for exitCalculation.
        return summary.failedPaths > 0 ? exitCalculation : exitSuccess;
    }
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("risk takes exactly one deal file"));
    }
    // A part is given out only as lines that --merge can later join, because a summary of it could
    // be mistaken for that of the whole run.
    const bool part = options.firstPath || options.lastPath;
    if (part && !jsonl) {
        return usageError(QStringLiteral("--paths-from and --paths-to need --jsonl"));
    }
    if (jsonl && line.json) {
        return usageError(QStringLiteral("--jsonl and --json do not go together"));
    }
    const QString& file = line.files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    // The plan settles the seed, discount rate and hurdle once for all paths. The output names the
    // seed of the plan and not that of the options. A refused plan counts as bad input, so it
    // returns another code than a failed path.
    const auto plan = MonteCarlo::plan(*deal, options);
    if (!plan) {
        writeError(file + QStringLiteral(": ") + plan.error().errorDescription());
        return exitUsageOrInput;
    }
    // Takes the options again next to the plan, as the first and last path to run are held there.
    const std::optional<QList<RiskPath>> paths = MonteCarlo::runPaths(*deal, *plan, options);
    if (!paths) {
        return exitCalculation; // only a progress callback cancels, and there is none
    }
    if (jsonl) {
        // Failed paths are written as lines too, so a later merge can count them.
        for (const RiskPath& path : *paths) {
            writeOut(pathJsonLine(path, *plan));
        }
    } else {
        const RiskSummary summary = MonteCarlo::summarize(*paths, plan->discountRate, plan->hurdle);
        writeOut(line.json ? summaryJsonLine(summary, plan->seed)
                           : summaryTable(summary, plan->seed));
    }
    // Asked of the paths and not of a summary, since the --jsonl branch makes none.
    const bool failed =
        std::ranges::any_of(*paths, [](const RiskPath& path) { return path.error.has_value(); });
    return failed ? exitCalculation : exitSuccess;
}

} // namespace

// When readCommandLine gives no command line, its error is the exit code itself and is passed on
// unchanged.
int runTornado(const Command& command, const QStringList& arguments)
{
    const auto line = readCommandLine(command, arguments);
    return line ? tornado(*line) : line.error();
}

// Follows the same pattern as runTornado, with the flags and numeric options left for risk to
// interpret.
int runRisk(const Command& command, const QStringList& arguments)
{
    const auto line = readCommandLine(command, arguments);
    return line ? risk(*line) : line.error();
}

} // namespace glimmox::cli
