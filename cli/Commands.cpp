#include "Commands.h"

#include "Console.h"
#include "DealExports.h"
#include "DealFileManager.h"
#include "DealInput.h"
#include "DealJson.h"
#include "DecisionCommands.h"
#include "DocumentCommands.h"
#include "FinancialCalculator.h"
#include "PlatformFiles.h"
#include "ReaderPool.h"
#include "Report.h"
#include "StreamCommands.h"
#include "SyndicationWaterfall.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>
#include <vector>

namespace glimmox::cli {

namespace {

const char helpText[] = R"(Usage: glimmox COMMAND [OPTIONS] FILE...

Analyzes and exports Glimmox Starvel deal files (.json) without the application.

Commands:
  analyze [--json] [--wide] FILE...
                            Run the all-metrics calculation on each deal file:
                            cash-on-cash return, IRR, NPV (at 8 % unless the deal
                            sets its discount rate), cap rate, debt coverage ratio
                            and the Glimmox Score. Prints an aligned table, one row
                            per file, in the order given; --wide adds total cash
                            invested, NOI, monthly cash flow, gross rent multiplier,
                            break-even occupancy, equity multiple, total profit, sale
                            proceeds, the loan balance at the sale, the modified IRR
                            (MIRR: financed at the loan's rate, reinvested at the
                            discount rate) and the other IRRs: when the cash flows
                            change sign more than once, every further rate on
                            (-99 %, 1000 %) at which the NPV is 0.
  analyze --jsonl|--csv [--map FIELD=HEADER,...] STREAM...
                            Analyze every deal of streams of candidate deals: JSON
                            Lines (--jsonl, one deal object per line) or CSV listings
                            (--csv, a header line naming the columns as the CSV export
                            does; read as the application's CSV import reads it, a
                            quote opening a quoted field only at a field's start).
                            Writes one JSON line per deal, as --json does, in
                            input order; "file" is the stream. In a stream the id, the
                            dates and the name may be left out (a deal without a name
                            is named "line N"); other CSV columns are ignored, and a
                            column left out keeps its default. A bad line is reported
                            on standard error as STREAM:LINE: reason, and the rest
                            goes on. --map names other headers: price=List Price,
                            rent=Rent (fields: name, price, down, loan, rate, term,
                            rent, vacancy, expenses, appreciation, hold, or a JSON key
                            such as purchasePrice or closingCosts). STREAM may be -.
  screen [--jsonl|--csv [--map ...]] [--where EXPR] [--sort FIELD[:desc]] [--top N]
         [--csv-out] FILE...
                            Analyze deal files (or, with --jsonl or --csv, streams)
                            and write the deals that pass --where, as JSON lines like
                            analyze --json, or as CSV with --csv-out. A deal whose
                            analysis fails is reported on standard error and left out.
                            EXPR compares figures with numbers or figures (<, <=, >,
                            >=, ==, !=), joined by and/or, grouped with parentheses:
                            "score >= 70 and dscr >= 1.25" (at most 64 KiB, parentheses
                            nested at most 64 deep). A figure is named by its
                            JSON key or a short name: coc, irr, npv, cap, dscr, score,
                            cashflow (monthly); a null figure passes no comparison.
                            --sort orders by a figure, ascending unless :desc, nulls
                            last and equals in input order (all passing deals are kept
                            until the end); --top N keeps the first N (sorted: the best
                            N, holding only N). While it runs longer than a second, a
                            progress line (deals, deals per second, done/total) is
                            shown on standard error when that is a terminal.
  cashflows [--json] FILE   Print the yearly cash-flow projection of one deal: year,
                            annual cash flow and cumulative cash flow, one row per
                            year from the purchase (year 0) to the sale.
  amortization [--json] FILE
                            Print the loan and the equity of one deal year by year
                            over the hold period: interest and principal paid, the
                            balance at the year's end, the property value and the
                            equity (value less balance).
  waterfall [--json] FILE   Split the projection of one deal between investors (LP)
                            and sponsor (GP) by the deal's syndication structure:
                            per year the distributable cash, fees, contributions, each
                            tier's LP and GP amounts and both sides' cash flows; then
                            LP IRR, LP equity multiple, LP total profit, GP IRR, GP
                            IRR excluding fees (on its contributions and distributions
                            alone), GP total profit (fees included) and the sponsor's
                            promote.
                            A deal without a structure, or an invalid one, is exit 1.
  max-offer [--coc X] [--irr X] [--dscr X] [--cash-flow X] [--score N] FILE
                            Find the most one deal can cost: the highest whole-dollar
                            price, from $1 to 10 times the deal's price, at which
                            every target holds: cash-on-cash of at least X %, IRR of
                            at least X %, debt coverage of at least X, a monthly cash
                            flow of at least $X, a Glimmox Score of at least N (0 to
                            100; X for --dscr at least 0). The
                            down payment, the loan and the closing costs keep their
                            shares of the price; a set after-repair value stays as
                            entered. Without target options the targets the deal
                            file stores are used. Prints the price and the figures
                            at it; when no price qualifies, "No price meets every
                            target" and what fails at $1 (exit 1).
  sensitivity [--metric M] --rows INPUT[:STEP:COUNT] --cols INPUT[:STEP:COUNT] FILE
                            One metric of one deal over a grid of two varied inputs:
                            COUNT steps of STEP below and above the deal's value of
                            each, so (2 COUNT + 1) rows by (2 COUNT + 1) columns.
                            STEP ending in % is in percent of the value, else in the
                            input's own unit (dollars, percentage points, years).
                            Without STEP:COUNT: 5 steps of 2 % of the value, of 0.5
                            points for rate, down, vacancy, appreciation and
                            rentgrowth, of 1 year for hold. Varying the price moves
                            the down payment and the loan with it; varying down
                            moves the loan the other way. A cell whose calculation
                            fails is "—" (null), and the exit status is 1.
                            INPUT: price, rent, rate (interest), down (down payment
                            in % of the price), vacancy, expenses, appreciation, hold
                            (years), and, for a deal that sets them, rehab and
                            rentgrowth. The two axes vary different inputs; hold steps
                            by whole years. M: irr (the default), coc (cash-on-cash),
                            npv, cap (cap rate), dscr (debt coverage), cashflow
                            (monthly cash flow), score.
  export-csv OUT FILE...    Write the deals, in the order given, to the CSV file OUT:
                            the same bytes as the application's Export to CSV.
  export-pdf OUT FILE...    Write the deals, in the order given, to the PDF report
                            OUT: the same bytes as the application's Export to PDF.
                            OUT is replaced whole, and only when every FILE was read;
                            a device or FIFO is written to in place, and OUT may be -
                            for standard output. OUT is refused, before anything is
                            read, when it is one of the FILEs or an existing deal file,
                            damaged or not: a file with "purchasePrice" and
                            "holdPeriod" in its first 8 KiB.
  report OUT FILE           Write the investor report of one deal to the PDF file OUT:
                            the same bytes as the application's Export Deal Report,
                            apart from the creation date (set SOURCE_DATE_EPOCH to fix
                            it). Title page with the metrics and the underwriting
                            figures, inputs, cash flows, amortization and equity, the
                            syndication waterfall when the deal has a structure, and
                            the sensitivity grid; a deal whose calculation fails gets
                            its inputs and the error. OUT is written and refused as
                            for export-pdf, and may be - for standard output.

  FILE may be - to read a deal from standard input; any other FILE must be a
  regular file. Control characters (C0, DEL, C1) and the bidirectional controls
  (U+202A to U+202E, U+2066 to U+2069) in names and messages are shown as
  escapes (\n, \t, \r, \x1B, \u202E) in tables, --csv-out and on standard
  error, and as \u escapes (\u001b, \u202e) in JSON.

Options:
  --json        One JSON object per line instead of a table, numbers in shortest
                round-trip form. analyze writes {"file", "name", "cashOnCash",
                "irr", "npv", "capRate", "debtCoverageRatio", "glimmoxScore",
                "error", "totalCashInvested", "netOperatingIncome",
                "monthlyCashFlow", "grossRentMultiplier", "breakEvenOccupancy",
                "equityMultiple", "totalProfit", "saleProceeds",
                "loanBalanceAtSale", "otherIrrs", "mirr"} with "error" null on
                success (a figure whose denominator is 0 is null, "otherIrrs"
                the further IRRs in percent, ascending, [] when there are
                none), and every figure null when "error" holds the message; cashflows writes {"year",
                "cashFlow", "cumulativeCashFlow"}; amortization writes {"year",
                "interest", "principal", "balance", "propertyValue", "equity"};
                waterfall writes {"year",
                "distributable", "fees", "lpContribution", "gpContribution",
                "lpDistribution", "gpDistribution", "lpCashFlow", "gpCashFlow",
                "tiers": [{"lp", "gp"}...]} per year (the last split is the one
                above the last hurdle), then {"summary": {"lpIrr",
                "lpEquityMultiple", "lpTotalProfit", "gpIrr", "gpTotalProfit",
                "promote", "gpIrrExcludingFees"}} with IRRs in percent and null for a figure that
                cannot be computed; max-offer writes {"file", "price",
                "metrics": {the figures of analyze at that price}, "error":
                null}, or, when no price qualifies, "price" and "metrics" null,
                "error" the message, "failingTarget" the target failing at $1
                ("cashOnCash", "irr", "debtCoverageRatio", "monthlyCashFlow",
                "glimmoxScore") and "calculationError" the calculation's error
                at $1, each null when the other applies; sensitivity writes
                {"metric", "rows": {"input", "values"}, "cols": {"input",
                "values"}, "cells": [[...], ...]}, the rows outermost, the
                values those of the varied inputs, null for a failed cell.
  --wide        analyze only: the further figures as columns of the table.
  --jsonl, --csv, --map, --where, --sort, --top, --csv-out
                See analyze and screen above; an option's value may also follow
                an equals sign (--top=10).
  --coc X, --irr X, --dscr X, --cash-flow X, --score N
                max-offer only: the targets (also as --irr=X).
  --metric M, --rows AXIS, --cols AXIS
                sensitivity only: the metric and the two varied inputs.
  --            Treat every later argument as a file name.
  -h, --help    Show this help and exit.
  --version     Show the version and exit.

Exit status:
  0  every file was read and every calculation succeeded
  1  a calculation gave an error result (shown in its row)
  2  a usage error, a file that could not be read, an export that could not be
     written, or a standard output that did not take everything ("glimmox:
     standard output: REASON"; a closed pipe ends glimmox quietly instead): one
     line on standard error per such file, naming it; the other files are still
     analyzed. For streams: a line that is not a deal, or a
     stream that could not be read (each line on standard error with its line
     number); the other lines are still analyzed
)";

struct CommandLine
{
    bool json = false;
    bool wide = false;
    bool help = false;
    // The options that take a value, in the order given.
    QList<OptionValue> values;
    QStringList files;
};

// The options that take a value, as "--name VALUE" or "--name=VALUE"; the value may start
// with "-" (a negative target).
const QStringList valueOptions{QStringLiteral("--coc"),   QStringLiteral("--irr"),
                               QStringLiteral("--dscr"),  QStringLiteral("--cash-flow"),
                               QStringLiteral("--score"), QStringLiteral("--metric"),
                               QStringLiteral("--rows"),  QStringLiteral("--cols")};

std::optional<CommandLine> parseOptions(const QStringList& arguments, QString* problem)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == QStringLiteral("-") ||
            !argument.startsWith(QLatin1Char('-'))) {
            // The common case by far, with a hundred thousand file names: nothing to cut.
            line.files.append(argument);
            continue;
        }
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (valueOptions.contains(name)) {
            if (name.size() < argument.size()) {
                line.values.append({name, argument.mid(name.size() + 1)});
            } else if (i + 1 < arguments.size()) {
                line.values.append({name, arguments[++i]});
            } else {
                *problem = QStringLiteral("option '%1' needs a value").arg(name);
                return std::nullopt;
            }
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (argument == QStringLiteral("--json")) {
            line.json = true;
        } else if (argument == QStringLiteral("--wide")) {
            line.wide = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.help = true;
        } else {
            *problem = QStringLiteral("unknown option '%1'").arg(argument);
            return std::nullopt;
        }
    }
    return line;
}

struct FileOutcome
{
    std::expected<Deal, QString> deal;
    std::optional<CalculationResult> result;
    QByteArray json; // the analysis line, when asked for
};

enum class Work
{
    read,
    analyze,
    analyzeToJson, // and write the line of --json in the same task
};

// The JSON lines of a run of consecutive files, with the lines on standard error for the
// files among them that could not be read or analysed.
struct JsonChunk
{
    QByteArray json;
    QStringList errors; // "FILE: reason"
    bool unreadable = false;
    bool calculationFailed = false;
};

// One slice of files read (and analysed) on the reader pool while the command goes on. A
// task takes a run of consecutive files: a batch of thousands of small deals is bound by
// per-task overhead, not arithmetic. For JSON lines a task keeps only its run's lines and
// messages, and each deal ends on the thread that read it, so the thread that writes does
// little more than write. Standard input is read at the start, once per "-", in order.
class SliceReading
{
public:
    SliceReading(ReaderPool& readers, QStringList files, Work work)
        : m_files(std::move(files))
        , m_work(work)
        , m_workingFolder(QDir::currentPath())
        , m_chunkIndices((m_files.size() + chunkSize - 1) / chunkSize)
    {
        if (m_work == Work::analyzeToJson) {
            m_chunks.resize(static_cast<std::size_t>(m_chunkIndices.size()));
        } else {
            m_outcomes.resize(static_cast<std::size_t>(m_files.size()),
                              FileOutcome{std::unexpected(QString()), std::nullopt, {}});
        }
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (m_files[i] == QStringLiteral("-")) {
                m_standardInput.emplace(i, readDealInput(m_files[i], m_workingFolder));
            }
        }
        std::iota(m_chunkIndices.begin(), m_chunkIndices.end(), qsizetype(0));
        m_done = QtConcurrent::map(readers.pool(), m_chunkIndices,
                                   [this](qsizetype chunk) { readChunk(chunk); });
    }
    SliceReading(const SliceReading&) = delete;
    SliceReading& operator=(const SliceReading&) = delete;
    ~SliceReading() { m_done.waitForFinished(); }

