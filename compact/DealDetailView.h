#pragma once

#include "compact/Deal.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace glimmox {
class ElidingLabel;
}

namespace glimmox::compact {

class AnalysisView;
class CashFlowView;
class DealInputView;
class DealStore;
class DetailsView;

// The right column for the selected deal: its name and price, an edit button, and the
// Analysis, Cash Flow and Details tabs, all showing the deal last handed in.
class DealDetailView : public QWidget
{
    Q_OBJECT

public:
    DealDetailView(const Deal& deal, DealStore* dealStore, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    // Opens the edit form for the shown deal, unless it is already open.
    void showEditSheet();
    bool showingEditSheet() const { return !m_editSheet.isNull(); }
    DealInputView* editSheet() const;

    QLabel* nameLabel() const;
    QTabWidget* tabs() const { return m_tabs; }
    AnalysisView* analysisView() const { return m_analysis; }
    CashFlowView* cashFlowView() const { return m_cashFlow; }
    DetailsView* detailsView() const { return m_details; }

private:
    Deal m_deal;
    DealStore* m_dealStore;
    ElidingLabel* m_name;
    QLabel* m_price;
    QTabWidget* m_tabs;
    AnalysisView* m_analysis;
    CashFlowView* m_cashFlow;
    DetailsView* m_details;
    QPointer<DealInputView> m_editSheet;
};

} // namespace glimmox::compact
