/*
 * Builds the deal list column and keeps its highlighted row in step with the deal selected in the
 * store. Search text and sort order go to the DealListModel, whose row signals then refresh the
 * highlight and the no-match label. A pick in the list reaches the store through
 * writeSelectionToStore, and a change in the store comes back through showSelectionFromStore. Two
 * flags, m_followingStore and m_rowsChanging, stop these paths from feeding each other while the
 * list changes by itself. The order of the connections in the constructor matters, because the
 * slots of one signal run in the order they were connected.
 */
#include "screens/SidebarView.h"

#include "screens/DealListModel.h"
#include "screens/DealListView.h"
#include "screens/DealRowDelegate.h"
#include "store/DealStore.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox {

SidebarView::SidebarView(DealStore& dealStore, QWidget* parent)
    : QWidget(parent)
    , m_dealStore(dealStore)
{
    exposeMenusAsChildren(this);
    m_symbol = new QLabel(this);
    hideFromScreenReaders(m_symbol);
    m_title = new QLabel(tr("Glimmox Starvel"), this);
    m_title->setFont(DealRowDelegate::headlineFont(m_title->font()));

    m_newDealButton = new QToolButton(this);
    m_newDealButton->setAutoRaise(true);
    m_newDealButton->setToolTip(tr("New Deal"));
    m_newDealButton->setAccessibleName(tr("New Deal"));
    connect(m_newDealButton, &QToolButton::clicked, this, &SidebarView::newDealRequested);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 10, 8, 10);
    header->setSpacing(6);
    header->addWidget(m_symbol);
    header->addWidget(m_title);
    header->addStretch(1);
    header->addWidget(m_newDealButton);

    m_searchField = new QLineEdit(this);
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    // Key presses of the field pass through eventFilter first, which is where Escape is handled.
    m_searchField->installEventFilter(this);
    m_findAction = new QAction(tr("Find"), this);
    m_findAction->setShortcuts(QKeySequence::keyBindings(QKeySequence::Find));
    // With the window as context, the shortcut works wherever the focus is in the window; it takes
    // effect because the action is also added to this widget below.
    m_findAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_findAction, &QAction::triggered, this, [this] {
        m_searchField->setFocus(Qt::ShortcutFocusReason);
        m_searchField->selectAll();
    });
    addAction(m_findAction);

    m_sortButton = new QToolButton(this);
    m_sortButton->setText(tr("Sort"));
    m_sortButton->setToolTip(tr("Sort"));
    m_sortButton->setAccessibleName(tr("Sort"));
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    m_sortButton->setAutoRaise(true);
    auto* sortMenu = new QMenu(m_sortButton);
    m_sortGroup = new QActionGroup(this);
    // Each choice says which way it sorts; the checked one is the order shown.
    const std::pair<QString, DealListModel::SortOrder> orders[] = {
        {tr("List Order"), DealListModel::SortOrder::ListOrder},
        {tr("Name (A to Z)"), DealListModel::SortOrder::Name},
        {tr("Created Date (Newest First)"), DealListModel::SortOrder::CreatedDate},
        {tr("Modified Date (Newest First)"), DealListModel::SortOrder::ModifiedDate},
        {tr("Price (Highest First)"), DealListModel::SortOrder::Price},
        {tr("Glimmox Score (Highest First)"), DealListModel::SortOrder::GlimmoxScore},
    };
    for (const auto& [title, order] : orders) {
        QAction* choice = sortMenu->addAction(title);
        choice->setCheckable(true);
        choice->setChecked(order == DealListModel::SortOrder::ListOrder);
        choice->setData(static_cast<int>(order));
        m_sortGroup->addAction(choice);
        // QAction::triggered follows a user's choice and not setChecked, so a call of setSortOrder
        // from code checks the entry without emitting sortOrderChosen.
        connect(choice, &QAction::triggered, this, [this, sortOrder = order] {
            setSortOrder(sortOrder);
            emit sortOrderChosen(sortOrder);
        });
    }
    m_sortButton->setMenu(sortMenu);

    auto* findRow = new QHBoxLayout;
    findRow->setContentsMargins(8, 0, 8, 6);
    findRow->setSpacing(4);
    findRow->addWidget(m_searchField, 1);
    findRow->addWidget(m_sortButton);

    m_model = new DealListModel(m_dealStore, this);
    connect(m_searchField, &QLineEdit::textChanged, m_model, &DealListModel::setSearchText);
    // Connected before the view gets the model, so these run ahead of the selection model's
    // own reaction to a removal or a reset.
    const auto rowsChanging = [this] { m_rowsChanging = true; };
    // The flag has to drop before the selection is shown again, since showSelectionFromStore
    // returns at once while it is set.
    const auto rowsChanged = [this] {
        m_rowsChanging = false;
        showSelectionFromStore();
    };
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, rowsChanging);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, rowsChanging);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    // The matching modelReset is connected further down, after setModel, so the flag stays set
    // while the selection model empties itself.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, rowsChanging);

    m_listView = new DealListView(this);
    m_listView->setAccessibleName(tr("Deals"));
    m_listView->setUniformItemSizes(true);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setItemDelegate(new DealRowDelegate(m_listView));
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->setModel(m_model);
    // After a reset the selection model starts empty; this runs after it has, so the store's
    // selection is shown again in the rows the search and the order give now.
    connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    // The selection model exists once setModel has run, so this connection cannot be made earlier.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SidebarView::writeSelectionToStore);
    connect(m_listView, &QListView::customContextMenuRequested, this,
            &SidebarView::showContextMenu);
    connect(&m_dealStore, &DealStore::selectedDealChanged, this,
            &SidebarView::showSelectionFromStore);
    // An edited deal is a new value: the row that matched the old selection may match again.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SidebarView::showSelectionFromStore);

    m_deleteAction = new QAction(tr("Delete Deal"), m_listView);
    m_deleteAction->setShortcut(QKeySequence::Delete);
    // Limited to the list itself, so that Delete pressed in the search field still edits the text
    // there.
    m_deleteAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_deleteAction, &QAction::triggered, this, [this] {
        const QModelIndex current = m_listView->selectionModel()->selectedIndexes().value(0);
        if (current.isValid()) {
            // A local copy of the deal, so the argument does not depend on the row that the
            // deletion takes out of the model.
            const Deal deal = m_model->dealAt(current.row());
            m_dealStore.deleteDeal(deal);
        }
    });
    m_listView->addAction(m_deleteAction);

    m_noMatches = new QLabel(tr("No matching deals"), this);
    m_noMatches->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noMatches->setContentsMargins(8, 16, 8, 16);
    m_noMatches->hide();
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SidebarView::showNoMatches);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SidebarView::showNoMatches);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SidebarView::showNoMatches);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addLayout(findRow);
    layout->addWidget(m_noMatches);
    layout->addWidget(m_listView, 1);

    // These calls come last because they use the labels, the sort group and the list view made
    // above. The final one picks up a deal the store had selected before the sidebar was built.
    applyColours();
    setSortOrder(DealListModel::SortOrder::ListOrder);
    showSelectionFromStore();
}

