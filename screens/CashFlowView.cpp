/*
 * Shows a deal's projection as a chart and a table, leaving to m_tab when to calculate and what to
 * remember. The tab stores an outcome, then calls the showOutcome hook, which refills the chart
 * and the table from the stored rows, then showState, which picks the page to show. The page is
 * therefore filled before it is revealed.
 */
#include "screens/CashFlowView.h"

#include "engine/FinancialCalculator.h"
#include "screens/CashFlowChart.h"
#include "screens/CashFlowTableModel.h"
#include "screens/ChartPlate.h"
#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int chartHeight = 200;

} // namespace

// The hooks use pages that are created after m_tab. That works because the tab only stores the
// hooks in its constructor; the first call comes from a later event or setDeal.
CashFlowView::CashFlowView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    // The projection is quick: it runs as the tab asks for it. A failure leaves the rows of
    // the last projection that succeeded, which come back with their deal.
    , m_tab(this, deal, FinancialCalculator::calculateProjectedCashFlows,
            {tr("Unexpected error: "), QString()},
            {.showOutcome =
                 [this](const auto& outcome, const Deal&) {
                     // The value is not taken from the argument: showProjection reads it back
                     // through cashFlows(), which the tab has updated by now.
                     if (outcome) {
                         showProjection();
                     }
                 },
             .showState = [this] { showState(); },
             .finished = [this] { emit projectionFinished(); }},
            {.remembersSuccessesOnly = true})
    , m_progressPage(new TabProgressPage(tr("Calculating cash flow projections..."),
                                         tr("Processing complex financial calculations"), this))
    , m_errorPage(new TabErrorPage(tr("Cash Flow Calculation Error"), this))
    , m_projectionPage(new QWidget(this))
    , m_chart(new CashFlowChart)
    , m_tableModel(new CashFlowTableModel(this))
    , m_table(new QTableView(m_projectionPage))
{
    auto* title = new QLabel(tr("Cash Flow Chart"), m_projectionPage);
    title->setFont(tabfonts::headline(title->font()));

    auto* plate = chartOnPlate(m_chart, chartHeight, title->text(), m_projectionPage);

    m_table->setModel(m_tableModel);
    setUpYearlyTable(m_table, tr("Cash Flow Table"));

    auto* chartSection = new QVBoxLayout;
    chartSection->setSpacing(8);
    chartSection->addWidget(title);
    chartSection->addWidget(plate);

    auto* projection = new QVBoxLayout(m_projectionPage);
    projection->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    projection->setSpacing(tabPadding);
    projection->addLayout(chartSection);
    projection->addWidget(m_table, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progressPage);
    layout->addWidget(m_errorPage);
    layout->addWidget(m_projectionPage);

    connect(m_errorPage, &TabErrorPage::retryRequested, this, [this] { m_tab.retry(); });
    // The tab counts as calculating from the start, so this shows the progress page until the
    // first projection ends.
    showState();
}

CashFlowView::~CashFlowView() = default;

void CashFlowView::setDeal(const Deal& deal)
{
    m_tab.setDeal(deal);
}

// The reference points into the tab's stored outcome, or to a shared empty list before the first
// success. The next successful projection replaces the rows behind it, so copy them to keep them.
const QList<CashFlow>& CashFlowView::cashFlows() const
{
    static const QList<CashFlow> none;
    const QList<CashFlow>* rows = m_tab.lastValue();
    return rows ? *rows : none;
}

void CashFlowView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_tab.shown(*event);
}

void CashFlowView::showProjection()
{
    m_chart->setCashFlows(cashFlows());
    m_tableModel->setCashFlows(cashFlows(), palette::green(palette()), palette::red(palette()));
}

// Exactly one page is visible: progress while calculating, otherwise the error if there is one,
// otherwise the projection.
void CashFlowView::showState()
{
    const bool calculating = m_tab.isCalculating();
    m_progressPage->setVisible(calculating);
    m_errorPage->setVisible(!calculating && m_tab.error().has_value());
    if (m_tab.error()) {
        m_errorPage->setMessage(*m_tab.error());
    }
    // The hidden page keeps its rows. If deal A succeeds, B fails and A is set again, the tab
    // clears the error and A's rows reappear without a refill.
    m_projectionPage->setVisible(!calculating && !m_tab.error());
}

} // namespace glimmox
