/*
 * Runs the commands that analyse many deals in one go, from deal files or from JSON Lines and CSV
 * streams, and returns the exit code. The arguments are parsed into one command object, which must
 * outlive the run because items, analyst and collector refer into it. Input is cut into batches;
 * each batch is analysed in parallel, then its outcomes are taken in input order on the calling
 * thread, so output, messages and exit status do not depend on thread timing. Rows are written
 * batch by batch, or held back until the end when a sort is asked for.
 */
#include "cli/StreamCommands.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DealInput.h"
#include "cli/DealStream.h"
#include "cli/ReaderPool.h"
#include "cli/Report.h"
#include "cli/Screening.h"
#include "engine/FinancialCalculator.h"
#include "model/PlatformFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QtConcurrent/QtConcurrentMap>
#include <queue>
#include <vector>

namespace glimmox::cli {

namespace {

// The parsed arguments, constant during the run. Pool threads read it without locking.
struct StreamCommand
{
    bool screen = false;
    std::optional<StreamFormat> format; // none: deal files (screen only)
    QStringList maps;
    std::optional<Condition> where;
    std::optional<SortOrder> sort;
    std::optional<std::size_t> top;
    bool csvOut = false;
    QStringList files;
};

// Turns the arguments into a command or the text of a usage error. A repeated --where, --sort or
// --top replaces the earlier one, while each --map adds to the list.
std::expected<StreamCommand, QString> parseCommand(const Command& called,
                                                   const QStringList& arguments)
{
    // Looked up once and compared by address below, so the caller must pass the table's own entry;
    // a copy of it would be taken for another command.
    static const Command* const screenCommand = findCommand(QLatin1StringView("screen"));
    StreamCommand command;
    command.screen = &called == screenCommand;
    SplitArguments split = splitArguments(arguments);
    command.files = std::move(split.files);
    for (const OptionArgument& option : split.options) {
        const QString& name = option.name;
        const std::optional<QString>& value = option.value;
        // Only options that need a value call this, so "--top" without one ends as "--top needs a
        // value".
        const auto takeValue = [&]() -> std::expected<QString, QString> {
            if (value) {
                return *value;
            }
            return std::unexpected(QStringLiteral("%1 needs a value").arg(name));
        };
        // Gives a more helpful message than "unknown option" when another command gets, say,
        // --top. It cannot fire for screen itself, as both tests then ask the same entry.
        if (!called.takes(name) && screenCommand->takes(name)) {
            return std::unexpected(QStringLiteral("%1 is an option of screen").arg(name));
        }
        if (name == QStringLiteral("--")) {
            // "--=VALUE", which ended the options as "--" does.
        } else if (name == QStringLiteral("--jsonl") || name == QStringLiteral("--csv")) {
            const StreamFormat format =
                name == QStringLiteral("--csv") ? StreamFormat::csv : StreamFormat::jsonLines;
            // Repeating the same format is accepted; only a mix of the two is refused.
            if (command.format && *command.format != format) {
                return std::unexpected(QStringLiteral("--jsonl and --csv exclude each other"));
            }
            command.format = format;
        } else if (name == QStringLiteral("--json") && !value) {
            // Stream output is JSON Lines already.
        } else if (name == QStringLiteral("--csv-out") && !value) {
            command.csvOut = true;
        } else if (name == QStringLiteral("--map")) {
            const auto text = takeValue();
            if (!text) {
                return std::unexpected(text.error());
            }
            command.maps.append(*text);
        } else if (name == QStringLiteral("--where")) {
            const auto text = takeValue();
            if (!text) {
                return std::unexpected(text.error());
            }
            auto condition = Condition::parse(*text);
            if (!condition) {
                return std::unexpected(condition.error());
            }
            command.where = std::move(*condition);
        } else if (name == QStringLiteral("--sort")) {
            const auto text = takeValue();
            if (!text) {
                return std::unexpected(text.error());
            }
            auto order = SortOrder::parse(*text);
            if (!order) {
                return std::unexpected(order.error());
            }
            command.sort = *order;
        } else if (name == QStringLiteral("--top")) {
            const auto text = takeValue();
            if (!text) {
                return std::unexpected(text.error());
            }
            bool ok = false;
            const qulonglong count = text->toULongLong(&ok);
            // Zero is refused along with text that is no number, so the rest of the code can rely
            // on a limit of at least 1 whenever one is set.
            if (!ok || count == 0) {
                return std::unexpected(
                    QStringLiteral("--top: \"%1\" is not a whole number above 0").arg(*text));
            }
            command.top = static_cast<std::size_t>(count);
        } else {
            // Also reached by a flag given a value it does not take, such as "--csv-out=1",
            // because those branches require the value to be absent. The message shows the
            // argument as typed.
            return std::unexpected(QStringLiteral("unknown option '%1'").arg(option.argument));
        }
    }
    // An unset format compares unequal to csv too, so --map is refused for deal files as well as
    // for JSON Lines. This waits until all options are read because --map may come before --csv.
    if (!command.maps.isEmpty() && command.format != StreamFormat::csv) {
        return std::unexpected(QStringLiteral("--map names the columns of --csv input"));
    }
    if (command.files.isEmpty()) {
        return std::unexpected(
            QStringLiteral("%1 needs at least one file (- for standard input)").arg(called.name));
    }
    return command;
}

// One deal to analyse: a deal file, or a record of a stream.
struct Item
{
    // Points into the command's file list, not owned.
    const QString* source = nullptr;
    std::int64_t line = 0; // 0 for a deal file
    QByteArrayView text;   // a stream record
};

// What one analysis leaves behind for the collector. Each pool thread fills its own, so nothing in
// it is shared until the batch is done.
struct Outcome
{
    std::optional<QString> unreadable; // the reason; nothing else is set then
    std::optional<QString> calculationError;
    bool passes = false;
    std::optional<double> sortValue;
    QByteArray output;
};

// The prefix of an error message: "deals.csv:17" for a stream record, the bare file name for a
// deal file.
QString location(const Item& item)
{
    return item.line > 0 ? QStringLiteral("%1:%2").arg(*item.source).arg(item.line) : *item.source;
}

// Reads, analyses and formats one item; runs on the pool.
class Analyst
{
public:
    // Keeps the command by reference and the columns by pointer, so both must outlive the analyst.
    // A null columns pointer means the stream records are JSON Lines.
    Analyst(const StreamCommand& command, const CsvColumns* columns, QString workingFolder)
        : m_command(command)
        , m_columns(columns)
        , m_workingFolder(std::move(workingFolder))
    {
    }

