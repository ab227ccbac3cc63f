/*
 * Lets the user start and cancel a Monte Carlo run of the deal and shows its figures. A run lives
 * in m_watcher, whose being non-null is what "running" means; its end puts either m_summary or
 * m_error in place. showSummary() and showControls() then rebuild the widgets from those members,
 * so callers change the state first and call them afterwards. Both can write the status label, so
 * a more specific message must be set after them. Cancelling, changing the deal and destroying the
 * view all go through stopWatching().
 */
#include "screens/RiskView.h"

#include "model/Money.h"
#include "model/WorkPool.h"
#include "screens/RiskHistogramChart.h"
#include "screens/TabStatePages.h"
#include "widgets/WholeNumberSpinBox.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtConcurrentRun>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// The engine's run on the work pool, its progress that of the future, stopped when the future
// is cancelled.
QFuture<RiskView::Outcome> engineRun(const Deal& deal, std::int64_t paths, std::int64_t seed)
{
    // The deal is captured by value because the worker may still be using it after the view has
    // changed or been destroyed.
    return QtConcurrent::run(workPool(), [deal, paths, seed](QPromise<RiskView::Outcome>& promise) {
        const RiskOptions options{.paths = paths, .seed = seed};
        // Called by the engine as it goes; returning false asks it to stop, which is how
        // cancelling the future reaches the run. Progress in a future is an int, so larger counts
        // are capped at INT_MAX.
        const auto progress = [&promise](std::int64_t done, std::int64_t total) {
            promise.setProgressRange(0, int(std::min<std::int64_t>(total, INT_MAX)));
            promise.setProgressValue(int(std::min<std::int64_t>(done, INT_MAX)));
            return !promise.isCanceled();
        };
        const auto outcome = MonteCarlo::run(deal, options, progress);
        // A cancelled run adds no result, so its future finishes with a result count of 0.
        if (promise.isCanceled()) {
            return;
        }
        promise.addResult(
            outcome ? RiskView::Outcome(*outcome)
                    : RiskView::Outcome(std::unexpect, outcome.error().errorDescription()));
    });
}

// Sets the buddy and the accessible name together, so the field is announced by the same text that
// is shown beside it. The label has no parent until a layout adopts it.
QLabel* fieldLabel(const QString& text, QWidget* field)
{
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

// Selects the number format that figureText() applies to a row of the percentiles table.
enum class Figure
{
    percent,
    dollars,
    multiple,
};

QString figureText(Figure figure, double value, const QLocale& locale)
{
    switch (figure) {
    case Figure::percent:
        return percentText(value, 1, locale);
    case Figure::dollars:
        return wholeDollarText(value, locale);
    case Figure::multiple:
        return fixedText(value, 2, locale) + QLatin1Char('x');
    }
    return {};
}

} // namespace

