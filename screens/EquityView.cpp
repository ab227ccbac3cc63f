/*
 * Connects a deal's amortization to the widgets that show it. m_tab holds the deal, the
 * calculation and its outcome, and calls back into the view: showYears fills the chart and the
 * table, showState picks the page to display, and the last callback announces the end. Show
 * events, new deals and retries are all handed to m_tab, so the view keeps no calculation state of
 * its own.
 */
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

// The calculation a new view starts with; setCalculation puts another in its place.
QFuture<FinancialCalculator::AmortizationResult> engineCalculation(const Deal& deal)
{
    return async::calculateAmortization(deal);
}

} // namespace

// m_tab is declared first and so is built before the pages, the chart and the table. Its callbacks
// use those members, so they must not run before the constructor has created them.
EquityView::EquityView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_tab(this, deal, engineCalculation,
            {tr("Unexpected calculation error: "), tr("the calculation was cancelled")},
            {.showOutcome =
                 [this](const auto& outcome, const Deal& calculated) {
                     // A failed outcome leaves the chart and the table as they were, since
                     // showState hides them behind the error page. The rows are shown with the
                     // deal passed along with them, so the contribution and the refinance mark
                     // belong to the same calculation.
                     if (outcome) {
                         showYears(*outcome, calculated);
                     }
                 },
             .showState = [this] { showState(); },
             .finished = [this] { emit calculationFinished(); }})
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
    // Hidden until showYears finds a refinance within the hold.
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

    connect(m_errorPage, &TabErrorPage::retryRequested, this, [this] { m_tab.retry(); });
    // Without this first call all three pages would appear together until the state next changed.
    showState();
}

EquityView::~EquityView() = default;

void EquityView::setCalculation(Calculation calculation)
{
    m_tab.setCalculation(std::move(calculation));
}

void EquityView::setDeal(const Deal& deal)
{
    m_tab.setDeal(deal);
}

const QList<AmortizationYear>& EquityView::years() const
{
    // Gives callers something to refer to while there is no result. Otherwise the reference points
    // at the list m_tab holds.
    static const QList<AmortizationYear> none;
    const QList<AmortizationYear>* years = m_tab.lastValue();
    return years ? *years : none;
}

void EquityView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_tab.shown(*event);
}

void EquityView::showYears(const QList<AmortizationYear>& years, const Deal& deal)
{
    // A refinance after the end of the hold is not marked: with a hold of 10 years, year 10 still
    // counts and year 12 does not.
    const bool refinances = deal.refinance && deal.refinance->year <= deal.holdPeriod;
    // The cash paid at the purchase, an unset cost counting as 0: 50,000 down and 6,000 closing
    // costs with no rehab give 56,000.
    m_chart->setYears(years,
                      deal.downPayment + deal.closingCosts.value_or(0) + deal.rehabCost.value_or(0),
                      refinances ? std::optional(deal.refinance->year) : std::nullopt);
    m_tableModel->setYears(years, deal, palette::green(palette()), palette::red(palette()));
    m_refinanceLegend->setVisible(refinances);
}

void EquityView::showState()
{
    const bool calculating = m_tab.isCalculating();
    // An error counts only once nothing is running, so one still held from an earlier run does not
    // show during a retry. The two flags are never both true, and exactly one page is visible; the
    // results page is the one for neither.
    const bool failed = !calculating && m_tab.error().has_value();
    if (failed) {
        m_errorPage->setMessage(*m_tab.error());
    }
    m_progressPage->setVisible(calculating);
    m_errorPage->setVisible(failed);
    m_resultsPage->setVisible(!calculating && !failed);
}

} // namespace glimmox