    const QStringList& files() const { return m_files; }

    // For reading and the table: one outcome per file, in order, once every file is done.
    std::vector<FileOutcome>& outcomes()
    {
        m_done.waitForFinished();
        return m_outcomes;
    }

    // For JSON lines: the runs of files in order, once every file is done.
    const std::vector<JsonChunk>& jsonChunks()
    {
        m_done.waitForFinished();
        return m_chunks;
    }

private:
    static constexpr qsizetype chunkSize = 32;

    void readChunk(qsizetype chunk)
    {
        ReaderPool::enterReaderThread();
        const qsizetype end = std::min(m_files.size(), (chunk + 1) * chunkSize);
        for (qsizetype i = chunk * chunkSize; i < end; ++i) {
            FileOutcome outcome = read(i);
            if (m_work != Work::analyzeToJson) {
                m_outcomes[static_cast<std::size_t>(i)] = std::move(outcome);
                continue;
            }
            JsonChunk& output = m_chunks[static_cast<std::size_t>(chunk)];
            if (!outcome.deal) {
                output.errors.append(m_files[i] + QStringLiteral(": ") + outcome.deal.error());
                output.unreadable = true;
                continue;
            }
            output.calculationFailed |= bool(outcome.result->error());
            output.json += outcome.json;
        }
    }

