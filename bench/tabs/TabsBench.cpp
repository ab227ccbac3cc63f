// Run: tabs_bench (offscreen unless QT_QPA_PLATFORM says otherwise). Every benchmark times
// the UI thread with manual timing and reports the median and the worst case in ms.
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/WorkPool.h"
#include "screens/AnalysisView.h"
#include "screens/CashFlowView.h"
#include "screens/DetailsView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QTabWidget>
#include <QThreadPool>
#include <vector>

using namespace glimmox;

namespace {

constexpr int dealCount = 1000;

std::vector<Deal> makeDeals()
{
    std::vector<Deal> deals;
    deals.reserve(dealCount);
    for (int i = 0; i < dealCount; ++i) {
        deals.push_back(Deal{.name = QStringLiteral("Deal %1").arg(i),
                             .purchasePrice = 200000.0 + i * 500,
                             .downPayment = 40000.0 + i * 50,
                             .loanAmount = 160000.0 + i * 450,
                             .interestRate = (i % 12) * 0.75,
                             .loanTerm = 15 + i % 16,
                             .monthlyRent = 1500.0 + i * 3,
                             .vacancy = static_cast<double>(i % 10),
                             .expenses = 4000.0 + i * 7,
                             .appreciation = static_cast<double>(i % 7) - 1.0,
                             .holdPeriod = 1 + i % 30});
    }
    return deals;
}

// Counts the paint events of all widgets, to check that each timed step painted.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The tab widget of the detail view with the three tabs, shown at a usual window size.
struct DetailTabs
{
    explicit DetailTabs(const Deal& deal, int tab)
        : analysis(new AnalysisView(deal))
        , cashFlow(new CashFlowView(deal))
        , details(new DetailsView(deal))
    {
        tabs.addTab(analysis, QStringLiteral("Analysis"));
        tabs.addTab(cashFlow, QStringLiteral("Cash Flow"));
        tabs.addTab(details, QStringLiteral("Details"));
        tabs.setCurrentIndex(tab);
        tabs.resize(1000, 700);
        tabs.show();
        settle();
        QCoreApplication::instance()->installEventFilter(&paintCounter);
    }

    // Runs the event loop until it has laid out and painted what changed.
    void paint()
    {
        const int before = paintCounter.paints;
        QCoreApplication::processEvents();
        if (paintCounter.paints == before) {
            QCoreApplication::processEvents();
        }
    }

    void setDeal(const Deal& deal)
    {
        analysis->setDeal(deal);
        cashFlow->setDeal(deal);
        details->setDeal(deal);
    }

    static void settle()
    {
        workPool()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QTabWidget tabs;
    AnalysisView* analysis;
    CashFlowView* cashFlow;
    DetailsView* details;
    PaintCounter paintCounter;
};

void report(benchmark::State& state, std::vector<double>& milliseconds, const DetailTabs& tabs)
{
    state.counters["paints"] = tabs.paintCounter.paints;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["worst_ms"] = milliseconds.back();
}

// Walks the list of 1,000 deals with the given tab in front: each step hands the next deal to
// the three tabs (as the detail view does) and runs the event loop until the shown tab has
// been laid out and painted (which also applies any engine result that has arrived).
void BM_SelectionChange(benchmark::State& state)
{
    const std::vector<Deal> deals = makeDeals();
    DetailTabs tabs(deals.front(), static_cast<int>(state.range(0)));
    std::vector<double> milliseconds;
    std::size_t next = 1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        tabs.setDeal(deals[next++ % deals.size()]);
        tabs.paint();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(elapsed / 1e3);
        milliseconds.push_back(elapsed);
    }
    report(state, milliseconds, tabs);
    DetailTabs::settle();
}
BENCHMARK(BM_SelectionChange)
    ->ArgName("tab")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(dealCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From the engine's result to painted cards: the result is ready at once, so the timed step
// is only the UI thread taking it, building the six cards, laying out and painting.
void BM_ResultToPaintedCards(benchmark::State& state)
{
    const std::vector<Deal> deals = makeDeals();
    DetailTabs tabs(deals.front(), 0);
    const QFuture<CalculationResult> ready =
        QtFuture::makeReadyFuture(async::calculateAllMetrics(deals.front()).result());
    tabs.analysis->setCalculation([&ready](const Deal&) { return ready; });
    std::vector<double> milliseconds;
    std::size_t next = 1;
    for (auto _ : state) {
        tabs.analysis->setDeal(deals[next++ % deals.size()]);
        QElapsedTimer timer;
        timer.start();
        tabs.paint();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(elapsed / 1e3);
        milliseconds.push_back(elapsed);
        if (tabs.analysis->cards().size() != 6) {
            state.SkipWithError("cards not shown");
            break;
        }
    }
    report(state, milliseconds, tabs);
}
BENCHMARK(BM_ResultToPaintedCards)
    ->Iterations(dealCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Wall time from handing a deal to the Analysis tab to its cards being on screen, with the
// engine on the global pool (the UI thread idles in the event loop meanwhile).
void BM_DealToCardsLatency(benchmark::State& state)
{
    const std::vector<Deal> deals = makeDeals();
    DetailTabs tabs(deals.front(), 0);
    std::vector<double> milliseconds;
    std::size_t next = 1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        tabs.setDeal(deals[next++ % deals.size()]);
        while (tabs.analysis->calculationResult().isCalculating()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        tabs.paint();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(elapsed / 1e3);
        milliseconds.push_back(elapsed);
    }
    report(state, milliseconds, tabs);
}
BENCHMARK(BM_DealToCardsLatency)
    ->Iterations(dealCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