    // Called from several threads at once on the same object, hence const and without changes to
    // members. Every standard exception is turned into the item's own error message, so one bad
    // deal does not end the batch.
    Outcome operator()(const Item& item) const
    {
        Outcome outcome;
        if (item.line == 0) {
            // A deal file, read on a thread of the command's reader pool.
            ReaderPool::enterReaderThread();
        }
        try {
            // The line number picks the source: 0 reads a deal file, anything else parses the
            // record's text, as CSV when there are columns and as JSON otherwise.
            std::expected<Deal, QString> deal =
                item.line == 0 ? readDealInput(*item.source, m_workingFolder, DealUse::analysis)
                : m_columns    ? m_columns->deal(item.text)
                               : jsonLinesDeal(item.text);
            if (!deal) {
                outcome.unreadable = deal.error();
                return outcome;
            }
            if (item.line > 0 && deal->name.isEmpty()) {
                // A listing without a name is known by where it stands.
                deal->name = QStringLiteral("line %1").arg(item.line);
            }
            const CalculationResult result = FinancialCalculator::calculateAllMetrics(*deal);
            const AnalysisRow row{*item.source, deal->name, result};
            if (result.error()) {
                outcome.calculationError = *result.error();
            }
            if (m_command.screen) {
                Figures figures = figuresOf(result);
                // Must come before the condition is tested, since a comparison with an absent
                // figure is false and would reject the deal.
                if (!result.error() && needsLpFigures()) {
                    addLpFigures(*deal, figures);
                }
                // A deal with a calculation error never passes a screen, even without --where.
                // Outside a screen its row is still written.
                outcome.passes =
                    !result.error() && (!m_command.where || m_command.where->holds(figures));
                // May stay absent, in which case the row is kept but sorts after those that have
                // the figure.
                if (m_command.sort) {
                    outcome.sortValue = figures[static_cast<std::size_t>(m_command.sort->figure)];
                }
            } else {
                outcome.passes = true;
            }
            if (outcome.passes) {
                outcome.output = m_command.csvOut ? analysisCsvLine(row) : analysisJsonLine(row);
            }
        } catch (const std::bad_alloc&) {
            // Drops whatever was filled in before the exception, so the outcome holds the reason
            // alone. This handler has to precede the next one, because std::bad_alloc derives from
            // std::exception.
            outcome = Outcome{};
            outcome.unreadable = QStringLiteral("There is not enough memory to analyze the deal");
        } catch (const std::exception& error) {
            outcome = Outcome{};
            outcome.unreadable = QStringLiteral("The deal could not be analyzed: ") +
                                 QString::fromLocal8Bit(error.what());
        }
        return outcome;
    }

private:
    // Whether the screen compares or sorts by a figure of the waterfall, which only then runs.
    bool needsLpFigures() const
    {
        // Leaving these two figures absent loses nothing otherwise: the output row is built from
        // the calculation result, and the figures serve only the condition and the sort.
        for (const Figure figure : {Figure::lpIrr, Figure::lpEquityMultiple}) {
            if ((m_command.where && m_command.where->uses(figure)) ||
                (m_command.sort && m_command.sort->figure == figure)) {
                return true;
            }
        }
        return false;
    }