    FileOutcome read(qsizetype i)
    {
        FileOutcome outcome{std::unexpected(QString()), std::nullopt, {}};
        const QString& file = m_files[i];
        if (const auto standardInput = m_standardInput.find(i);
            standardInput != m_standardInput.end()) {
            outcome.deal = std::move(standardInput->second);
        } else {
            outcome.deal = readDealInput(file, m_workingFolder);
        }
        if (m_work == Work::read || !outcome.deal) {
            return outcome;
        }
        // An exception escaping a task would end the whole batch; it is this file's error.
        try {
            outcome.result = FinancialCalculator::calculateAllMetrics(*outcome.deal);
            if (m_work == Work::analyzeToJson) {
                outcome.json =
                    analysisJsonLine(AnalysisRow{file, outcome.deal->name, *outcome.result});
            }
        } catch (const std::exception& error) {
            outcome.deal = std::unexpected(QStringLiteral("The deal could not be analyzed: ") +
                                           QString::fromLocal8Bit(error.what()));
        }
        return outcome;
    }

    const QStringList m_files;
    const Work m_work;
    const QString m_workingFolder;
    // Read before the tasks start; each task takes out only its own files'.
    std::map<qsizetype, std::expected<Deal, QString>> m_standardInput;
    std::vector<FileOutcome> m_outcomes;
    std::vector<JsonChunk> m_chunks;
    QList<qsizetype> m_chunkIndices;
    QFuture<void> m_done;
};

