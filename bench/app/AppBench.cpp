// The full application's window with 100,000 and 1,000,000 deals: choosing a row, adding and
// deleting a deal, each with the repaint it causes, on real widgets offscreen; sorting by score;
// adding with the write to the deal library; start-up to the first painted window with an
// empty library and with one of 100,000 deals; and start-up against a bare QMainWindow with a
// menu bar. SearchForms: the search forms of 100,000 names built once (the first search), of
// plain ASCII names and of names with letters beyond ASCII ("Łódź", "Straße", "Søndergade"),
// which go through ICU's Latin-ASCII transliteration.
#include "app/ContentView.h"
#include "app/GlimmoxStarvelApp.h"
#include "app/MainWindow.h"
#include "screens/DealListModel.h"
#include "screens/SidebarView.h"
#include "store/DealLibrary.h"
#include "store/DealStore.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace glimmox;

QList<Deal> manyDeals(int count)
{
    QList<Deal> deals;
    deals.reserve(count);
    for (int i = 0; i < count; ++i) {
        deals.append(Deal{.name = QStringLiteral("Deal %1").arg(i),
                          .purchasePrice = 100000.0 + i,
                          .downPayment = 20000,
                          .loanAmount = 80000.0 + i,
                          .interestRate = 6.5,
                          .monthlyRent = 1500,
                          .expenses = 5000});
    }
    return deals;
}

// Runs the event loop until the widget has been painted once more.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget& widget)
        : m_widget(widget)
    {
        widget.installEventFilter(this);
    }

    void waitForPaint()
    {
        m_painted = false;
        for (int round = 0; !m_painted && round < 1000; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    // Processes what is queued and paints what changed, as one frame would.
    void frame()
    {
        // Twice: the first round may post the update request that the second one paints.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            m_painted = true;
        }
        return false;
    }

private:
    QWidget& m_widget;
    bool m_painted = false;
};

// Every benchmark's deal library lives in this run's temporary folder.
QString benchLibraryPath(const QString& name)
{
    static QTemporaryDir folder;
    return folder.filePath(name);
}

// A library file holding `count` deals, made once per count.
QString libraryWith(int count)
{
    const QString path = benchLibraryPath(QStringLiteral("library-%1.sqlite").arg(count));
    if (!QFile::exists(path)) {
        DealLibrary library(path);
        static_cast<void>(library.replaceAll(manyDeals(count)));
    }
    return path;
}

// The window over `count` deals held in memory: the list's own costs, without the library.
struct LoadedApp
{
    explicit LoadedApp(int count)
        : dealCount(count)
        , app(benchLibraryPath(QStringLiteral("unused.sqlite")))
    {
        app.dealStore().attachLibrary(nullptr);
        app.dealStore().setDeals(manyDeals(dealCount));
        app.start();
        watch = std::make_unique<PaintWatch>(app.mainWindow());
        watch->waitForPaint();
    }

    QListView& list() const { return *app.mainWindow().contentView()->sidebar()->listView(); }

    int dealCount;
    GlimmoxStarvelApp app;
    std::unique_ptr<PaintWatch> watch;
};

