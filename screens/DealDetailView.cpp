/*
 * Shows one deal under a header with its name, price and edit button, as a row of tabs that each
 * hold a view of the same deal. The constructor builds the selected tab's view and puts empty
 * pages in the other places; the first paint queues makeTabs, which swaps the real views in. A new
 * deal enters through setDeal, which passes it to the views that exist, while later ones are built
 * from the stored copy. The selected tab is kept in step with AppState in both directions. Edits
 * go through a sheet that writes to the deal store, not to this view.
 */
#include "screens/DealDetailView.h"

#include "model/Money.h"
#include "screens/AnalysisView.h"
#include "screens/AppState.h"
#include "screens/CashFlowView.h"
#include "screens/DealInputView.h"
#include "screens/DealListModel.h"
#include "screens/DetailsView.h"
#include "screens/EquityView.h"
#include "screens/ProFormaView.h"
#include "screens/ProminentButton.h"
#include "screens/RiskView.h"
#include "screens/SensitivityView.h"
#include "screens/SyndicationView.h"
#include "widgets/ElidingLabel.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace glimmox {

namespace {

// The tabs in the tab bar's order, each with its title and its symbol.
struct TabEntry
{
    Tab tab;
    // Marked for translation here and translated by tr() when the tab is added, so the context in
    // the table has to match the class name.
    const char* title;
    QStringView symbol;
};

// A new Tab value needs an entry here to get a page, and also a case in makeTab, a branch in
// setDeal and a place in the check in makeTabs.
constexpr TabEntry tabEntries[] = {
    {Tab::analysis, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Analysis"), u"chart.bar.fill"},
    {Tab::cashFlow, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Cash Flow"),
     u"chart.line.uptrend.xyaxis"},
    {Tab::details, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Details"), u"list.bullet"},
    {Tab::equity, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Equity"), u"house"},
    {Tab::syndication, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Syndication"), u"building.2"},
    {Tab::sensitivity, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Sensitivity"),
     u"square.grid.3x3"},
    {Tab::proForma, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Pro Forma"), u"tablecells"},
    {Tab::risk, QT_TRANSLATE_NOOP("glimmox::DealDetailView", "Risk"), u"chart.bar.fill"},
};

} // namespace

// The deal is copied, but the store and the app state are held by reference and must outlive the
// view.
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
    // Scaled from the inherited size: a 10 point font gives a 22 point title.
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

    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setAccessibleName(tr("Deal Views"));
    const Tab shown = m_appState.selectedTab();
    for (const TabEntry& entry : tabEntries) {
        QWidget* page = entry.tab == shown ? makeTab(entry.tab) : new QWidget;
        m_tabs->addTab(page, tr(entry.title));
        m_tabPages.append({entry.tab, page});
    }
    // The index is set before currentChanged is connected: adding the first page already makes it
    // current, and a connected handler would write that tab over the stored selection.
    if (const int index = indexOfTab(shown); index >= 0) {
        m_tabs->setCurrentIndex(index);
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (const std::optional<Tab> tab = tabAt(index)) {
            m_appState.setSelectedTab(*tab);
        }
    });
    connect(&m_appState, &AppState::selectedTabChanged, this, [this](Tab tab) {
        // The views come first, so the switch lands on a real page. After a click on the tab bar
        // the index is already current, and setting it again emits nothing, which ends the round
        // trip.
        makeTabs();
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
    // An equal deal leaves the views untouched, sparing them an update without new values.
    if (deal == m_deal) {
        return;
    }
    m_deal = deal;
    showDealTexts();
    // A tab not made yet is made with the deal shown then.
    if (m_analysis) {
        m_analysis->setDeal(m_deal);
    }
    if (m_cashFlow) {
        m_cashFlow->setDeal(m_deal);
    }
    if (m_details) {
        m_details->setDeal(m_deal);
    }
    if (m_equity) {
        m_equity->setDeal(m_deal);
    }
    if (m_syndication) {
        m_syndication->setDeal(m_deal);
    }
    if (m_sensitivity) {
        m_sensitivity->setDeal(m_deal);
    }
    if (m_proForma) {
        m_proForma->setDeal(m_deal);
    }
    if (m_risk) {
        m_risk->setDeal(m_deal);
    }
}

// Stores each view in its member, through which setDeal and the accessors reach it. Call it once
// per tab, since a second call would drop the first view from updates. The view has no parent
// until the tab widget takes it in.
QWidget* DealDetailView::makeTab(Tab tab)
{
    switch (tab) {
    case Tab::analysis:
        break;
    case Tab::cashFlow:
        return m_cashFlow = new CashFlowView(m_deal);
    case Tab::details:
        return m_details = new DetailsView(m_deal);
    case Tab::equity:
        return m_equity = new EquityView(m_deal);
    case Tab::syndication:
        return m_syndication = new SyndicationView(m_deal, m_dealStore);
    case Tab::sensitivity:
        return m_sensitivity = new SensitivityView(m_deal);
    case Tab::proForma:
        return m_proForma = new ProFormaView(m_deal);
    case Tab::risk:
        return m_risk = new RiskView(m_deal);
    }
    return m_analysis = new AnalysisView(m_deal);
}

void DealDetailView::makeTabs()
{
    if (m_tabsMade) {
        return;
    }
    // Set before the work starts, so a call arriving during the loop returns at once.
    m_tabsMade = true;
    // The shown tab stays the shown tab: the tab bar's own changes while a page is replaced
    // are nobody's business.
    const QSignalBlocker quiet(m_tabs);
    const int current = m_tabs->currentIndex();
    for (auto& [tab, page] : m_tabPages) {
        // Skips a page that is already a view, as the one made in the constructor is. Members
        // still null match nothing, because a page is never null.
        if (page == m_analysis || page == m_cashFlow || page == m_details || page == m_equity ||
            page == m_syndication || page == m_sensitivity || page == m_proForma ||
            page == m_risk) {
            continue;
        }
        const int index = m_tabs->indexOf(page);
        const QString title = m_tabs->tabText(index);
        QWidget* standIn = page;
        // Writes through the reference into m_tabPages, so index lookups find the new view from
        // here on.
        page = makeTab(tab);
        m_tabs->removeTab(index);
        m_tabs->insertTab(index, page, title);
        // removeTab only takes the page out of the tab widget without deleting it.
        standIn->deleteLater();
    }
    // Removing the current page moves the selection to a neighbour, so the remembered index is
    // restored while signals are still blocked.
    m_tabs->setCurrentIndex(current);
    // The icons went away with the removed tabs; only the titles were carried over.
    applyColours();
}

CashFlowView* DealDetailView::cashFlowView()
{
    makeTabs();
    return m_cashFlow;
}

EquityView* DealDetailView::equityView()
{
    makeTabs();
    return m_equity;
}

SyndicationView* DealDetailView::syndicationView()
{
    makeTabs();
    return m_syndication;
}

SensitivityView* DealDetailView::sensitivityView()
{
    makeTabs();
    return m_sensitivity;
}

ProFormaView* DealDetailView::proFormaView()
{
    makeTabs();
    return m_proForma;
}

RiskView* DealDetailView::riskView()
{
    makeTabs();
    return m_risk;
}

void DealDetailView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Once the view is on the screen, the other tabs are made, before the user can ask for one.
    if (!m_tabsMade && !m_makingTabsQueued) {
        m_makingTabsQueued = true;
        // A zero timer runs once control is back in the event loop, after this paint. The flag
        // keeps further paints from queueing it again.
        QTimer::singleShot(0, this, &DealDetailView::makeTabs);
    }
}

int DealDetailView::indexOfTab(Tab tab) const
{
    for (const auto& [pageTab, widget] : m_tabPages) {
        if (pageTab == tab) {
            return m_tabs->indexOf(widget);
        }
    }
    return -1;
}

std::optional<Tab> DealDetailView::tabAt(int index) const
{
    for (const auto& [pageTab, widget] : m_tabPages) {
        if (m_tabs->indexOf(widget) == index) {
            return pageTab;
        }
    }
    return std::nullopt;
}

void DealDetailView::showEditSheet()
{
    // A closed sheet is deleted later, so the pointer can still be set while the sheet is hidden;
    // visibility decides whether it is open.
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
        // Setting the price label's palette notifies the label, not this view, so this does not
        // call itself again.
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
    // Derived from the view's own palette, as the label's already holds the muted colour of the
    // previous call.
    muted.setColor(QPalette::WindowText, palette::secondaryText(palette()));
    m_price->setPalette(muted);
    const QColor text = palette().color(QPalette::WindowText);
    for (const TabEntry& entry : tabEntries) {
        // Icons are made with a fixed colour, so a palette change needs new ones.
        m_tabs->setTabIcon(indexOfTab(entry.tab), symbolIcon(entry.symbol, text));
    }
}

} // namespace glimmox