std::vector<FileOutcome> readAll(ReaderPool& readers, const QStringList& files, Work work)
{
    SliceReading reading(readers, files, work);
    return std::move(reading.outcomes());
}

int analyze(const CommandLine& line)
{
    if (line.files.isEmpty()) {
        return usageError(QStringLiteral("analyze needs at least one deal file"));
    }
    int status = exitSuccess;
    ReaderPool readers;
    if (!line.json) {
        // The table needs every row to align its columns.
        const std::vector<FileOutcome> outcomes = readAll(readers, line.files, Work::analyze);
        QList<AnalysisRow> rows;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            const QString& file = line.files[static_cast<qsizetype>(i)];
            const FileOutcome& outcome = outcomes[i];
            if (!outcome.deal) {
                writeError(file + QStringLiteral(": ") + outcome.deal.error());
                status = exitUsageOrInput;
                continue;
            }
            if (outcome.result->error() && status == exitSuccess) {
                status = exitCalculation;
            }
            rows.append(AnalysisRow{file, outcome.deal->name, *outcome.result});
        }
        if (!rows.isEmpty()) {
            writeOut(analysisTable(rows, line.wide));
        }
        return status;
    }
    // JSON lines are written a slice of files at a time, so memory does not grow with the
    // number of files, and while one slice is written the next is read. A slice's messages
    // come before its lines.
    constexpr qsizetype slice = 4096;
    bool unreadable = false;
    bool calculationFailed = false;
    auto next =
        std::make_unique<SliceReading>(readers, line.files.mid(0, slice), Work::analyzeToJson);
    for (qsizetype start = 0; start < line.files.size(); start += slice) {
        const std::unique_ptr<SliceReading> reading = std::move(next);
        if (start + slice < line.files.size()) {
            next = std::make_unique<SliceReading>(readers, line.files.mid(start + slice, slice),
                                                  Work::analyzeToJson);
        }
        const std::vector<JsonChunk>& chunks = reading->jsonChunks();
        for (const JsonChunk& chunk : chunks) {
            for (const QString& error : chunk.errors) {
                writeError(error);
            }
            unreadable |= chunk.unreadable;
            calculationFailed |= chunk.calculationFailed;
        }
        for (const JsonChunk& chunk : chunks) {
            writeOut(chunk.json);
        }
    }
    return unreadable ? exitUsageOrInput : calculationFailed ? exitCalculation : exitSuccess;
}

