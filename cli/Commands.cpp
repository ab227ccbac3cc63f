#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DealInput.h"
#include "cli/DecisionCommands.h"
#include "cli/DocumentCommands.h"
#include "cli/ReaderPool.h"
#include "cli/Report.h"
#include "cli/StreamCommands.h"
#include "engine/FinancialCalculator.h"
#include "engine/SyndicationWaterfall.h"
#include "model/DealJson.h"
#include "model/PlatformFiles.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"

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

// One slice of files read (and analysed) on the reader pool while the command goes on (or at
// once, on the calling thread, when the process has one CPU). A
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
                m_standardInput.emplace(i, readDealInput(m_files[i], m_workingFolder, use()));
            }
        }
        if (readers.onCallingThread()) {
            for (qsizetype chunk = 0; chunk < m_chunkIndices.size(); ++chunk) {
                readChunk(chunk);
            }
            return;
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

    // An export writes every part of the deal; an analysis reads only what it needs.
    DealUse use() const { return m_work == Work::read ? DealUse::whole : DealUse::analysis; }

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
            outcome.deal = readDealInput(file, m_workingFolder, use());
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
    writeOut(line.json ? waterfallJsonLines(*result, *deal->syndication)
                       : waterfallTable(*result, *deal->syndication));
    return exitSuccess;
}

int exportDeals(const QString& command, const CommandLine& line)
{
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
    if (line.files.size() != 2) {
        return usageError(QStringLiteral("report needs an output file and exactly one deal file"));
    }
    ReportChoices choices;
    for (const OptionValue& option : line.values) {
        if (option.name == QStringLiteral("--sponsor")) {
            choices.sponsorName = option.value;
        } else if (option.name == QStringLiteral("--logo")) {
            choices.logoFile = option.value;
        } else if (option.name == QStringLiteral("--disclaimer")) {
            choices.disclaimer = option.value;
        } else if (option.name == QStringLiteral("--page-size")) {
            choices.pageSize = option.value.toLower();
            if (choices.pageSize != QStringLiteral("letter") &&
                choices.pageSize != QStringLiteral("a4")) {
                return usageError(
                    QStringLiteral("--page-size takes letter or a4, not '%1'").arg(option.value));
            }
        }
    }
    if (choices.logoFile.isEmpty() &&
        std::ranges::any_of(line.values, [](const OptionValue& option) {
            return option.name == QStringLiteral("--logo");
        })) {
        return usageError(QStringLiteral("--logo needs a file"));
    }
    return writeReport(line.files.at(0), line.files.at(1), choices);
}

int workbook(const CommandLine& line)
{
    if (line.files.size() != 2) {
        return usageError(
            QStringLiteral("workbook needs an output file and exactly one deal file"));
    }
    return writeWorkbook(line.files.at(0), line.files.at(1));
}

int statement(const CommandLine& line)
{
    if (line.files.size() != 2) {
        return usageError(
            QStringLiteral("statement needs an output file and exactly one deal file"));
    }
    std::optional<QString> investor;
    for (const OptionValue& option : line.values) {
        if (option.name == QStringLiteral("--investor")) {
            investor = option.value;
        }
    }
    if (!investor) {
        return usageError(QStringLiteral("statement needs --investor NAME"));
    }
    return writeStatement(line.files.at(0), line.files.at(1), *investor);
}

// Runs `body` on the command line of `command` once it is read.
template <typename Body>
int withCommandLine(const Command& command, const QStringList& arguments, Body body)
{
    const auto line = readCommandLine(command, arguments);
    return line ? body(*line) : line.error();
}

} // namespace

int runAnalyze(const Command& command, const QStringList& arguments)
{
    if (readsStreams(arguments)) {
        return analyzeStreams(command, arguments);
    }
    return withCommandLine(command, arguments, analyze);
}

int runCashflows(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, cashflows);
}

int runAmortization(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, amortization);
}

int runWaterfall(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, waterfall);
}

int runExport(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, [&](const CommandLine& line) {
        return exportDeals(QString(command.name), line);
    });
}

int runReport(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, report);
}

int runWorkbook(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, workbook);
}

int runStatement(const Command& command, const QStringList& arguments)
{
    return withCommandLine(command, arguments, statement);
}

namespace {

// `glimmox help [COMMAND]`.
int help(const QStringList& arguments)
{
    if (arguments.size() > 1) {
        return usageError(QStringLiteral("help takes at most one command"));
    }
    const QString name = arguments.value(0, QStringLiteral("help"));
    if (name == QStringLiteral("help") || name == QStringLiteral("--help") ||
        name == QStringLiteral("-h")) {
        writeOut(generalHelp());
        return exitSuccess;
    }
    const Command* command = findCommand(name);
    if (!command) {
        return usageError(QStringLiteral("help: unknown command '%1'").arg(name));
    }
    writeOut(commandHelp(*command));
    return exitSuccess;
}

} // namespace

int run(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        return usageError(QStringLiteral("missing command"));
    }
    const QString& name = arguments.first();
    if (name == QStringLiteral("--help") || name == QStringLiteral("-h")) {
        writeOut(generalHelp());
        return exitSuccess;
    }
    if (name == QStringLiteral("help")) {
        return help(arguments.mid(1));
    }
    if (name == QStringLiteral("--version")) {
        writeOut(QByteArrayLiteral("glimmox " GLIMMOX_VERSION "\n"));
        return exitSuccess;
    }
    const Command* command = findCommand(name);
    if (!command) {
        return usageError(QStringLiteral("unknown command '%1'").arg(name));
    }
    const QStringList options = arguments.mid(1);
    const qsizetype optionsEnd = options.indexOf(QStringLiteral("--"));
    const QStringList beforeFiles = optionsEnd < 0 ? options : options.first(optionsEnd);
    if (beforeFiles.contains(QStringLiteral("--help")) ||
        beforeFiles.contains(QStringLiteral("-h"))) {
        writeOut(commandHelp(*command));
        return exitSuccess;
    }
    return command->run(*command, options);
}

} // namespace glimmox::cli