    const StreamCommand& m_command;
    const CsvColumns* m_columns;
    QString m_workingFolder;
};

// A sorted row kept for the end.
struct Kept
{
    std::optional<double> value;
    std::size_t sequence;
    QByteArray output;
};

// What happens to the outcomes, in input order: lines written at once, or rows kept for
// sorting (all of them, or the best N in a heap of N).
class Collector
{
public:
    // The heap's comparator gets the address of the sort order here, before the order is filled
    // in. That works because the order lives on the heap at a fixed address and its contents are
    // set before the first row is pushed.
    explicit Collector(const StreamCommand& command)
        : m_command(command)
        , m_heap(Worse{&*m_order})
    {
        if (command.sort) {
            *m_order = *command.sort;
        }
    }

    int status() const { return m_status; }
    // A stream that could not be read, or not to its end.
    void fail() { m_status = exitUsageOrInput; }
    std::size_t analysed() const { return m_analysed; }

    // Must be called in input order and from one thread: it numbers the rows, writes output and
    // sets the status without locking.
    void take(const Item& item, Outcome& outcome)
    {
        ++m_analysed;
        if (outcome.unreadable) {
            writeError(location(item) + QStringLiteral(": ") + *outcome.unreadable);
            // Unreadable input outranks a calculation error in the exit status: this assignment is
            // unconditional, whereas the one below only replaces success.
            m_status = exitUsageOrInput;
            return;
        }
        if (outcome.calculationError) {
            if (m_status == exitSuccess) {
                m_status = exitCalculation;
            }
            if (m_command.screen) {
                writeError(location(item) + QStringLiteral(": ") + *outcome.calculationError);
            }
        }
        if (!outcome.passes) {
            return;
        }
        // Counts passing rows only, so --top 3 without a sort writes the first three that pass,
        // numbers 0 to 2. Later items are still analysed, and their errors still reported.
        const std::size_t sequence = m_sequence++;
        if (!m_command.sort) {
            if (!m_command.top || sequence < *m_command.top) {
                writeOut(outcome.output);
            }
            return;
        }
        // Pushing first and then dropping the top keeps the best N. With --sort score:desc --top 2
        // and scores 5, 9, 7, the third push makes three rows, the top is 5, and 9 and 7 remain.
        // Among equal values the later row is dropped.
        m_heap.push(Kept{outcome.sortValue, sequence, std::move(outcome.output)});
        if (m_command.top && m_heap.size() > *m_command.top) {
            m_heap.pop();
        }
    }

    // Writes what is ready; the sorted rows only at the end.
    void flush() { flushOut(); }

    void finish()
    {
        std::vector<Kept> rows;
        rows.reserve(m_heap.size());
        while (!m_heap.empty()) {
            // top() is const, so the cast is what allows moving the text out instead of copying
            // it. Only the byte array is emptied; the value and sequence that the comparator reads
            // stay intact for the pop.
            rows.push_back(std::move(const_cast<Kept&>(m_heap.top())));
            m_heap.pop();
        }
        // The heap gives the worst first.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            writeOut(it->output);
        }
        flush();
    }

private:
    // The heap's order: its top is the row to drop first.
    struct Worse
    {
        const SortOrder* order;
        bool operator()(const Kept& a, const Kept& b) const
        {
            return order->before(a.value, a.sequence, b.value, b.sequence);
        }
    };

