// Export and deal-file costs. The ratios to read off the medians:
//   CsvExport/10000 against CsvLimit/10000 (bare to_chars formatting and one write);
//   CsvExport/10000 and PdfExport/10000 against their /100 runs (linear growth).
// CsvText and PdfDocument build the same exports in memory, without the write: on a machine
// whose disk is busy the file runs vary several-fold, these by a few percent.
// LibraryBackup/100000 (the online backup of a 100,000-deal library, in steps, into a file of
// its own) against LibraryFileCopy/100000 (a plain copy of the same file, which is not safe
// while the program writes); JsonLinesExport/100000 against CsvExport/10000 times ten.
// CsvTextOptional against CsvText: the same deals setting assumptions, a refinance, a
// capital plan and a three-tier syndication (33 more columns); CsvImportOptional reads that
// text back, against CsvImport of today's twelve columns.
#include "store/DealCsvImport.h"
#include "store/DealExports.h"
#include "store/DealFileManager.h"
#include "store/DealLibrary.h"
#include "store/LibraryExchange.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <random>

namespace {

using namespace glimmox;

// The generator has a fixed seed and each deal draws its price and then its day, so a given count
// yields the same deals on every run, and a shorter list is the beginning of a longer one. Adding,
// removing or reordering draws changes every later deal, and figures from before and after are
// then no longer for the same data.
QList<Deal> sampleDeals(int count)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> price(50000, 2000000);
    // Both ends are included, so creation dates spread over roughly ten years from the start date.
    std::uniform_int_distribution<int> day(0, 3650);
    const QDateTime start(QDate(2015, 1, 1), QTime(9, 30), QTimeZone::utc());
    QList<Deal> deals;
    deals.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Rounds to whole cents: 123456.789 becomes 12345678.9, then 12345679, then 123456.79.
        const double purchase = std::round(price(random) * 100) / 100;
        // The index is added as seconds so that two deals drawn on the same day still have
        // different times.
        const QDateTime created = start.addDays(day(random)).addSecs(i);
        // The rate cycles through sixteen steps of an eighth, from 6.125 at i = 0 to 8.0 at i =
        // 15, and the hold period runs from 5 to 14 years. Down payment and loan are rounded
        // separately to whole units, so they need not add up to the price: 100000.50 gives 20000
        // and 80000.
        deals.append(Deal{.name = QStringLiteral("Deal %1 on Elm Street").arg(i),
                          .purchasePrice = purchase,
                          .downPayment = std::round(purchase * 0.2),
                          .loanAmount = std::round(purchase * 0.8),
                          .interestRate = 6.125 + (i % 16) * 0.125,
                          .loanTerm = 30,
                          .monthlyRent = std::round(purchase * 0.008 * 100) / 100,
                          .vacancy = 5,
                          .expenses = std::round(purchase * 0.02),
                          .appreciation = 3.5,
                          .holdPeriod = 5 + i % 10,
                          .createdDate = created,
                          .modifiedDate = created});
    }
    return deals;
}

// Given explicitly to the CSV and PDF exports, so that their number and date formats do not hang
// on the locale of the machine that runs them.
const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);

