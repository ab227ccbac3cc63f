/*
 * Puts the sidebar next to a detail column that shows either the empty state or the selected deal.
 * The selection is held by the deal store: its selectedDealChanged signal leads to
 * showSelection(), which picks the page. Requests for a new deal from the sidebar and from the
 * empty state both end in showNewDealSheet().
 */
#include "compact/ContentView.h"

#include "compact/DealDetailView.h"
#include "compact/DealInputView.h"
#include "compact/DealStore.h"
#include "compact/EmptyStateView.h"
#include "compact/SidebarView.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>

namespace glimmox::compact {

ContentView::ContentView(QWidget* parent)
    : QWidget(parent)
    , m_dealStore(new DealStore(this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_sidebar(new SidebarView(m_dealStore))
    , m_detailColumn(new QStackedWidget)
    , m_empty(new EmptyStateView)
{
    m_detailColumn->addWidget(m_empty);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detailColumn);
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    // Extra window width goes to the detail column, and the sidebar keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({280, 720});
    m_splitter->setChildrenCollapsible(false);

    setMinimumSize(900, 600);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_sidebar, &SidebarView::newDealRequested, this, &ContentView::showNewDealSheet);
    connect(m_empty, &EmptyStateView::newDealRequested, this, &ContentView::showNewDealSheet);
    connect(m_dealStore, &DealStore::selectedDealChanged, this, &ContentView::showSelection);
    // No signal has arrived yet, so the first page is chosen by hand.
    showSelection();
}

QWidget* ContentView::currentDetailColumn() const
{
    return m_detailColumn->currentWidget();
}

void ContentView::showNewDealSheet()
{
    // One sheet at a time. The pointer must read as null once a closed sheet has deleted itself,
    // or no second sheet could open.
    if (m_newDealSheet) {
        return;
    }
    m_newDealSheet = new DealInputView(std::nullopt, m_dealStore, window());
    m_newDealSheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the sheet outlives this call and is freed by its delete-on-close
    // attribute.
    m_newDealSheet->open();
}

void ContentView::showSelection()
{
    if (const std::optional<Deal>& selected = m_dealStore->selectedDeal()) {
        // The detail view and its tabs (the chart among them) are made for the first deal
        // selected: the program starts with none, so its window opens without them.
        if (!m_detail) {
            m_detail = new DealDetailView(*selected, m_dealStore);
            m_detailColumn->addWidget(m_detail);
        } else {
            m_detail->setDeal(*selected);
        }
        m_detailColumn->setCurrentWidget(m_detail);
    } else {
        // The detail view stays in the stack, hidden, and is reused for the next selection.
        m_detailColumn->setCurrentWidget(m_empty);
    }
}

DealInputView* ContentView::newDealSheet() const
{
    return m_newDealSheet.data();
}

} // namespace glimmox::compact
