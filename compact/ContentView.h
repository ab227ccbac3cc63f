#pragma once

#include <QPointer>
#include <QWidget>

class QSplitter;
class QStackedWidget;

namespace glimmox::compact {

class DealDetailView;
class DealInputView;
class DealStore;
class EmptyStateView;
class SidebarView;

// The window's content: the deal list beside the selected deal or the welcome view, and the
// new-deal sheet. Owns the program's one store.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    explicit ContentView(QWidget* parent = nullptr);

    DealStore* dealStore() const { return m_dealStore; }
    SidebarView* sidebar() const { return m_sidebar; }
    // Made when a deal is first selected; null before.
    DealDetailView* detailView() const { return m_detail; }
    EmptyStateView* emptyStateView() const { return m_empty; }
    // The detail view or the welcome view, whichever the selection calls for.
    QWidget* currentDetailColumn() const;

    void showNewDealSheet();
    bool showingNewDealSheet() const { return !m_newDealSheet.isNull(); }
    DealInputView* newDealSheet() const;

private:
    void showSelection();

    DealStore* m_dealStore;
    QSplitter* m_splitter;
    SidebarView* m_sidebar;
    QStackedWidget* m_detailColumn;
    EmptyStateView* m_empty;
    DealDetailView* m_detail = nullptr;
    QPointer<DealInputView> m_newDealSheet;
};

} // namespace glimmox::compact
