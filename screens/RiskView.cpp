#include "screens/RiskView.h"

#include "model/Money.h"
#include "screens/TabStatePages.h"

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
#include <QVBoxLayout>

namespace glimmox {

namespace {

// Until the engine offers its Monte Carlo run, a run says so instead of showing figures.
QFuture<RiskView::Outcome> unavailableRun(const Deal&, int, std::uint64_t)
{
    return QtFuture::makeReadyFuture(
        RiskView::Outcome(std::unexpect, RiskView::tr("Risk runs are not available yet.")));
}

QLabel* fieldLabel(const QString& text, QWidget* field)
{
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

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

RiskView::RiskView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_run(unavailableRun)
    , m_paths(new QSpinBox)
    , m_seed(new QSpinBox)
    , m_runButton(new QPushButton(tr("Run")))
    , m_cancelButton(new QPushButton(tr("Cancel")))
    , m_progress(new QProgressBar)
    , m_status(new QLabel)
    , m_table(new QTableWidget)
    , m_loss(new QLabel)
    , m_irrBelowDiscount(new QLabel)
    , m_lpIrrBelowHurdle(new QLabel)
    , m_irrHistogram(new RiskHistogram(tr("IRR Histogram")))
    , m_lpIrrHistogram(new RiskHistogram(tr("LP IRR Histogram")))
{
    auto* title = new QLabel(tr("Risk"));
    title->setFont(tabfonts::headline(title->font()));

    m_paths->setRange(1, maximumPaths);
    m_paths->setValue(defaultPaths);
    m_paths->setGroupSeparatorShown(true);
    m_seed->setRange(0, std::numeric_limits<int>::max());
    m_seed->setValue(1);
    m_runButton->setAccessibleName(tr("Run"));
    m_cancelButton->setAccessibleName(tr("Cancel"));
    m_progress->setAccessibleName(tr("Risk Run Progress"));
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
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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

RiskView::~RiskView()
{
    stopWatching();
}

void RiskView::setRun(Run run)
{
    m_run = run ? std::move(run) : Run(unavailableRun);
}

void RiskView::setDeal(const Deal& deal)
{
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    const bool wasRunning = isRunning();
    stopWatching();
    m_summary.reset();
    m_error.reset();
    showSummary();
    showControls();
    if (wasRunning) {
        m_status->setText(tr("The deal changed, so the run under way was cancelled. Run again "
                             "for the changed deal."));
    }
}

void RiskView::startRun()
{
    stopWatching();
    m_summary.reset();
    m_error.reset();
    showSummary();

    m_watcher = new QFutureWatcher<Outcome>(this);
    connect(m_watcher, &QFutureWatcherBase::progressRangeChanged, m_progress,
            &QProgressBar::setRange);
    connect(m_watcher, &QFutureWatcherBase::progressValueChanged, m_progress,
            &QProgressBar::setValue);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &RiskView::finishRun);
    m_progress->setRange(0, 0);
    m_watcher->setFuture(m_run(m_deal, m_paths->value(), std::uint64_t(m_seed->value())));
    showControls();
}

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
    m_watcher->disconnect(m_progress);
    m_watcher->future().cancel();
    m_watcher->deleteLater();
    m_watcher = nullptr;
}

void RiskView::finishRun()
{
    const QFuture<Outcome> future = m_watcher->future();
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_progress->setValue(m_progress->maximum());
    if (future.isCanceled() || future.resultCount() == 0) {
        m_error = tr("The run ended without figures.");
    } else if (const Outcome& outcome = future.result(); outcome) {
        m_summary = *outcome;
    } else {
        m_error = outcome.error();
    }
    showSummary();
    showControls();
    emit runFinished();
}

void RiskView::showControls()
{
    const bool running = isRunning();
    m_runButton->setEnabled(!running);
    m_cancelButton->setEnabled(running);
    m_paths->setEnabled(!running);
    m_seed->setEnabled(!running);
    if (!running && m_progress->maximum() == 0) {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
    }
    if (running) {
        m_status->setText(tr("Running %1 paths...").arg(locale().toString(m_paths->value())));
    }
}

void RiskView::showSummary()
{
    const QLocale shown = locale();
    const QString none = QStringLiteral("—");
    struct Row
    {
        QString name;
        Figure figure;
        std::optional<RiskSummary::Percentiles> values;
    };
    QList<Row> rows{
        {tr("IRR"), Figure::percent, {}},
        {tr("NPV"), Figure::dollars, {}},
        {tr("Equity Multiple"), Figure::multiple, {}},
    };
    if (m_summary) {
        rows[0].values = m_summary->irr;
        rows[1].values = m_summary->npv;
        rows[2].values = m_summary->equityMultiple;
        if (m_summary->lpIrr) {
            rows.append({tr("LP IRR"), Figure::percent, m_summary->lpIrr});
        }
        if (m_summary->lpMultiple) {
            rows.append({tr("LP Multiple"), Figure::multiple, m_summary->lpMultiple});
        }
    } else if (m_deal.syndication) {
        rows.append({tr("LP IRR"), Figure::percent, {}});
        rows.append({tr("LP Multiple"), Figure::multiple, {}});
    }
    m_table->setRowCount(int(rows.size()));
    QStringList names;
    for (int row = 0; row < rows.size(); ++row) {
        names.append(rows.at(row).name);
        for (int column = 0; column < m_table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(
                rows.at(row).values
                    ? figureText(rows.at(row).figure, (*rows.at(row).values)[column], shown)
                    : none);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    m_table->setVerticalHeaderLabels(names);

    const auto share = [&](std::optional<double> value) {
        return value ? percentText(*value * 100, 1, shown) : none;
    };
    m_loss->setText(share(m_summary ? std::optional(m_summary->lossShare) : std::nullopt));
    m_irrBelowDiscount->setText(
        share(m_summary ? std::optional(m_summary->irrBelowDiscountShare) : std::nullopt));
    m_lpIrrBelowHurdle->setText(share(m_summary ? m_summary->lpIrrBelowHurdleShare : std::nullopt));

    m_irrHistogram->setBins(m_summary ? m_summary->irrBins : RiskBins{});
    m_lpIrrHistogram->setBins(m_summary && m_summary->lpIrrBins ? *m_summary->lpIrrBins
                                                                : RiskBins{});
    // The LP's figures are a syndication's only.
    const bool investors =
        m_summary ? m_summary->lpIrrBins.has_value() : m_deal.syndication.has_value();
    m_lpIrrHistogram->setVisible(investors);
    m_probabilities->setRowVisible(m_lpIrrBelowHurdle, investors);

    if (m_error) {
        m_status->setText(tr("The run failed: %1").arg(*m_error));
    } else if (m_summary) {
        m_status->setText(
            tr("%1 paths run, %2 of them failed to calculate.")
                .arg(shown.toString(m_summary->paths), shown.toString(m_summary->failedPaths)));
    } else {
        m_status->setText(tr("Run the paths to see how the deal's outcomes spread."));
    }
}

void RiskView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        showSummary();
    }
}

} // namespace glimmox
