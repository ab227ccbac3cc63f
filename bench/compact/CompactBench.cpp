// The compact program's window over 100,000 and 1,000,000 deals: choosing a row in the list
// and adding a deal, each with the repaint it causes, on real widgets offscreen; and finding
// a deal's row, as every selection and add does.
#include "compact/ContentView.h"
#include "compact/DealListModel.h"
#include "compact/DealStore.h"
#include "compact/MainWindow.h"
#include "compact/SidebarView.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QApplication>
#include <QListView>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace glimmox::compact;

Deal numberedDeal(int i)
{
    return Deal{.name = QStringLiteral("Deal %1").arg(i),
                .purchasePrice = 100000.0 + i,
                .downPayment = 20000,
                .loanAmount = 80000.0 + i,
                .interestRate = 6.5,
                .monthlyRent = 1500,
                .expenses = 5000};
}

// Runs the event loop until what is queued has been processed and painted, as one frame.
void frame()
{
    // Twice: the first round may post the update request that the second one paints.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The window shown over `count` deals. The program has no way to load deals, so all but the
// last are added with the store's signals held back, and the last as the user adds one.
struct LoadedWindow
{
    explicit LoadedWindow(int count)
    {
        window.show();
        frame();
        DealStore& store = *content().dealStore();
        {
            const QSignalBlocker quiet(store);
            for (int i = 0; i + 1 < count; ++i) {
                store.addDeal(numberedDeal(i));
            }
        }
        // The list saw none of those rows come: it lays them out afresh, as after a load.
        list().reset();
        store.addDeal(numberedDeal(count - 1));
        frame();
    }

    ContentView& content() const { return *window.findChild<ContentView*>(); }
    QListView& list() const { return *content().sidebar()->list(); }

    MainWindow window;
};

void BM_CompactSelectRow(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    LoadedWindow loaded(count);
    QListView& list = loaded.list();
    int row = 0;
    for (auto _ : state) {
        // Far apart rows, so each choice scrolls the list too.
        row = (row + 37'813) % count;
        list.selectionModel()->setCurrentIndex(list.model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect);
        frame();
    }
    state.counters["deals"] = static_cast<double>(loaded.content().dealStore()->deals().size());
}
BENCHMARK(BM_CompactSelectRow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Arg(100'000)
    ->Arg(1'000'000);

void BM_CompactAddDeal(benchmark::State& state)
{
    LoadedWindow loaded(static_cast<int>(state.range(0)));
    DealStore& store = *loaded.content().dealStore();
    for (auto _ : state) {
        store.addDeal(Deal{.name = QStringLiteral("Added"), .purchasePrice = 1000});
        frame();
    }
    state.counters["deals"] = static_cast<double>(store.deals().size());
}
BENCHMARK(BM_CompactAddDeal)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Arg(100'000)
    ->Arg(1'000'000);

// The row of the last deal, as the list finds the selected deal's row.
void BM_CompactRowOf(benchmark::State& state)
{
    DealStore store;
    for (int i = 0; i < state.range(0); ++i) {
        store.addDeal(numberedDeal(i));
    }
    const DealListModel model(&store);
    const Deal last = store.deals().constLast();
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.rowOf(last));
    }
}
BENCHMARK(BM_CompactRowOf)->Unit(benchmark::kMicrosecond)->Arg(100'000)->Arg(1'000'000);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The window keeps its frame in the settings: a throw-away folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    qputenv("HOME", settingsDir.path().toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("GlimmoxBench"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxBench"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