void BM_SelectRow(benchmark::State& state)
{
    LoadedApp loaded(static_cast<int>(state.range(0)));
    QListView& list = loaded.list();
    int row = 0;
    for (auto _ : state) {
        // Far apart rows, so each choice scrolls the list too.
        row = (row + 37'813) % loaded.dealCount;
        list.selectionModel()->setCurrentIndex(list.model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect);
        loaded.watch->frame();
    }
    state.counters["deals"] = static_cast<double>(loaded.app.dealStore().deals().size());
}
BENCHMARK(BM_SelectRow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Arg(100'000)
    ->Arg(1'000'000);

void BM_AddDeal(benchmark::State& state)
{
    LoadedApp loaded(static_cast<int>(state.range(0)));
    DealStore& store = loaded.app.dealStore();
    for (auto _ : state) {
        store.addDeal(Deal{.name = QStringLiteral("Added"), .purchasePrice = 1000});
        loaded.watch->frame();
    }
    state.counters["deals"] = static_cast<double>(store.deals().size());
}
BENCHMARK(BM_AddDeal)->Unit(benchmark::kMillisecond)->Iterations(200)->Arg(100'000)->Arg(1'000'000);

// One keystroke in the search field over 100,000 deals, with the repaint it causes: the list
// filtered again (in list order, and sorted by price), the selection shown again.
void searchKeystrokes(benchmark::State& state, DealListModel::SortOrder order)
{
    LoadedApp loaded(100'000);
    SidebarView& sidebar = *loaded.app.mainWindow().contentView()->sidebar();
    sidebar.model()->setSortOrder(order);
    QLineEdit& field = *sidebar.searchField();
    // The first search builds the names' search forms once.
    field.setText(QStringLiteral("deal"));
    loaded.watch->frame();
    const QString typed[] = {QStringLiteral("deal 1"),   QStringLiteral("deal 12"),
                             QStringLiteral("deal 123"), QStringLiteral("deal 12"),
                             QStringLiteral("deal 1"),   QStringLiteral("deal")};
    int next = 0;
    for (auto _ : state) {
        field.setText(typed[next++ % std::size(typed)]);
        loaded.watch->frame();
    }
    state.counters["shown"] = sidebar.model()->rowCount();
}

void BM_SearchForms(benchmark::State& state)
{
    const bool ascii = state.range(0) == 0;
    QStringList names;
    names.reserve(100'000);
    for (int i = 0; i < 100'000; ++i) {
        names.append(ascii ? QStringLiteral("Deal %1 on Elm Street").arg(i)
                           : QStringLiteral("Deal %1 Łódź Straße Søndergade").arg(i));
    }
    for (auto _ : state) {
        for (const QString& name : names) {
            benchmark::DoNotOptimize(DealListModel::searchForm(name));
        }
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_SearchForms)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(5);

void BM_SearchKeystroke(benchmark::State& state)
{
    searchKeystrokes(state, DealListModel::SortOrder::ListOrder);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_SearchKeystrokeSortedByPrice(benchmark::State& state)
{
    searchKeystrokes(state, DealListModel::SortOrder::Price);
}
BENCHMARK(BM_SearchKeystrokeSortedByPrice)->Unit(benchmark::kMillisecond)->Iterations(60);

// Choosing another order for 100,000 deals from the sort menu.
void BM_ChangeSortOrder(benchmark::State& state)
{
    LoadedApp loaded(100'000);
    DealListModel& model = *loaded.app.mainWindow().contentView()->sidebar()->model();
    const DealListModel::SortOrder orders[] = {
        DealListModel::SortOrder::Name, DealListModel::SortOrder::Price,
        DealListModel::SortOrder::CreatedDate, DealListModel::SortOrder::ListOrder};
    int next = 0;
    for (auto _ : state) {
        model.setSortOrder(orders[next++ % std::size(orders)]);
        loaded.watch->frame();
    }
}
BENCHMARK(BM_ChangeSortOrder)->Unit(benchmark::kMillisecond)->Iterations(40);

// Sorting 100,000 deals by their Glimmox Score once every score is known: one look-up of the
// score by the deal's calculation inputs per deal, then the sort and the repaint.
void BM_SortByScore(benchmark::State& state)
{
    LoadedApp loaded(100'000);
    DealListModel& model = *loaded.app.mainWindow().contentView()->sidebar()->model();
    while (model.computingScores()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    for (auto _ : state) {
        model.setSortOrder(DealListModel::SortOrder::GlimmoxScore);
        loaded.watch->frame();
        state.PauseTiming();
        model.setSortOrder(DealListModel::SortOrder::ListOrder);
        loaded.watch->frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortByScore)->Unit(benchmark::kMillisecond)->Iterations(40);

// Finding a deal's row by its id, as every selection and every add does: the store's index
// against the scan of every deal the list model made before it.
void BM_RowOfByIndex(benchmark::State& state)
{
    DealStore store;
    store.setDeals(manyDeals(static_cast<int>(state.range(0))));
    const QUuid last = store.deals().constLast().id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.rowOf(last));
    }
}
BENCHMARK(BM_RowOfByIndex)->Unit(benchmark::kMicrosecond)->Arg(100'000)->Arg(1'000'000);

void BM_RowOfByScan(benchmark::State& state)
{
    DealStore store;
    store.setDeals(manyDeals(static_cast<int>(state.range(0))));
    const QUuid last = store.deals().constLast().id;
    for (auto _ : state) {
        const QList<Deal>& deals = store.deals();
        qsizetype found = -1;
        for (qsizetype row = 0; row < deals.size(); ++row) {
            if (deals.at(row).id == last) {
                found = row;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RowOfByScan)->Unit(benchmark::kMicrosecond)->Arg(100'000)->Arg(1'000'000);

// Adding as the user does, with the deal written to a library of 100,000 deals (one synced
// commit) and recorded for undo, before the next event.
void BM_AddDealWrittenThrough(benchmark::State& state)
{
    const QString path = benchLibraryPath(QStringLiteral("written-through.sqlite"));
    QFile::remove(path);
    QFile::copy(libraryWith(100'000), path);
    GlimmoxStarvelApp app(path);
    app.start();
    PaintWatch watch(app.mainWindow());
    watch.waitForPaint();
    DealStore& store = app.dealStore();
    for (auto _ : state) {
        store.addDeal(Deal{.name = QStringLiteral("Added"), .purchasePrice = 1000});
        watch.frame();
    }
    state.counters["deals"] = static_cast<double>(store.deals().size());
}
BENCHMARK(BM_AddDealWrittenThrough)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_DeleteDeal(benchmark::State& state)
{
    const int dealCount = 100'000;
    LoadedApp loaded(dealCount);
    DealStore& store = loaded.app.dealStore();
    int row = 0;
    for (auto _ : state) {
        // A deal in the middle of the list, selected first, as the user deletes it.
        state.PauseTiming();
        row = dealCount / 2 + (row + 1) % 1000;
        const Deal victim = store.deals().at(row);
        store.setSelectedDeal(victim);
        loaded.watch->frame();
        state.ResumeTiming();
        store.deleteDeal(victim);
        loaded.watch->frame();
    }
    state.counters["deals"] = static_cast<double>(store.deals().size());
}
BENCHMARK(BM_DeleteDeal)->Unit(benchmark::kMillisecond)->Iterations(200);

// The bare window of the comparison: a QMainWindow with a menu bar of four menus.
std::unique_ptr<QMainWindow> bareMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    for (const char* title : {"File", "Edit", "View", "Help"}) {
        QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(title));
        for (int item = 0; item < 5; ++item) {
            menu->addAction(QStringLiteral("Item %1").arg(item));
        }
    }
    window->setCentralWidget(new QWidget);
    window->resize(1400, 860);
    return window;
}

// Building the window and painting it once, in a running application.
void BM_WindowToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto app = std::make_unique<GlimmoxStarvelApp>();
        PaintWatch watch(app->mainWindow());
        app->start();
        watch.waitForPaint();
        state.PauseTiming();
        app->mainWindow().close();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(50);

// Opening a library of range(0) deals, building the window over them and painting it once:
// the cost of a full library at start is the difference to range 0.
void BM_LibraryToFirstPaint(benchmark::State& state)
{
    const QString path = libraryWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto app = std::make_unique<GlimmoxStarvelApp>(path);
        PaintWatch watch(app->mainWindow());
        app->start();
        watch.waitForPaint();
        state.PauseTiming();
        if (app->dealStore().deals().size() != state.range(0)) {
            state.SkipWithError("the library did not open whole");
        }
        app->mainWindow().close();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Arg(0)
    ->Arg(100'000);

void BM_BareWindowToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QMainWindow> window = bareMainWindow();
        PaintWatch watch(*window);
        window->show();
        watch.waitForPaint();
        state.PauseTiming();
        window->close();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(50);

// A whole process, from its start to the first painted window: this program run again as
// "--first-paint=app" or "--first-paint=bare".
void processToFirstPaint(benchmark::State& state, const char* which)
{
    const QString program = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess child;
        child.start(program, {QStringLiteral("--first-paint=") + QLatin1StringView(which)});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
    }
}

void BM_ProcessToFirstPaint_App(benchmark::State& state)
{
    processToFirstPaint(state, "app");
}
BENCHMARK(BM_ProcessToFirstPaint_App)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ProcessToFirstPaint_Bare(benchmark::State& state)
{
    processToFirstPaint(state, "bare");
}
BENCHMARK(BM_ProcessToFirstPaint_Bare)->Unit(benchmark::kMillisecond)->Iterations(20);

// The child of the process benchmarks: starts, paints the window once, ends.
int firstPaintChild(int argc, char** argv, QStringView which)
{
    QApplication application(argc, argv);
    if (which == u"app") {
        GlimmoxStarvelApp::describeApplication();
        GlimmoxStarvelApp app;
        PaintWatch watch(app.mainWindow());
        app.start();
        watch.waitForPaint();
        return 0;
    }
    std::unique_ptr<QMainWindow> window = bareMainWindow();
    PaintWatch watch(*window);
    window->show();
    watch.waitForPaint();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings and data (the deal library) go to a throw-away folder, never to the user's;
    // the child processes inherit it.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    qputenv("HOME", settingsDir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (settingsDir.path() + QStringLiteral("/data")).toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument.startsWith("--first-paint=")) {
            return firstPaintChild(argc, argv, QString::fromLatin1(argument.sliced(14)));
        }
    }
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("GlimmoxBench"));
    QCoreApplication::setApplicationName(QStringLiteral("GlimmoxBench"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