// The widgets are created without a parent and get one when the layout holding them is installed
// on the view.
RiskView::RiskView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_run(engineRun)
    , m_paths(new QSpinBox)
    , m_seed(new WholeNumberSpinBox)
    , m_runButton(new QPushButton(tr("Run")))
    , m_cancelButton(new QPushButton(tr("Cancel")))
    , m_progress(new QProgressBar)
    , m_status(new QLabel)
    , m_table(new QTableWidget)
    , m_loss(new QLabel)
    , m_irrBelowDiscount(new QLabel)
    , m_lpIrrBelowHurdle(new QLabel)
    , m_irrHistogram(new RiskHistogramChart(tr("IRR Histogram")))
    , m_lpIrrHistogram(new RiskHistogramChart(tr("LP IRR Histogram")))
{
    auto* title = new QLabel(tr("Risk"));
    title->setFont(tabfonts::headline(title->font()));

    // The ranges must be set before the stored values are, because a spin box clamps to its range.
    // With the default range of 0 to 99, a stored 2000 would become 99.
    m_paths->setRange(1, int(RiskInputs::maximumPaths));
    m_paths->setGroupSeparatorShown(true);
    m_seed->setRange(0, std::numeric_limits<std::int64_t>::max());
    takeStoredRunSettings();
    m_runButton->setAccessibleName(tr("Run"));
    m_cancelButton->setAccessibleName(tr("Cancel"));
    m_progress->setAccessibleName(tr("Risk Run Progress"));
    // A range of 0 to 1 at value 0 is an idle, empty bar; 0 to 0 would make it show the busy
    // animation.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status->setWordWrap(true);

    auto* controls = new QHBoxLayout;
    auto* pathsForm = new QFormLayout;
    pathsForm->addRow(fieldLabel(tr("Paths"), m_paths), m_paths);
    auto* seedForm = new QFormLayout;
    seedForm->addRow(fieldLabel(tr("Seed"), m_seed), m_seed);
    controls->addLayout(pathsForm);
    controls->addLayout(seedForm);
    controls->addWidget(m_runButton);
    controls->addWidget(m_cancelButton);
    controls->addWidget(m_progress, 1);

    const QStringList columns{tr("5th"), tr("25th"), tr("50th"), tr("75th"), tr("95th")};
    m_table->setColumnCount(int(columns.size()));
    m_table->setHorizontalHeaderLabels(columns);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setAccessibleName(tr("Percentiles Table"));
    // The table takes its height from its rows, and with the scroll bar off it relies on that to
    // show all of them.
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Kept in a member because showSummary() hides and shows one of its rows, so it must exist
    // before the first call below.
    auto* probabilities = m_probabilities = new QFormLayout;
    probabilities->addRow(fieldLabel(tr("Chance of a Loss"), m_loss), m_loss);
    probabilities->addRow(
        fieldLabel(tr("Chance of an IRR Below the Discount Rate"), m_irrBelowDiscount),
        m_irrBelowDiscount);
    probabilities->addRow(
        fieldLabel(tr("Chance of an LP IRR Below the First Hurdle"), m_lpIrrBelowHurdle),
        m_lpIrrBelowHurdle);

    auto* histograms = new QHBoxLayout;
    histograms->addWidget(m_irrHistogram, 1);
    histograms->addWidget(m_lpIrrHistogram, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addLayout(controls);
    layout->addWidget(m_status);
    layout->addWidget(m_table);
    layout->addLayout(probabilities);
    layout->addLayout(histograms, 1);

    connect(m_runButton, &QPushButton::clicked, this, &RiskView::startRun);
    connect(m_cancelButton, &QPushButton::clicked, this, &RiskView::cancelRun);
    showSummary();
    showControls();
}

// Cancels a run under way but does not wait for it; the worker has its own copies of what it was
// given.
RiskView::~RiskView()
{
    stopWatching();
}

// An empty function brings back the engine's run. A run already under way is not affected; the new
// function is used from the next start.
void RiskView::setRun(Run run)
{
    m_run = run ? std::move(run) : Run(engineRun);
}

// An equal deal changes nothing, so the figures stay and a run goes on.
void RiskView::setDeal(const Deal& deal)
{
    if (deal == m_deal) {
        return;
    }
    // Must be worked out before m_deal is overwritten. Missing risk inputs and risk inputs without
    // the value compare as equal. If the user typed 500 paths and only another input of the deal
    // changes, the 500 stays in the field.
    const bool storedSettingsChanged = (deal.risk ? deal.risk->paths : std::nullopt) !=
                                           (m_deal.risk ? m_deal.risk->paths : std::nullopt) ||
                                       (deal.risk ? deal.risk->seed : std::nullopt) !=
                                           (m_deal.risk ? m_deal.risk->seed : std::nullopt);
    m_deal = deal;
    // Read before stopWatching(), which clears the watcher and with it the answer.
    const bool wasRunning = isRunning();
    stopWatching();
    m_summary.reset();
    m_error.reset();
    if (storedSettingsChanged) {
        takeStoredRunSettings();
    }
    showSummary();
    showControls();
    // Comes last because showSummary() has just put its own text in the label.
    if (wasRunning) {
        m_status->setText(tr("The deal changed, so the run under way was cancelled. Run again "
                             "for the changed deal."));
    }
}

// Each field falls back on its own, so a deal may store a seed and still get the default number of
// paths.
void RiskView::takeStoredRunSettings()
{
    const std::optional<RiskInputs>& risk = m_deal.risk;
    m_paths->setValue(int(risk && risk->paths ? *risk->paths : RiskInputs::defaultPaths));
    m_seed->setValue(risk && risk->seed ? *risk->seed : RiskInputs::defaultSeed);
}

// Clears the old figures before starting, so a run in progress never stands beside the results of
// an earlier one.
void RiskView::startRun()
{
    stopWatching();
    m_summary.reset();
    m_error.reset();
    showSummary();

    // The signals are connected before setFuture(), since a quick run could otherwise report or
    // finish with nobody listening.
    m_watcher = new QFutureWatcher<Outcome>(this);
    connect(m_watcher, &QFutureWatcherBase::progressRangeChanged, m_progress,
            &QProgressBar::setRange);
    connect(m_watcher, &QFutureWatcherBase::progressValueChanged, m_progress,
            &QProgressBar::setValue);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &RiskView::finishRun);
    // Shows the busy animation until the run first reports a total.
    m_progress->setRange(0, 0);
    m_watcher->setFuture(m_run(m_deal, m_paths->value(), m_seed->value()));
    showControls();
}

