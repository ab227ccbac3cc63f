/*
 * Shows the store's deals in a list and keeps the list's selection and the store's selected deal
 * in step. A user's selection is written to the store; changes of the rows or of the stored
 * selection come back through selectStoreSelection, which makes the list follow. m_syncing marks
 * the times when the program is changing the list, so that those changes are not written back. New
 * deals are only requested by signal, while a deletion goes straight to the store.
 */
#include "compact/SidebarView.h"

#include "compact/DealListModel.h"
#include "compact/DealListView.h"
#include "compact/DealRowView.h"
#include "compact/DealStore.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox::compact {

SidebarView::SidebarView(DealStore* dealStore, QWidget* parent)
    : QWidget(parent)
    , m_dealStore(dealStore)
    , m_model(new DealListModel(dealStore, this))
    , m_list(new DealListView(this))
{
    exposeMenusAsChildren(this);
    setMinimumWidth(250);
    const QString newDealTip = tr("New Deal");

    auto* toolbar = new QToolBar(this);
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(16, 16));
    // An empty widget that expands pushes the action to the far end of the toolbar.
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    QAction* toolbarNew = toolbar->addAction(symbolDrawing(u"plus"), newDealTip);
    toolbarNew->setToolTip(newDealTip);
    // The toolbar creates the button for the action, so the accessible name has to be set on that
    // widget.
    if (QWidget* button = toolbar->widgetForAction(toolbarNew)) {
        button->setAccessibleName(newDealTip);
    }
    connect(toolbarNew, &QAction::triggered, this, &SidebarView::newDealRequested);

    auto* sparkles = new QLabel(this);
    sparkles->setPixmap(symbolDrawing(u"sparkles", palette::purple()).pixmap(18, 18));
    hideFromScreenReaders(sparkles);
    auto* title = new QLabel(tr("Glimmox Starvel"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, palette::purple());
    title->setPalette(titlePalette);

    // The one owner of Ctrl+N: the welcome view's button opens the same sheet, and two
    // shortcuts with the same keys would cancel each other out.
    auto* headerNew = new QToolButton(this);
    headerNew->setIcon(symbolDrawing(u"plus"));
    headerNew->setToolTip(newDealTip);
    headerNew->setAccessibleName(newDealTip);
    headerNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(headerNew, &QToolButton::clicked, this, &SidebarView::newDealRequested);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(11, 8, 11, 8);
    header->addWidget(sparkles);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(headerNew);

    // While rows come and go the list's selection follows them on its own; afterwards it is
    // set to the store's again, never the other way round. Connected before the list gets the
    // model, so the hold is on before the selection model drops removed rows.
    const auto holdSelection = [this] { m_syncing = true; };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, holdSelection);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, holdSelection);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, holdSelection);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new DealRowView(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setAccessibleName(tr("Deals"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addLayout(header);
    layout->addWidget(m_list, 1);

    // Connected after setModel, so the list's own handlers for these signals run first and the
    // rows are settled when the selection is put back. The call also ends the hold taken before
    // the change.
    connect(m_model, &QAbstractItemModel::modelReset, this, &SidebarView::selectStoreSelection);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SidebarView::selectStoreSelection);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SidebarView::selectStoreSelection);
    connect(dealStore, &DealStore::selectedDealChanged, this, &SidebarView::selectStoreSelection);
    // The selection model exists only once the list has a model; another setModel would bring a
    // new one without this connection.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing) {
            return;
        }
        const QModelIndexList rows = m_list->selectionModel()->selectedRows();
        // No selected row stores an empty selection. If the store answers with
        // selectedDealChanged, selectStoreSelection runs inside this call, and its flag keeps this
        // handler from writing again.
        m_dealStore->setSelectedDeal(
            rows.isEmpty() ? std::nullopt : std::optional<Deal>(m_model->deal(rows.first().row())));
    });
    connect(m_list, &QListView::customContextMenuRequested, this, &SidebarView::showContextMenu);
}

QListView* SidebarView::list() const
{
    return m_list;
}

void SidebarView::selectStoreSelection()
{
    // The calls below can emit selectionChanged at once; the flag keeps that from reaching the
    // store as a user's choice.
    m_syncing = true;
    const std::optional<Deal>& selected = m_dealStore->selectedDeal();
    // Having no selected deal and having one that is not in the list both end as −1, and either
    // clears the list's selection.
    const int row = selected ? m_model->rowOf(*selected) : -1;
    if (row < 0) {
        m_list->selectionModel()->clear();
    } else {
        const QModelIndex index = m_model->index(row);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    }
    m_syncing = false;
}

void SidebarView::showContextMenu(const QPoint& position)
{
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid()) {
        return;
    }
    // Copied, because popup() returns at once and rows may shift while the menu is open; a
    // remembered row number could then mean another deal.
    const Deal deal = m_model->deal(index.row());
    auto* menu = new QMenu(this);
    // Without this, each right click on a deal would leave one more menu alive as a child of the
    // sidebar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(tr("Delete"));
    connect(remove, &QAction::triggered, this, [this, deal] { m_dealStore->deleteDeal(deal); });
    // The position is in the viewport's coordinates, which indexAt also expects, so it is mapped
    // from the viewport and not from the list.
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

} // namespace glimmox::compact
