#pragma once

#include "model/Deal.h"
#include "screens/AppState.h"

#include <optional>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <utility>

class QLabel;
class QPushButton;
class QTabWidget;

namespace glimmox {

class AnalysisView;
class CashFlowView;
class DealInputView;
class DealStore;
class DetailsView;
class ProFormaView;
class RiskView;
class SensitivityView;
class ElidingLabel;
class EquityView;
class SyndicationView;

// The detail column for one deal: its name and price with "Edit Deal" above the Analysis,
// Cash Flow, Details, Equity, Syndication, Sensitivity, Pro Forma and Risk tabs. The shown tab is
// the window's AppState::selectedTab, both ways. Only the shown tab is made with the view; the
// others stand in as empty pages until the view has been painted, so the window's first frame does
// not wait for tabs it does not show.
class DealDetailView : public QWidget
{
    Q_OBJECT

public:
    DealDetailView(const Deal& deal, DealStore& dealStore, AppState& appState,
                   QWidget* parent = nullptr);

    const Deal& deal() const { return m_deal; }
    // Shows another deal, or the same deal with new values.
    void setDeal(const Deal& deal);

    // Opens the form on the shown deal as a sheet; does nothing while it is open.
    void showEditSheet();
    // The edit sheet while it is open.
    DealInputView* editSheet() const;

    QTabWidget* tabWidget() const { return m_tabs; }
    // The tabs, each made first if it is not yet.
    CashFlowView* cashFlowView();
    EquityView* equityView();
    SyndicationView* syndicationView();
    SensitivityView* sensitivityView();
    ProFormaView* proFormaView();
    RiskView* riskView();
    // Makes every tab that is not made yet, in place of its stand-in.
    void makeTabs();
    QLabel* titleLabel() const;
    QLabel* priceLabel() const { return m_price; }
    QPushButton* editButton() const { return m_editButton; }

    static QString priceText(double purchasePrice);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The view of a tab, made for the shown deal.
    QWidget* makeTab(Tab tab);
    void showDealTexts();
    // The tab bar's place of a tab, -1 for none, and the other way round.
    int indexOfTab(Tab tab) const;
    std::optional<Tab> tabAt(int index) const;
    void applyColours();

    Deal m_deal;
    DealStore& m_dealStore;
    AppState& m_appState;
    ElidingLabel* m_title = nullptr;
    QLabel* m_price = nullptr;
    QPushButton* m_editButton = nullptr;
    QTabWidget* m_tabs = nullptr;
    AnalysisView* m_analysis = nullptr;
    CashFlowView* m_cashFlow = nullptr;
    DetailsView* m_details = nullptr;
    EquityView* m_equity = nullptr;
    SyndicationView* m_syndication = nullptr;
    SensitivityView* m_sensitivity = nullptr;
    ProFormaView* m_proForma = nullptr;
    RiskView* m_risk = nullptr;
    // Each tab, in the tab bar's order, and its page: the view, or its stand-in while it is
    // not made.
    QList<std::pair<Tab, QWidget*>> m_tabPages;
    bool m_tabsMade = false;
    bool m_makingTabsQueued = false;
    QPointer<DealInputView> m_editSheet;
};

} // namespace glimmox