int amortization(const CommandLine& line)
{
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("amortization takes exactly one deal file"));
    }
    const QString& file = line.files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    const auto years = FinancialCalculator::calculateAmortization(*deal);
    if (!years) {
        writeError(file + QStringLiteral(": ") + years.error().errorDescription());
        return exitCalculation;
    }
    if (line.json) {
        QByteArray text;
        for (const AmortizationYear& year : *years) {
            text += amortizationJsonLine(year);
        }
        writeOut(text);
    } else {
        writeOut(amortizationTable(*years));
    }
    return exitSuccess;
}

int cashflows(const CommandLine& line)
{
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("cashflows takes exactly one deal file"));
    }
    const QString& file = line.files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(*deal);
    if (!rows) {
        writeError(file + QStringLiteral(": ") + rows.error().errorDescription());
        return exitCalculation;
    }
    if (line.json) {
        QByteArray text;
        for (const CashFlow& row : *rows) {
            text += cashFlowJsonLine(row);
        }
        writeOut(text);
    } else {
        writeOut(cashFlowTable(*rows));
    }
    return exitSuccess;
}

} // namespace

namespace {

// The file manager's rule for a deal file (see the MIME type): "purchasePrice" and
// "holdPeriod", quotes included, each starting within the first 8 KiB. It holds for a deal
// file that no longer reads as one, too: a key lost, a stray comma, grown past the size limit.
bool looksLikeDealFile(const QString& path)
{
    constexpr qsizetype reach = 8192;
    const QByteArrayView price = "\"purchasePrice\"";
    const QByteArrayView hold = "\"holdPeriod\"";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(reach + std::max(price.size(), hold.size()));
    const auto startsInReach = [&](QByteArrayView key) {
        const qsizetype at = head.indexOf(key);
        return at >= 0 && at <= reach;
    };
    return startsInReach(price) && startsInReach(hold);
}

} // namespace