void CsvExport(benchmark::State& state)
{
    // Made before the loop, so generating the deals is not part of the measured time.
    const QList<Deal> deals = sampleDeals(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deals.csv"));
    // The sample deals carry their times in UTC, so this zone differs from the one they are stored
    // in.
    const QTimeZone zone("America/New_York");
    for (auto _ : state) {
        const auto written = writeCsvFile(path, deals, unitedStates, zone);
        if (!written) {
            state.SkipWithError("write failed");
        }
    }
    // Counts deals, not files, so the reported rate is deals per second and can be compared
    // directly between the sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the same numbers through std::to_chars into one buffer, written in one call.
void CsvLimit(benchmark::State& state)
{
    const QList<Deal> deals = sampleDeals(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    // fopen takes a byte string, so the path is converted to the encoding the system uses for file
    // names.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("limit.csv")));
    // Kept outside the loop: clear() leaves the capacity in place in practice, so later iterations
    // format into memory that is already allocated.
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        // The shortest form of a double takes at most 24 characters and a 64-bit integer at most
        // 20, so to_chars cannot run out of room here and its error code is not looked at.
        char number[64];
        for (const Deal& deal : deals) {
            for (const double value :
                 {deal.purchasePrice, deal.downPayment, deal.loanAmount, deal.interestRate,
                  deal.monthlyRent, deal.vacancy, deal.expenses, deal.appreciation}) {
                // to_chars writes no terminating null; the returned pointer marks the end of the
                // digits. 6.125 appends five characters, and the comma follows separately.
                buffer.append(number, std::to_chars(number, number + sizeof number, value).ptr);
                buffer.push_back(',');
            }
            // The two whole-number fields take the integer overload. With the eight above, a row
            // has ten values, each followed by a comma; names and dates are left out.
            for (const std::int64_t value : {deal.loanTerm, deal.holdPeriod}) {
                buffer.append(number, std::to_chars(number, number + sizeof number, value).ptr);
                buffer.push_back(',');
            }
            buffer.push_back('\n');
        }
        // Mode "wb" empties the file of the previous iteration. Opening and closing are timed
        // together with the single write.
        std::FILE* file = std::fopen(path.constData(), "wb");
        std::fwrite(buffer.data(), 1, buffer.size(), file);
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PdfExport(benchmark::State& state)
{
    const QList<Deal> deals = sampleDeals(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deals.pdf"));
    for (auto _ : state) {
        const auto written = writePdfFile(path, deals, unitedStates);
        if (!written) {
            state.SkipWithError("write failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CsvText(benchmark::State& state)
{
    const QList<Deal> deals = sampleDeals(static_cast<int>(state.range(0)));
    const QTimeZone zone("America/New_York");
    for (auto _ : state) {
        // The result is handed to DoNotOptimize so that the compiler cannot drop the call whose
        // value is otherwise unused.
        benchmark::DoNotOptimize(csvText(deals, unitedStates, zone));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The sample deals with every optional input set.
QList<Deal> optionalDeals(int count)
{
    // Starts from the same generated deals, so the basic columns hold the same values as in
    // CsvText and the difference in time comes from the optional inputs.
    QList<Deal> deals = sampleDeals(count);
    for (Deal& deal : deals) {
        deal.closingCosts = std::round(deal.purchasePrice * 0.03);
        deal.rehabCost = 15000;
        deal.managementRate = 8;
        deal.rentGrowth = 2.5;
        deal.discountRate = 9;
        deal.units = 4;
        deal.exitCapRate = 6.5;
        deal.capex = {{1, 10000}, {3, 5000.5}};
        // Members not named here, and those of the syndication below apart from its tiers, keep
        // the defaults of their types.
        deal.refinance = Refinance{.year = 3, .interestRate = 5.5};
        deal.syndication = Syndication{.tiers = {{8, 90}, {12, 80}, {16, 70}}};
    }
    return deals;
}

void CsvTextOptional(benchmark::State& state)
{
    const QList<Deal> deals = optionalDeals(static_cast<int>(state.range(0)));
    const QTimeZone zone("America/New_York");
    for (auto _ : state) {
        benchmark::DoNotOptimize(csvText(deals, unitedStates, zone));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The deals are gone before the runs, as they are when a file is imported.
void csvImport(benchmark::State& state, const QByteArray& text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readDealsCsv(text));
    }
    // Reads the benchmark's argument, so a caller must be registered with Arg and pass text made
    // from that many deals; otherwise the deals per second are wrong.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void CsvImport(benchmark::State& state)
{
    // The arguments are evaluated before csvImport enters its loop, so writing the CSV text is not
    // timed.
    csvImport(state, csvText(sampleDeals(static_cast<int>(state.range(0))), unitedStates,
                             QTimeZone::utc()));
}

void CsvImportOptional(benchmark::State& state)
{
    csvImport(state, csvText(optionalDeals(static_cast<int>(state.range(0))), unitedStates,
                             QTimeZone::utc()));
}

void PdfDocument(benchmark::State& state)
{
    const QList<Deal> deals = sampleDeals(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pdfDocument(deals, unitedStates));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One iteration is a write followed by a read of the same path, so the time covers both halves and
// cannot be split between them. It takes no argument and uses a single deal.
void SaveThenOpenDealFile(benchmark::State& state)
{
    const Deal deal = sampleDeals(1).constFirst();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deal.json"));
    for (auto _ : state) {
        if (!writeDealFile(path, deal)) {
            state.SkipWithError("write failed");
        }
        const auto read = readDealFile(path);
        if (!read) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

// One library of `count` deals for every run, made outside the timing.
const QString& libraryOf(int count)
{
    // Static, because the benchmark functions are called again for each repetition, and building a
    // 100,000-deal library every time would be slow. The folder and its files last until the
    // program exits. The map has no lock, which suits benchmarks registered without Threads.
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    // Inserts an empty path when the count is new and reports whether it did, so the library is
    // filled only on the first request for that count.
    auto [at, added] = made.try_emplace(count);
    if (added) {
        at->second = folder.filePath(QStringLiteral("library-%1.sqlite").arg(count));
        DealLibrary library(at->second);
        if (!library.isOpen() || !library.replaceAll(sampleDeals(count))) {
            std::fputs("the library could not be made\n", stderr);
            std::abort();
        }
    }
    // The reference stays valid when other counts are added later, since a std::map does not move
    // its elements.
    return at->second;
}

void LibraryBackup(benchmark::State& state)
{
    const QString& library = libraryOf(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("backup.sqlite"));
    int steps = 0;
    for (auto _ : state) {
        // The progress callback ignores its two figures and only counts how often it is called.
        const auto copied = backUpLibrary(library, out, [&](int, int) { ++steps; });
        if (!copied) {
            state.SkipWithError(copied.error().toStdString().c_str());
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(out).size());
    // kAvgIterations divides the total by the number of iterations: 90 calls over 3 backups are
    // shown as 30.
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}

void LibraryFileCopy(benchmark::State& state)
{
    const QString& library = libraryOf(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("copy.sqlite"));
    for (auto _ : state) {
        // QFile::copy refuses to overwrite an existing file, so without this the second iteration
        // would fail. The removal counts towards the measured time.
        QFile::remove(out);
        if (!QFile::copy(library, out)) {
            state.SkipWithError("copy failed");
            break;
        }
    }
}

void JsonLinesExport(benchmark::State& state)
{
    const QList<Deal> deals = sampleDeals(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deals.jsonl"));
    for (auto _ : state) {
        if (!writeJsonLinesFile(path, deals)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

void JsonLinesRead(benchmark::State& state)
{
    // The text is built once before the loop, so only the parsing is timed.
    const QByteArray text = *dealJsonLines(sampleDeals(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto deals = readDealJsonLines(text);
        benchmark::DoNotOptimize(deals);
    }
}

// Arg supplies state.range(0) and becomes part of the name, as in LibraryBackup/100000. The whole
// function runs five times and only the aggregates, the median among them, are reported.
BENCHMARK(LibraryBackup)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LibraryFileCopy)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(JsonLinesExport)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(JsonLinesRead)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// If growth is linear, the 10000 run takes about a hundred times as long as the 100 run.
BENCHMARK(CsvExport)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
// Registered only at the size at which CsvExport is compared with it.
BENCHMARK(CsvLimit)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(PdfExport)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(CsvText)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(CsvTextOptional)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(CsvImport)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(CsvImportOptional)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(PdfDocument)
    ->Arg(34)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
// Has no Arg because the function never reads state.range(0); adding a size here would change
// nothing but the name.
BENCHMARK(SaveThenOpenDealFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
