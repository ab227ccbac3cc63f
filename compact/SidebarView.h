#pragma once

#include <QWidget>

class QListView;
class QToolButton;

namespace glimmox::compact {

class DealListModel;
class DealListView;
class DealStore;

// The left column: the program's name with a new-deal button, and the list of deals whose
// selection is the store's selected deal. A row's context menu deletes its deal.
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarView(DealStore* dealStore, QWidget* parent = nullptr);

    QListView* list() const;
    DealListModel* model() const { return m_model; }

signals:
    // The user asked for the new-deal sheet.
    void newDealRequested();

private:
    void selectStoreSelection();
    void showContextMenu(const QPoint& position);

    DealStore* m_dealStore;
    DealListModel* m_model;
    DealListView* m_list;
    // True while the list's selection is being set from the store, so it is not written back.
    bool m_syncing = false;
};

} // namespace glimmox::compact