// The earlier figures went when the run started, so after cancelling the table shows dashes. The
// message follows showControls(), which leaves the status alone when nothing is running.
void RiskView::cancelRun()
{
    if (!isRunning()) {
        return;
    }
    stopWatching();
    showControls();
    m_status->setText(tr("The run was cancelled."));
}

void RiskView::stopWatching()
{
    if (!m_watcher) {
        return;
    }
    // The watcher goes with its signals, so a cancelled run's end is never taken for a result.
    m_watcher->disconnect(this);
    // The progress signals go straight to the bar and not through this view, so they need a
    // disconnect of their own; late progress would otherwise move the bar of the next run.
    m_watcher->disconnect(m_progress);
    // Only a request: the worker notices it at its next progress report, while the view is already
    // free to start another run.
    m_watcher->future().cancel();
    m_watcher->deleteLater();
    m_watcher = nullptr;
}

// Reached only through the watcher's finished signal, so m_watcher is set. The future is copied
// out first, and the watcher is deleted later because its signal is still being delivered.
void RiskView::finishRun()
{
    const QFuture<Outcome> future = m_watcher->future();
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_progress->setValue(m_progress->maximum());
    // Asking for a result that was never added is not allowed, so a future that ended without one
    // becomes an error here.
    if (future.isCanceled() || future.resultCount() == 0) {
        m_error = tr("The run ended without figures.");
    } else if (const Outcome& outcome = future.result(); outcome) {
        m_summary = *outcome;
    } else {
        m_error = outcome.error();
    }
    showSummary();
    showControls();
    // Sent last, when isRunning() is already false and the widgets are up to date, so a listener
    // may read them or start another run.
    emit runFinished();
}

// The fields are locked during a run so that they keep showing the paths and seed it was started
// with.
void RiskView::showControls()
{
    const bool running = isRunning();
    m_runButton->setEnabled(!running);
    m_cancelButton->setEnabled(running);
    m_paths->setEnabled(!running);
    m_seed->setEnabled(!running);
    // A maximum of 0 is the busy animation left by a run that ended before reporting a total, and
    // it would go on forever. A bar that did get a total stays where it stopped.
    if (!running && m_progress->maximum() == 0) {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
    }
    if (running) {
        m_status->setText(tr("Running %1 paths...").arg(locale().toString(m_paths->value())));
    }
}