// Swapped arguments ("export-csv deal.json other.json") would replace a deal file by the
// export. OUT is refused when it is one of the inputs (whatever links lead to it) and, as no
// deal file is ever a CSV or PDF target, when it already holds a deal, or what the file
// manager takes for one.
std::optional<QString> refusedOutput(const QString& command, const QString& out,
                                     const QStringList& inputs)
{
    if (out == QStringLiteral("-")) {
        return std::nullopt;
    }
    for (const QString& input : inputs) {
        if (input != QStringLiteral("-") && platform::isSameFile(out, input)) {
            return QStringLiteral("%1: not written: the output file is also one of the deal files "
                                  "to export (%2 OUT FILE...)")
                .arg(out, command);
        }
    }
    if (platform::pathStatus(out).kind == platform::PathKind::regularFile) {
        const auto isDeal = [&] {
            const auto bytes = readDealFileBytes(out);
            return bytes && decodeDealFile(*bytes);
        };
        if (looksLikeDealFile(out) || isDeal()) {
            return QStringLiteral("%1: not written: it is a deal file, which an export never "
                                  "replaces (%2 OUT FILE...)")
                .arg(out, command);
        }
    }
    return std::nullopt;
}

namespace {

int waterfall(const CommandLine& line)
{
    if (line.files.size() != 1) {
        return usageError(QStringLiteral("waterfall takes exactly one deal file"));
    }
    const QString& file = line.files.first();
    const auto deal = readDealInput(file);
    if (!deal) {
        writeError(file + QStringLiteral(": ") + deal.error());
        return exitUsageOrInput;
    }
    const auto result = FinancialCalculator::calculateSyndication(*deal);
    if (!result) {
        writeError(file + QStringLiteral(": ") + result.error().errorDescription());
        return exitCalculation;
    }
    writeOut(line.json ? waterfallJsonLines(*result) : waterfallTable(*result));
    return exitSuccess;
}

int exportDeals(const QString& command, const CommandLine& line)
{
    if (line.json) {
        return usageError(QStringLiteral("%1 takes no --json").arg(command));
    }
    if (line.files.size() < 2) {
        return usageError(
            QStringLiteral("%1 needs an output file and at least one deal file").arg(command));
    }
    const QString& out = line.files.first();
    const QStringList inputs = line.files.mid(1);
    if (const std::optional<QString> refused = refusedOutput(command, out, inputs)) {
        writeError(*refused);
        return exitUsageOrInput;
    }
    ReaderPool readers;
    const std::vector<FileOutcome> outcomes = readAll(readers, inputs, Work::read);
    QList<Deal> deals;
    qsizetype unreadable = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].deal) {
            writeError(inputs[static_cast<qsizetype>(i)] + QStringLiteral(": ") +
                       outcomes[i].deal.error());
            ++unreadable;
        } else {
            deals.append(*outcomes[i].deal);
        }
    }
    if (unreadable > 0) {
        // An export without some of the deals asked for would pass for a complete one.
        writeError(QStringLiteral("%1: not written, %2 of %3 deal files could not be read")
                       .arg(out)
                       .arg(unreadable)
                       .arg(inputs.size()));
        return exitUsageOrInput;
    }
    if (command == QStringLiteral("export-pdf")) {
        return exportPdf(out, deals);
    }
    if (out == QStringLiteral("-")) {
        return writeDocumentOut(csvText(deals));
    }
    const auto written = writeCsvFile(out, deals);
    if (!written) {
        // The description names the file already.
        writeError(written.error().localizedDescription);
        return exitUsageOrInput;
    }
    return exitSuccess;
}

