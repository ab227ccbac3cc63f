#pragma once

#include "screens/DealListModel.h"

#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

namespace glimmox {

class DealListModel;
class DealStore;

// The left column of the main window: the title with a new-deal button, the search field and
// the sort menu above the list of every deal. The list's selection is the store's selected
// deal, both ways; a row's context menu and the Delete key delete its deal at once. Ctrl+F
// (the platform's Find key) puts the focus in the search field, Escape there clears it. While
// the search hides every deal, "No matching deals" stands in place of the rows.
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarView(DealStore& dealStore, QWidget* parent = nullptr);

    QListView* listView() const { return m_listView; }
    DealListModel* model() const { return m_model; }
    QToolButton* newDealButton() const { return m_newDealButton; }
    // Delete key in the list: deletes the selected deal.
    QAction* deleteAction() const { return m_deleteAction; }
    QLineEdit* searchField() const { return m_searchField; }
    QToolButton* sortButton() const { return m_sortButton; }
    // Focuses the search field (Ctrl+F), and the sort menu's choices in menu order.
    QAction* findAction() const { return m_findAction; }
    QList<QAction*> sortActions() const;
    // Shows the list in `order` and checks its choice in the sort menu.
    void setSortOrder(DealListModel::SortOrder order);
    // Whether the search hides every deal of a list that has some.
    bool hidesEveryDeal() const;
    QLabel* noMatchesLabel() const { return m_noMatches; }

    // The width the column starts with, and the least the sidebar itself needs.
    static constexpr int idealWidth = 250;
    static constexpr int leastWidth = 250;

signals:
    // The header's "plus" button was pressed.
    void newDealRequested();
    // The user picked an order from the sort menu.
    void sortOrderChosen(glimmox::DealListModel::SortOrder order);
    // The rows shown changed: a search, a deal added or removed.
    void shownDealsChanged();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelectionFromStore();
    void writeSelectionToStore();
    void showContextMenu(const QPoint& position);
    void applyColours();
    void showNoMatches();

    DealStore& m_dealStore;
    DealListModel* m_model = nullptr;
    QListView* m_listView = nullptr;
    QToolButton* m_newDealButton = nullptr;
    QLabel* m_symbol = nullptr;
    QLabel* m_title = nullptr;
    QAction* m_deleteAction = nullptr;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_sortButton = nullptr;
    QActionGroup* m_sortGroup = nullptr;
    QAction* m_findAction = nullptr;
    QLabel* m_noMatches = nullptr;
    // Set while the list follows a change of the store, and while the model's rows change,
    // so that the selection changes the list makes on its own (a removed row, a reset) are
    // not written back to the store as the user's choice.
    bool m_followingStore = false;
    bool m_rowsChanging = false;
};

} // namespace glimmox