    const StreamCommand& m_command;
    // Has to be declared before the heap: members are initialised in declaration order, and the
    // heap's comparator takes this object's address.
    std::unique_ptr<SortOrder> m_order = std::make_unique<SortOrder>();
    std::priority_queue<Kept, std::vector<Kept>, Worse> m_heap;
    std::size_t m_sequence = 0;
    std::size_t m_analysed = 0;
    int m_status = exitSuccess;
};

// "12,345 deals, 410,000 deals/s (1,234/10,000)" on standard error, redrawn in place, once the
// run has taken a second and only when standard error is a terminal.
class Progress
{
public:
    explicit Progress(bool wanted)
        : m_wanted(wanted && platform::isTerminal(stderr))
    {
        m_clock.start();
    }

    void show(std::size_t done, std::optional<std::size_t> total, std::optional<int> percent)
    {
        // Nothing is drawn in the first second, and after that at most every 250 ms. The first
        // limit also keeps the elapsed time below from being zero when the rate is worked out.
        if (!m_wanted || m_clock.elapsed() < 1000 || m_clock.elapsed() - m_shownAt < 250) {
            return;
        }
        m_shownAt = m_clock.elapsed();
        static const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The carriage return and the erase sequence clear the previous line, so a shorter text
        // leaves no remains. The rate is deals per elapsed second: 50,000 deals after 2,000 ms
        // give 25,000 deals/s.
        QString line =
            QStringLiteral("\r\x1B[Kglimmox: %1 deals, %2 deals/s")
                .arg(english.toString(qulonglong(done)),
                     english.toString(qulonglong(double(done) * 1000 / double(m_clock.elapsed()))));
        if (total) {
            line +=
                QStringLiteral(" (%1/%2)")
                    .arg(english.toString(qulonglong(done)), english.toString(qulonglong(*total)));
        } else if (percent) {
            line += QStringLiteral(" (%1 %)").arg(*percent);
        }
        std::fputs(line.toUtf8().constData(), stderr);
        m_shown = true;
    }