int report(const CommandLine& line)
{
    if (line.json) {
        return usageError(QStringLiteral("report takes no --json"));
    }
    if (line.files.size() != 2) {
        return usageError(QStringLiteral("report needs an output file and exactly one deal file"));
    }
    return writeReport(line.files.at(0), line.files.at(1));
}

} // namespace

int run(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        return usageError(QStringLiteral("missing command"));
    }
    const QString& command = arguments.first();
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h") ||
        command == QStringLiteral("help")) {
        writeOut(QByteArray(helpText));
        return exitSuccess;
    }
    if (command == QStringLiteral("--version")) {
        writeOut(QByteArrayLiteral("glimmox " GLIMMOX_VERSION "\n"));
        return exitSuccess;
    }
    const QStringList commands{QStringLiteral("analyze"),    QStringLiteral("screen"),
                               QStringLiteral("cashflows"),  QStringLiteral("amortization"),
                               QStringLiteral("waterfall"),  QStringLiteral("export-csv"),
                               QStringLiteral("export-pdf"), QStringLiteral("report"),
                               QStringLiteral("max-offer"),  QStringLiteral("sensitivity")};
    if (!commands.contains(command)) {
        return usageError(QStringLiteral("unknown command '%1'").arg(command));
    }
    const QStringList options = arguments.mid(1);
    const qsizetype optionsEnd = options.indexOf(QStringLiteral("--"));
    const QStringList beforeFiles = optionsEnd < 0 ? options : options.first(optionsEnd);
    if (beforeFiles.contains(QStringLiteral("--help")) ||
        beforeFiles.contains(QStringLiteral("-h"))) {
        writeOut(QByteArray(helpText));
        return exitSuccess;
    }
    if (command == QStringLiteral("screen")) {
        return screen(options);
    }
    if (command == QStringLiteral("analyze") && readsStreams(options)) {
        return analyzeStreams(options);
    }
    QString problem;
    const auto line = parseOptions(options, &problem);
    if (!line) {
        return usageError(problem);
    }
    if (line->help) {
        writeOut(QByteArray(helpText));
        return exitSuccess;
    }
    if (line->wide && command != QStringLiteral("analyze")) {
        return usageError(QStringLiteral("%1 takes no --wide").arg(command));
    }
    for (const OptionValue& option : line->values) {
        if (!takesOption(command, option.name)) {
            return usageError(QStringLiteral("%1 takes no %2").arg(command, option.name));
        }
    }
    if (command == QStringLiteral("max-offer")) {
        return maxOffer(line->values, line->json, line->files);
    }
    if (command == QStringLiteral("sensitivity")) {
        return sensitivity(line->values, line->json, line->files);
    }
    if (command == QStringLiteral("analyze")) {
        return analyze(*line);
    }
    if (command == QStringLiteral("cashflows")) {
        return cashflows(*line);
    }
    if (command == QStringLiteral("amortization")) {
        return amortization(*line);
    }
    if (command == QStringLiteral("waterfall")) {
        return waterfall(*line);
    }
    if (command == QStringLiteral("report")) {
        return report(*line);
    }
    return exportDeals(command, *line);
}

} // namespace glimmox::cli
