#include "DealDetailView.h"

#include "AnalysisView.h"
#include "AppState.h"
#include "CashFlowView.h"
#include "DealInputView.h"
#include "DealListModel.h"
#include "DetailsView.h"
#include "ElidingLabel.h"
#include "EquityView.h"
#include "Money.h"
#include "Palette.h"
#include "ProminentButton.h"
#include "SensitivityView.h"
#include "Symbols.h"
#include "SyndicationView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace glimmox {

DealDetailView::DealDetailView(const Deal& deal, DealStore& dealStore, AppState& appState,
                               QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    , m_dealStore(dealStore)
    , m_appState(appState)
{
    m_title = new ElidingLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    m_title->setFont(titleFont);

    m_price = new QLabel(this);
    m_price->setTextFormat(Qt::PlainText);
    QFont priceFont = m_price->font();
    priceFont.setBold(true);
    m_price->setFont(priceFont);

    m_editButton = new ProminentButton(tr("Edit Deal"), this);
    connect(m_editButton, &QPushButton::clicked, this, &DealDetailView::showEditSheet);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_price);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->addLayout(texts, 1);
    header->addWidget(m_editButton, 0, Qt::AlignVCenter);

    m_analysis = new AnalysisView(m_deal);
    m_cashFlow = new CashFlowView(m_deal);
    m_details = new DetailsView(m_deal);
    m_equity = new EquityView(m_deal);
    m_syndication = new SyndicationView(m_deal, m_dealStore);
    m_sensitivity = new SensitivityView(m_deal);
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setAccessibleName(tr("Deal Views"));
    m_tabs->addTab(m_analysis, tr("Analysis"));
    m_tabs->addTab(m_cashFlow, tr("Cash Flow"));
    m_tabs->addTab(m_details, tr("Details"));
    m_tabs->addTab(m_equity, tr("Equity"));
    m_tabs->addTab(m_syndication, tr("Syndication"));
    m_tabs->addTab(m_sensitivity, tr("Sensitivity"));
    m_tabNumbers = {
        {AppState::analysisTab, m_analysis},       {AppState::cashFlowTab, m_cashFlow},
        {AppState::detailsTab, m_details},         {AppState::equityTab, m_equity},
        {AppState::syndicationTab, m_syndication}, {AppState::sensitivityTab, m_sensitivity}};
    if (const int index = indexOfTab(m_appState.selectedTab()); index >= 0) {
        m_tabs->setCurrentIndex(index);
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (const int tab = tabAt(index); tab >= 0) {
            m_appState.setSelectedTab(tab);
        }
    });
    connect(&m_appState, &AppState::selectedTabChanged, this, [this](int tab) {
        if (const int index = indexOfTab(tab); index >= 0) {
            m_tabs->setCurrentIndex(index);
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);

    showDealTexts();
    applyColours();
}

void DealDetailView::setDeal(const Deal& deal)
{
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    showDealTexts();
    m_analysis->setDeal(m_deal);
    m_cashFlow->setDeal(m_deal);
    m_details->setDeal(m_deal);
    m_equity->setDeal(m_deal);
    m_syndication->setDeal(m_deal);
    m_sensitivity->setDeal(m_deal);
}

int DealDetailView::indexOfTab(int tab) const
{
    for (const auto& [number, widget] : m_tabNumbers) {
        if (number == tab) {
            return m_tabs->indexOf(widget);
        }
    }
    return -1;
}

int DealDetailView::tabAt(int index) const
{
    for (const auto& [number, widget] : m_tabNumbers) {
        if (m_tabs->indexOf(widget) == index) {
            return number;
        }
    }
    return -1;
}

void DealDetailView::showEditSheet()
{
    if (m_editSheet && m_editSheet->isVisible()) {
        return;
    }
    m_editSheet = new DealInputView(m_deal, m_dealStore, this);
    m_editSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_editSheet->open();
}

DealInputView* DealDetailView::editSheet() const
{
    return m_editSheet && m_editSheet->isVisible() ? m_editSheet.data() : nullptr;
}

QLabel* DealDetailView::titleLabel() const
{
    return m_title;
}

QString DealDetailView::priceText(double purchasePrice)
{
    return tr("Purchase Price: %1").arg(wholeDollarText(purchasePrice));
}

void DealDetailView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void DealDetailView::showDealTexts()
{
    m_title->setFullText(DealListModel::titleFor(m_deal.name));
    m_price->setText(priceText(m_deal.purchasePrice));
}

void DealDetailView::applyColours()
{
    QPalette muted = m_price->palette();
    muted.setColor(QPalette::WindowText, palette::secondaryText(palette()));
    m_price->setPalette(muted);
    const QColor text = palette().color(QPalette::WindowText);
    m_tabs->setTabIcon(0, symbolIcon(u"chart.bar.fill", text));
    m_tabs->setTabIcon(1, symbolIcon(u"chart.line.uptrend.xyaxis", text));
    m_tabs->setTabIcon(2, symbolIcon(u"list.bullet", text));
    m_tabs->setTabIcon(m_tabs->indexOf(m_equity), symbolIcon(u"house", text));
    m_tabs->setTabIcon(m_tabs->indexOf(m_syndication), symbolIcon(u"building.2", text));
    m_tabs->setTabIcon(m_tabs->indexOf(m_sensitivity), symbolIcon(u"square.grid.3x3", text));
}

} // namespace glimmox