// Finds the menu entry by the order stored in its data. The action group is exclusive, so checking
// one entry unchecks the previous one, and the button's tooltip names the order in force.
void SidebarView::setSortOrder(DealListModel::SortOrder order)
{
    for (QAction* choice : m_sortGroup->actions()) {
        if (choice->data().toInt() == static_cast<int>(order)) {
            choice->setChecked(true);
            m_sortButton->setToolTip(tr("Sort: %1").arg(choice->text()));
        }
    }
    m_model->setSortOrder(order);
}

// Both halves are needed: 0 rows out of 5 deals is a search without matches, while 0 rows out of 0
// deals is an empty list and gives false.
bool SidebarView::hidesEveryDeal() const
{
    return m_model->rowCount() == 0 && !m_dealStore.deals().isEmpty();
}

// Runs after each insertion, removal and reset of rows. The signal goes out even when the label's
// visibility stays as it was, because the rows themselves may differ.
void SidebarView::showNoMatches()
{
    m_noMatches->setVisible(hidesEveryDeal());
    emit shownDealsChanged();
}

QList<QAction*> SidebarView::sortActions() const
{
    return m_sortGroup->actions();
}

bool SidebarView::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the search field clears it; an empty field lets the key go on.
    if (watched == m_searchField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !m_searchField->text().isEmpty()) {
        // Clearing emits textChanged, which passes the empty search on to the model; returning
        // true then keeps this key press from travelling further.
        m_searchField->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// applyColours sets palettes on child labels and not on this widget, so it does not bring this
// handler back into itself.
void SidebarView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

// The icons are drawn in a fixed colour, so they have to be made again from the new palette rather
// than just repainted. The symbol is as tall as a line of the title's font.
void SidebarView::applyColours()
{
    const QColor accent = palette::purple(palette());
    const int size = m_title->fontMetrics().height();
    m_symbol->setPixmap(symbolIcon(u"sparkles", accent).pixmap(size, size));
    QPalette muted = m_noMatches->palette();
    muted.setColor(QPalette::WindowText, palette::secondaryText(palette()));
    m_noMatches->setPalette(muted);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, accent);
    m_title->setPalette(titlePalette);
    m_newDealButton->setIcon(symbolIcon(u"plus", palette().color(QPalette::ButtonText)));
}

