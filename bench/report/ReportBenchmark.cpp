// The investor report of the worked example. The figures to read off the medians:
//   WholeReport at most 300 ms and its "bytes" counter at most 300 KB;
//   ReportFigures against AllMetrics (the sensitivity grid is 121 such calculations);
//   ReportPdf against DealListPdf (today's one-page list of the same deal);
//   WholeSyndicatedReport: the same deal held 50 years with a five-tier syndication, the
//   largest report there is (every table continues over pages);
//   WholeWorkbook and WholeSyndicatedWorkbook: the deal workbook (.xlsx) of the same two
//   deals, against the reports; WholeProFormaWorkbook: the syndicated deal setting every
//   input of the pro forma too (units, exit cap rate, interest-only years, a capital plan,
//   a refinance), whose sheets' formulas are the longest.
#include "engine/FinancialCalculator.h"
#include "report/DealReport.h"
#include "report/DealWorkbook.h"
#include "store/DealExports.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTimeZone>

namespace {

using namespace glimmox;

Deal workedExample()
{
    return Deal{
        .name = QStringLiteral("Worked Example"),
        .purchasePrice = 300000,
        .downPayment = 60000,
        .loanAmount = 240000,
        .interestRate = 6,
        .loanTerm = 30,
        .monthlyRent = 2500,
        .vacancy = 5,
        .expenses = 6000,
        .appreciation = 3,
        .holdPeriod = 5,
    };
}

const DealReportOptions options{QLocale(QLocale::English, QLocale::UnitedStates),
                                QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc())};

void AllMetrics(benchmark::State& state)
{
    const Deal deal = workedExample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FinancialCalculator::calculateAllMetrics(deal));
    }
}
BENCHMARK(AllMetrics);

void ReportFigures(benchmark::State& state)
{
    const Deal deal = workedExample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(collectDealReportData(deal));
    }
}
BENCHMARK(ReportFigures)->Unit(benchmark::kMicrosecond);

void ReportPdf(benchmark::State& state)
{
    const DealReportData data = collectDealReportData(workedExample());
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto pdf = dealReportPdf(data, options);
        bytes = pdf ? pdf->size() : -1;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(ReportPdf)->Unit(benchmark::kMillisecond);

void WholeReport(benchmark::State& state)
{
    const Deal deal = workedExample();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto pdf = dealReportPdf(collectDealReportData(deal), options);
        bytes = pdf ? pdf->size() : -1;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(WholeReport)->Unit(benchmark::kMillisecond);

Deal syndicatedExample()
{
    Deal deal = workedExample();
    deal.holdPeriod = 50;
    deal.syndication = Syndication{.lpEquityShare = 90,
                                   .acquisitionFeeRate = 2,
                                   .assetManagementFeeRate = 1,
                                   .tiers = {{6, 100}, {8, 90}, {11, 80}, {14, 70}, {18, 60}},
                                   .residualLpShare = 50};
    return deal;
}

void WholeSyndicatedReport(benchmark::State& state)
{
    const Deal deal = syndicatedExample();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto pdf = dealReportPdf(collectDealReportData(deal), options);
        bytes = pdf ? pdf->size() : -1;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(WholeSyndicatedReport)->Unit(benchmark::kMillisecond);

void workbook(benchmark::State& state, const Deal& deal)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto xlsx = dealWorkbook(deal);
        bytes = xlsx ? xlsx->size() : -1;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

void WholeWorkbook(benchmark::State& state)
{
    workbook(state, workedExample());
}
BENCHMARK(WholeWorkbook)->Unit(benchmark::kMillisecond);

void WholeSyndicatedWorkbook(benchmark::State& state)
{
    workbook(state, syndicatedExample());
}
BENCHMARK(WholeSyndicatedWorkbook)->Unit(benchmark::kMillisecond);

void WholeProFormaWorkbook(benchmark::State& state)
{
    Deal deal = syndicatedExample();
    deal.units = 4;
    deal.exitCapRate = 6;
    deal.interestOnlyYears = 3;
    deal.capex = {{1, 20000}, {5, 8000}, {12, 15000}, {30, 25000}};
    deal.refinance = Refinance{.year = 7, .loanToValue = 70, .interestRate = 5.5};
    workbook(state, deal);
}
BENCHMARK(WholeProFormaWorkbook)->Unit(benchmark::kMillisecond);

void DealListPdf(benchmark::State& state)
{
    const QList<Deal> deals{workedExample()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(pdfDocument(deals, options.locale));
    }
}
BENCHMARK(DealListPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The report lays out text with the font database of a GUI application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