// Rebuilds every figure, and works without a summary too: values become dashes and the charts are
// emptied.
void RiskView::showSummary()
{
    const QLocale shown = locale();
    const QString none = QStringLiteral("\u2014");
    struct Row
    {
        QString name;
        Figure figure;
        std::optional<RiskPercentiles> values;
    };
    // A summary decides by what it holds; before there is one, the deal's syndication does, so the
    // LP rows are already in place with dashes.
    const bool investors =
        m_summary ? m_summary->lpIrr.has_value() || m_summary->lpIrrHistogram.has_value()
                  : m_deal.syndication.has_value();
    const auto of = [this](std::optional<RiskPercentiles> RiskSummary::*figure) {
        return m_summary ? (*m_summary).*figure : std::nullopt;
    };
    QList<Row> rows{
        {tr("IRR"), Figure::percent, of(&RiskSummary::irr)},
        {tr("NPV"), Figure::dollars, of(&RiskSummary::npv)},
        {tr("Equity Multiple"), Figure::multiple, of(&RiskSummary::equityMultiple)},
    };
    if (investors) {
        rows.append({tr("LP IRR"), Figure::percent, of(&RiskSummary::lpIrr)});
        rows.append({tr("LP Multiple"), Figure::multiple, of(&RiskSummary::lpMultiple)});
    }
    m_table->setRowCount(int(rows.size()));
    QStringList names;
    for (int row = 0; row < rows.size(); ++row) {
        const Row& r = rows.at(row);
        names.append(r.name);
        // The zeros only fill the array when there are no percentiles; the cells then show the
        // dash and never read them.
        const std::array<double, 5> values =
            r.values ? std::array{r.values->p5, r.values->p25, r.values->p50, r.values->p75,
                                  r.values->p95}
                     : std::array<double, 5>{};
        for (int column = 0; column < m_table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(
                r.values ? figureText(r.figure, values.at(std::size_t(column)), shown) : none);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // calls do not pile up items.
            m_table->setItem(row, column, item);
        }
    }
    m_table->setVerticalHeaderLabels(names);

    const auto share = [&](std::optional<double> RiskSummary::*figure) {
        // The summary holds chances as fractions, so 0.125 is passed on as 12.5 percent. A chance
        // that was not calculated is a dash, which keeps it apart from a real zero.
        const std::optional<double> value = m_summary ? (*m_summary).*figure : std::nullopt;
        return value ? percentText(*value * 100, 1, shown) : none;
    };
    m_loss->setText(share(&RiskSummary::probabilityOfLoss));
    m_irrBelowDiscount->setText(share(&RiskSummary::probabilityBelowDiscount));
    m_lpIrrBelowHurdle->setText(share(&RiskSummary::probabilityBelowHurdle));

    m_irrHistogram->setHistogram(m_summary && m_summary->irrHistogram ? *m_summary->irrHistogram
                                                                      : RiskHistogram{});
    m_lpIrrHistogram->setHistogram(
        m_summary && m_summary->lpIrrHistogram ? *m_summary->lpIrrHistogram : RiskHistogram{});
    // The LP's figures are a syndication's only.
    m_lpIrrHistogram->setVisible(investors);
    // Hides the label together with its value, so no gap or orphaned caption is left in the form.
    m_probabilities->setRowVisible(m_lpIrrBelowHurdle, investors);

    // An error comes before a summary, and the hint to run shows only when there is neither.
    if (m_error) {
        m_status->setText(tr("The run failed: %1").arg(*m_error));
    } else if (m_summary) {
        QString text = tr("%1 paths run, %2 of them failed to calculate.")
                           .arg(shown.toString(qlonglong(m_summary->paths)),
                                shown.toString(qlonglong(m_summary->failedPaths)));
        QStringList failures;
        // Each distinct failure is listed with its count after the totals, as in "A (3 paths); B
        // (2 paths)".
        for (const RiskFailure& failure : m_summary->failures) {
            failures.append(
                tr("%1 (%2 paths)").arg(failure.message, shown.toString(qlonglong(failure.count))));
        }
        if (!failures.isEmpty()) {
            text += QLatin1Char(' ') + failures.join(QStringLiteral("; "));
        }
        m_status->setText(text);
    } else {
        m_status->setText(tr("Run the paths to see how the deal's outcomes spread."));
    }
}

void RiskView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The numbers are formatted into text when they are shown, so a new locale takes effect only
    // by building them again.
    if (event->type() == QEvent::LocaleChange) {
        showSummary();
    }
}

} // namespace glimmox
