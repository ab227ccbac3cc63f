/*
 * Turns command-line options into engine calls for two questions about one deal: the highest price
 * that meets a set of targets, and one metric over a grid of two varied inputs. The run functions
 * parse the arguments and hand the pieces to a worker, which checks the file count and the
 * options' syntax before it reads the deal. Results go out as JSON or a table. A failed
 * calculation is written out first and then shows in the exit code, which keeps it apart from bad
 * options or input.
 */
#include "cli/DecisionCommands.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DealInput.h"
#include "cli/DecisionReport.h"
#include "engine/MaxOffer.h"
#include "engine/Sensitivity.h"

#include <cmath>
#include <expected>
#include <limits>
#include <QLocale>

namespace glimmox::cli {

namespace {

// Parses in the C locale, so the decimal separator is a point whatever the user's system uses. The
// finite check is separate because text such as "inf" or "nan" can parse successfully.
std::expected<double, QString> finiteNumber(const QString& option, const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::unexpected(QStringLiteral("%1 needs a number, found '%2'").arg(option, text));
    }
    return value;
}

// Fills one member per option, so a repeated option keeps its last value and the first bad one
// ends the parse. An empty list gives targets with nothing set, the case in which maxOffer turns
// to the deal's own.
std::expected<OfferTargets, QString> targetsOf(const QList<OptionValue>& options)
{
    OfferTargets targets;
    for (const OptionValue& option : options) {
        if (option.name == QStringLiteral("--score")) {
            bool ok = false;
            const qlonglong score = QLocale::c().toLongLong(option.value, &ok);
            if (!ok) {
                return std::unexpected(
                    QStringLiteral("--score needs a whole number, found '%1'").arg(option.value));
            }
            if (score < 0 || score > 100) {
                // No deal scores outside 0 to 100: such a target holds always or never.
                return std::unexpected(
                    QStringLiteral("--score must be from 0 to 100, found '%1'").arg(option.value));
            }
            targets.glimmoxScore = score;
            continue;
        }
        // The remaining options share one parse. The chain below picks the member by name, and a
        // name it does not test for lands in monthlyCashFlow, so a new option needs its own
        // branch.
        const auto value = finiteNumber(option.name, option.value);
        if (!value) {
            return std::unexpected(value.error());
        }
        if (option.name == QStringLiteral("--coc")) {
            targets.cashOnCash = *value;
        } else if (option.name == QStringLiteral("--irr")) {
            targets.irr = *value;
        } else if (option.name == QStringLiteral("--lp-irr")) {
            targets.lpIrr = *value;
        } else if (option.name == QStringLiteral("--dscr")) {
            if (*value < 0) {
                // A coverage ratio is never below 0.
                return std::unexpected(
                    QStringLiteral("--dscr must be 0 or more, found '%1'").arg(option.value));
            }
            targets.debtCoverageRatio = *value;
        } else {
            targets.monthlyCashFlow = *value;
        }
    }
    return targets;
}

// INPUT, or INPUT:STEP:COUNT with STEP in percent of the value when it ends in "%", else in
// the input's own unit; INPUT alone is the input's standard axis.
std::expected<SensitivityAxis, QString> axisOf(const QString& option, const QString& text)
{
    // Empty parts are kept, so first() is valid even for empty text. "rate:0.5:2" gives three
    // parts, while "rate:" gives two and is refused below.
    const QStringList parts = text.split(QLatin1Char(':'));
    const std::optional<SensitivityInput> input = inputFromKey(parts.first());
    if (!input) {
        return std::unexpected(
            QStringLiteral("%1: unknown input '%2' (one of %3)")
                .arg(option, parts.first(), inputKeys().join(QStringLiteral(", "))));
    }
    SensitivityAxis axis = SensitivityAxis::standard(*input);
    if (parts.size() == 1) {
        return axis;
    }
    if (parts.size() != 3) {
        return std::unexpected(
            QStringLiteral("%1 takes INPUT or INPUT:STEP:COUNT, found '%2'").arg(option, text));
    }
    // A copy, so that the percent sign can be cut off for parsing while the messages below quote
    // the step as typed. "5%" becomes a relative step of 5, "5" an absolute step of 5.
    QString step = parts.at(1);
    axis.kind = SensitivityAxis::Step::absolute;
    if (step.endsWith(QLatin1Char('%'))) {
        step.chop(1);
        axis.kind = SensitivityAxis::Step::relative;
    }
    bool stepOk = false;
    axis.step = QLocale::c().toDouble(step, &stepOk);
    bool countOk = false;
    axis.stepsEachWay = QLocale::c().toInt(parts.at(2), &countOk);
    // Refuses zero, negative, infinite and NaN steps as well as unreadable ones. The count is
    // checked last, so when both are wrong the step is the one reported.
    if (!stepOk || !(std::isfinite(axis.step) && axis.step > 0)) {
        return std::unexpected(QStringLiteral("%1: the step must be a positive number, found '%2'")
                                   .arg(option, parts.at(1)));
    }
    // "hold:1:2" passes this test, "hold:0.5:2" fails because floor(0.5) is 0, and "hold:10%:2"
    // fails for being relative although 10 is whole.
    if ((*input == SensitivityInput::holdPeriod || *input == SensitivityInput::interestOnlyYears) &&
        (axis.kind == SensitivityAxis::Step::relative || axis.step != std::floor(axis.step))) {
        // The hold and the interest-only years are whole numbers of years; a step between them
        // would repeat rows.
        return std::unexpected(
            QStringLiteral("%1: %2 varies by whole years, so its step must be a whole number, "
                           "found '%3'")
                .arg(option, inputKey(*input), parts.at(1)));
    }
    if (!countOk || axis.stepsEachWay < 0 || axis.stepsEachWay > Sensitivity::maximumStepsEachWay) {
        return std::unexpected(QStringLiteral("%1: the count must be a whole number from 0 to %2, "
                                              "found '%3'")
                                   .arg(option)
                                   .arg(Sensitivity::maximumStepsEachWay)
                                   .arg(parts.at(2)));
    }
    return axis;
}

int maxOffer(const QList<OptionValue>& options, bool json, const QStringList& files)
{
    if (files.size() != 1) {
        return usageError(QStringLiteral("max-offer takes exactly one deal file"));
    }
    auto targets = targetsOf(options);
    if (!targets) {
        return usageError(targets.error());
    }
    const QString& file = files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    // The stored targets replace the empty set as a whole and are not merged in: with --irr given,
    // a stored coverage target plays no part.
    if (!targets->any()) {
        // No target on the command line: the ones the deal remembers.
        *targets = deal->offerTargets;
    }
    if (!targets->any()) {
        return usageError(
            QStringLiteral("max-offer needs a target (--coc, --irr, --dscr, --cash-flow, "
                           "--score or --lp-irr), and %1 stores none")
                .arg(file));
    }
    const MaxOfferOutcome outcome = MaxOffer::solve(*deal, *targets);
    // The limit is worked out at the solved price, so it exists only when a price was found.
    const std::optional<MaxOfferLimit> limit =
        outcome ? std::optional(MaxOffer::limitAt(*deal, *targets, outcome->price)) : std::nullopt;
    writeOut(json ? maxOfferJsonLine(file, outcome, limit)
                  : maxOfferTable(file, *targets, outcome, limit));
    return outcome ? exitSuccess : exitCalculation;
}

int sensitivity(const QList<OptionValue>& options, bool json, const QStringList& files)
{
    if (files.size() != 1) {
        return usageError(QStringLiteral("sensitivity takes exactly one deal file"));
    }
    SensitivityMetric metric = SensitivityMetric::irr;
    std::optional<SensitivityAxis> rows;
    std::optional<SensitivityAxis> columns;
    for (const OptionValue& option : options) {
        if (option.name == QStringLiteral("--metric")) {
            const std::optional<SensitivityMetric> named = metricFromKey(option.value);
            if (!named) {
                return usageError(QStringLiteral("--metric: unknown metric '%1' (one of %2)")
                                      .arg(option.value, metricKeys().join(QStringLiteral(", "))));
            }
            metric = *named;
            continue;
        }
        // Whatever is not --metric is read as an axis: --rows fills the rows, any other name the
        // columns.
        auto axis = axisOf(option.name, option.value);
        if (!axis) {
            return usageError(axis.error());
        }
        (option.name == QStringLiteral("--rows") ? rows : columns) = *axis;
    }
    if (!rows || !columns) {
        return usageError(QStringLiteral("sensitivity needs --rows and --cols"));
    }
    if (rows->input == columns->input) {
        // The grid's cells would vary one input twice over, to values that differ by axis.
        return usageError(QStringLiteral("--rows and --cols vary the same input '%1'")
                              .arg(inputKey(rows->input)));
    }
    const QString& file = files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    // An error here means there is no grid at all. A calculation that fails for one combination is
    // stored in its cell instead, and the grid still comes back for printing.
    const auto grid = Sensitivity::calculateGridParallel(*deal, *rows, *columns, metric);
    if (!grid) {
        // An input the deal leaves unset.
        writeError(file + QStringLiteral(": ") + grid.error().errorDescription());
        return exitUsageOrInput;
    }
    writeOut(json ? sensitivityJsonLine(*deal, *grid) : sensitivityTable(*deal, *grid));
    // Looks for failed cells after the output is written: one is enough for the failure code,
    // though the full grid has been printed.
    for (const QList<SensitivityCell>& row : grid->cells) {
        for (const SensitivityCell& cell : row) {
            if (!cell) {
                return exitCalculation;
            }
        }
    }
    return exitSuccess;
}

} // namespace

// A failed parse carries the exit code as its error, so it is returned unchanged and the worker
// does not run.
int runMaxOffer(const Command& command, const QStringList& arguments)
{
    const auto line = readCommandLine(command, arguments);
    return line ? maxOffer(line->values, line->json, line->files) : line.error();
}

int runSensitivity(const Command& command, const QStringList& arguments)
{
    const auto line = readCommandLine(command, arguments);
    return line ? sensitivity(line->values, line->json, line->files) : line.error();
}

} // namespace glimmox::cli