// Moves the highlight to the store's deal, or clears it when the search hides that deal or the row
// holds a different value. The store keeps its selection in that case, so the highlight can return
// once the row is shown again.
void SidebarView::showSelectionFromStore()
{
    if (m_rowsChanging) {
        return;
    }
    // setCurrentIndex and clearSelection below emit selectionChanged at once, which calls
    // writeSelectionToStore. Without this flag, a search that hides the selected deal would
    // deselect it in the store too.
    m_followingStore = true;
    QItemSelectionModel* selection = m_listView->selectionModel();
    const std::optional<Deal>& selected = m_dealStore.selectedDeal();
    const int row = selected ? m_model->rowOf(selected->id) : -1;
    // The highlighted row is the one whose deal equals the selection in every field.
    if (row >= 0 && m_model->dealAt(row) == *selected) {
        const QModelIndex index = m_model->index(row);
        // A row the user has just clicked is selected already, so it is only scrolled into view.
        if (!selection->isSelected(index)) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
        m_listView->scrollTo(index);
    } else if (selection->hasSelection()) {
        selection->clearSelection();
    }
    m_followingStore = false;
}

// Takes a selection made in the list to the store; an empty selection becomes nullopt. Changes
// made by showSelectionFromStore or by moving rows are dropped here.
void SidebarView::writeSelectionToStore()
{
    if (m_followingStore || m_rowsChanging) {
        return;
    }
    const QModelIndexList rows = m_listView->selectionModel()->selectedIndexes();
    if (rows.isEmpty()) {
        m_dealStore.setSelectedDeal(std::nullopt);
    } else {
        m_dealStore.setSelectedDeal(m_model->dealAt(rows.first().row()));
    }
}

void SidebarView::showContextMenu(const QPoint& position)
{
    const QModelIndex index = m_listView->indexAt(position);
    if (!index.isValid()) {
        return;
    }
    // The menu does not block, so rows may move before an entry is chosen. The id outlasts such a
    // move, where a row number or index could point to another deal.
    const QUuid id = index.data(DealListModel::DealIdRole).toUuid();
    auto* menu = new QMenu(this);
    // A new menu is made for each request, so it has to delete itself on closing or they would
    // pile up under the sidebar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(symbolIcon(u"trash", palette::red(palette())), tr("Delete"));
    connect(remove, &QAction::triggered, this, [this, id] {
        // Looked up at the moment of choosing; a deal that has gone in the meantime gives a
        // negative row and nothing is deleted.
        const int row = m_model->rowOf(id);
        if (row >= 0) {
            const Deal deal = m_model->dealAt(row);
            m_dealStore.deleteDeal(deal);
        }
    });
    // The position is relative to the list's viewport, not to the list's frame or the sidebar, so
    // it is the viewport that maps it to the screen.
    menu->popup(m_listView->viewport()->mapToGlobal(position));
}

} // namespace glimmox
