#include "screens/EquityView.h"

#include "engine/Async.h"
#include "screens/AmortizationTableModel.h"
#include "screens/ChartPlate.h"
#include "screens/EquityChart.h"
#include "screens/FrozenYearColumn.h"
#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int chartHeight = 200;

QFuture<FinancialCalculator::AmortizationResult> engineCalculation(const Deal& deal)
{
    return async::calculateAmortization(deal);
}

} // namespace

EquityView::EquityView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_calculation(engineCalculation)
    , m_progressPage(
          new TabProgressPage(tr("Calculating the amortization..."),
                              tr("Following the loan and the property's value year by year"), this))
    , m_errorPage(new TabErrorPage(tr("Equity Calculation Error"), this))
    , m_resultsPage(new QWidget(this))
    , m_chart(new EquityChart)
    , m_tableModel(new AmortizationTableModel(this))
    , m_table(new QTableView(m_resultsPage))
{
    auto* title = new QLabel(tr("Equity Chart"), m_resultsPage);
    title->setFont(tabfonts::headline(title->font()));
    auto* legend = new QHBoxLayout;
    legend->addWidget(title);
    legend->addStretch(1);
    legend->addWidget(chartLegendEntry(tr("Contribution"), &palette::red, m_resultsPage));
    legend->addWidget(chartLegendEntry(tr("Property Value"), &palette::blue, m_resultsPage));
    legend->addWidget(chartLegendEntry(tr("Loan Balance"), &palette::orange, m_resultsPage));
    legend->addWidget(chartLegendEntry(tr("Equity"), &palette::green, m_resultsPage));
    m_refinanceLegend = chartLegendEntry(tr("Refinance"), &palette::purple, m_resultsPage);
    legend->addWidget(m_refinanceLegend);
    m_refinanceLegend->hide();

    auto* plate = chartOnPlate(m_chart, chartHeight, title->text(), m_resultsPage);
    m_chart->setAccessibleName(title->text());

    m_table->setModel(m_tableModel);
    setUpWideYearlyTable(m_table, tr("Equity Table"));

    auto* chartSection = new QVBoxLayout;
    chartSection->setSpacing(8);
    chartSection->addLayout(legend);
    chartSection->addWidget(plate);

    auto* results = new QVBoxLayout(m_resultsPage);
    results->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    results->setSpacing(tabPadding);
    results->addLayout(chartSection);
    results->addWidget(m_table, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progressPage);
    layout->addWidget(m_errorPage);
    layout->addWidget(m_resultsPage);

    connect(m_errorPage, &TabErrorPage::retryRequested, this, &EquityView::performCalculation);
    showState();
}

EquityView::~EquityView() = default;

void EquityView::setCalculation(Calculation calculation)
{
    m_calculation = calculation ? std::move(calculation) : Calculation(engineCalculation);
}

void EquityView::setDeal(const Deal& deal)
{
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    m_latest.supersede();
    if (m_lastCalculatedDeal && *m_lastCalculatedDeal == deal && !m_calculationError) {
        // The rows of the last calculation are this very value's.
        m_isCalculating = false;
        showState();
        return;
    }
    // A hidden tab calculates when it appears.
    if (isVisible()) {
        performCalculation();
    }
}

void EquityView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system; the tab did not appear anew.
    if (!event->spontaneous()) {
        performCalculation();
    }
}

void EquityView::performCalculation()
{
    m_isCalculating = true;
    m_calculationError.reset();
    showState();

    // Rows for a deal value no longer shown would stand under another deal's name: m_latest
    // drops them.
    m_latest.watchOutcome(
        this, [this] { return m_calculation(m_deal); },
        [this, deal = m_deal](const std::expected<QList<AmortizationYear>, QString>& outcome) {
            applyOutcome(outcome, deal);
        },
        tr("Unexpected calculation error: "), tr("the calculation was cancelled"));
}

void EquityView::applyOutcome(const std::expected<QList<AmortizationYear>, QString>& outcome,
                              const Deal& deal)
{
    m_isCalculating = false;
    m_lastCalculatedDeal = deal;
    if (outcome) {
        m_years = *outcome;
        m_calculationError.reset();
        const bool refinances = deal.refinance && deal.refinance->year <= deal.holdPeriod;
        m_chart->setYears(
            m_years, deal.downPayment + deal.closingCosts.value_or(0) + deal.rehabCost.value_or(0),
            refinances ? std::optional(deal.refinance->year) : std::nullopt);
        m_tableModel->setYears(m_years, deal, palette::green(palette()), palette::red(palette()));
        m_refinanceLegend->setVisible(refinances);
    } else {
        m_years.clear();
        m_calculationError = outcome.error();
    }
    showState();
    emit calculationFinished();
}

void EquityView::showState()
{
    const bool failed = !m_isCalculating && m_calculationError.has_value();
    if (failed) {
        m_errorPage->setMessage(*m_calculationError);
    }
    m_progressPage->setVisible(m_isCalculating);
    m_errorPage->setVisible(failed);
    m_resultsPage->setVisible(!m_isCalculating && !failed);
}

} // namespace glimmox