    void finish()
    {
        // Erases the line only if one was drawn, so a short run leaves standard error untouched.
        if (m_shown) {
            std::fputs("\r\x1B[K", stderr);
        }
    }

private:
    bool m_wanted;
    QElapsedTimer m_clock;
    qint64 m_shownAt = 0;
    bool m_shown = false;
};

// Runs the analyst over the items on the given pool, then hands the outcomes to the collector in
// item order.
void analyseBatch(const ReaderPool& readers, QThreadPool* pool, std::vector<Item>& items,
                  std::vector<Outcome>& outcomes, const Analyst& analyst, Collector& collector)
{
    // Sized before the threads start: each one writes only the slot of its own index, so the
    // vector needs no lock but must not grow meanwhile.
    outcomes.assign(items.size(), Outcome{});
    readers.forEach(pool, qsizetype(items.size()), [&](qsizetype i) {
        outcomes[static_cast<std::size_t>(i)] = analyst(items[static_cast<std::size_t>(i)]);
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        collector.take(items[i], outcomes[i]);
    }
    collector.flush();
}

int run(const StreamCommand& command)
{
    Collector collector(command);
    Progress progress(command.screen);
    const QString workingFolder = QDir::currentPath();
    // Reused from batch to batch, which keeps their storage instead of allocating it anew.
    std::vector<Item> items;
    std::vector<Outcome> outcomes;
    if (command.csvOut) {
        writeOut(analysisCsvHeader());
    }

    ReaderPool readers;
    if (!command.format) {
        // Deal files, a slice at a time so memory does not grow with their number.
        constexpr qsizetype slice = 4096;
        const Analyst analyst(command, nullptr, workingFolder);
        // With 10,000 files the slices start at 0, 4096 and 8192, and the last holds 1,808.
        for (qsizetype start = 0; start < command.files.size(); start += slice) {
            items.clear();
            for (qsizetype i = start; i < std::min(start + slice, command.files.size()); ++i) {
                items.push_back(Item{&command.files[i], 0, {}});
            }
            analyseBatch(readers, readers.pool(), items, outcomes, analyst, collector);
            progress.show(collector.analysed(), std::size_t(command.files.size()), std::nullopt);
        }
    } else {
        auto baseColumns = CsvColumns::withMap(command.maps);
        if (!baseColumns) {
            return usageError(baseColumns.error());
        }
        for (const QString& file : command.files) {
            auto reader = StreamReader::open(file, *command.format);
            if (!reader) {
                // A stream that cannot be opened is reported and marks the run as failed, but the
                // remaining files are still processed.
                writeError(file + QStringLiteral(": ") + reader.error());
                collector.fail();
                continue;
            }
            std::optional<CsvColumns> columns;
            if (command.format == StreamFormat::csv) {
                // A fresh copy for each file, because every CSV file brings its own header while
                // the --map names apply to all.
                columns = *baseColumns;
            }
            bool headerRead = !columns;
            bool streamFailed = false;
            StreamBatch batch;
            while (true) {
                const auto more = (*reader)->next(batch);
                if (!more) {
                    // Rows from earlier batches of this file have already been taken and stay in
                    // the result; only the rest of the file is given up.
                    writeError(file + QStringLiteral(": ") + more.error());
                    streamFailed = true;
                    break;
                }
                if (!*more) {
                    break;
                }
                // Problems with single records are reported before the batch's rows and do not
                // stop the reading, though the run ends with the input error status.
                for (const auto& [line, problem] : batch.problems) {
                    writeError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(problem));
                    streamFailed = true;
                }
                std::size_t first = 0;
                // The header is the first record of the file, not of each batch. A batch without
                // records leaves the flag unset, and the next one is tried.
                if (!headerRead && !batch.records.empty()) {
                    const StreamRecord& header = batch.records.front();
                    if (auto read = columns->readHeader(batch.text(header)); !read) {
                        writeError(QStringLiteral("%1:%2: %3")
                                       .arg(file)
                                       .arg(header.line)
                                       .arg(read.error()));
                        streamFailed = true;
                        break;
                    }
                    headerRead = true;
                    first = 1;
                }
                items.clear();
                for (std::size_t i = first; i < batch.records.size(); ++i) {
                    const StreamRecord& record = batch.records[i];
                    // The text is a view rather than a copy, so the batch must not be refilled
                    // until its items have been analysed.
                    items.push_back(Item{&file, record.line, batch.text(record)});
                }
                const Analyst analyst(command, columns ? &*columns : nullptr, workingFolder);
                // The records are already in memory, so they go to the global pool rather than the
                // reader pool that deal files use.
                analyseBatch(readers, QThreadPool::globalInstance(), items, outcomes, analyst,
                             collector);
                std::optional<int> percent;
                if (const std::optional<qint64> size = (*reader)->size(); size && *size > 0) {
                    // Whole percent, rounded down: 999 of 1,000 bytes show as 99. Without a known
                    // size above zero the percentage is left out.
                    percent = int((*reader)->consumed() * 100 / *size);
                }
                progress.show(collector.analysed(), std::nullopt, percent);
            }
            if (streamFailed) {
                collector.fail();
            }
        }
    }
    // Sorted rows come out only here, after the last file, since any later row could still have
    // displaced them.
    collector.finish();
    progress.finish();
    flushOut();
    return collector.status();
}

} // namespace

// Looks for exactly "--jsonl" or "--csv" and stops at "--", after which such words are file names.
bool readsStreams(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--")) {
            return false;
        }
        if (argument == QStringLiteral("--jsonl") || argument == QStringLiteral("--csv")) {
            return true;
        }
    }
    return false;
}

int analyzeStreams(const Command& called, const QStringList& arguments)
{
    const auto command = parseCommand(called, arguments);
    if (!command) {
        return usageError(command.error());
    }
    // The command is a local of this function and outlives the run, which keeps pointers to its
    // files.
    return run(*command);
}

int runScreen(const Command& called, const QStringList& arguments)
{
    const auto command = parseCommand(called, arguments);
    if (!command) {
        return usageError(command.error());
    }
    return run(*command);
}

} // namespace glimmox::cli
