#include "screens/CashFlowView.h"

#include "engine/FinancialCalculator.h"
#include "screens/CashFlowChart.h"
#include "screens/CashFlowTableModel.h"
#include "screens/ChartPlate.h"
#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <exception>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int chartHeight = 200;

} // namespace

CashFlowView::CashFlowView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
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

    connect(m_errorPage, &TabErrorPage::retryRequested, this, &CashFlowView::calculateCashFlows);
    showState();
}

CashFlowView::~CashFlowView() = default;

void CashFlowView::setDeal(const Deal& deal)
{
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    if (m_lastCalculatedDeal && *m_lastCalculatedDeal == deal) {
        // The rows on screen are this deal's; an error left by the deal shown in between
        // is not.
        if (m_calculationError) {
            m_calculationError.reset();
            showState();
        }
        return;
    }
    // A hidden tab projects when it appears.
    if (isVisible()) {
        calculateCashFlows();
    }
}

void CashFlowView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        calculateCashFlows();
    }
}

void CashFlowView::calculateCashFlows()
{
    m_isCalculating = true;
    m_calculationError.reset();
    try {
        FinancialCalculator::CashFlowsResult rows =
            FinancialCalculator::calculateProjectedCashFlows(m_deal);
        if (rows) {
            m_cashFlows = std::move(*rows);
            m_lastCalculatedDeal = m_deal;
            showProjection();
        } else {
            m_calculationError = rows.error().errorDescription();
        }
    } catch (const std::exception& error) {
        m_calculationError = tr("Unexpected error: ") + QString::fromUtf8(error.what());
    }
    m_isCalculating = false;
    showState();
    emit projectionFinished();
}

void CashFlowView::showProjection()
{
    m_chart->setCashFlows(m_cashFlows);
    m_tableModel->setCashFlows(m_cashFlows, palette::green(palette()), palette::red(palette()));
}

void CashFlowView::showState()
{
    m_progressPage->setVisible(m_isCalculating);
    m_errorPage->setVisible(!m_isCalculating && m_calculationError.has_value());
    if (m_calculationError) {
        m_errorPage->setMessage(*m_calculationError);
    }
    m_projectionPage->setVisible(!m_isCalculating && !m_calculationError);
}

} // namespace glimmox
