#pragma once

#include "engine/FinancialCalculator.h"
#include "model/Deal.h"
#include "screens/CalculatedTab.h"

#include <functional>
#include <optional>
#include <QFuture>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace glimmox {

class DealStore;
class DistributionChart;
class InvestorsEditor;
class MetricCardGrid;
class MetricCardView;
class SyndicationEditor;
class SyndicationTableModel;
class TabErrorPage;
class TabProgressPage;

// The Syndication tab: how the deal's equity and cash are split between investors (LP) and
// sponsor (GP). Without a structure, one button adds the common one; with one, its editor,
// its investors with their accounts, the LP and GP metric cards, a stacked chart of the yearly
// distributions and the yearly table. The waterfall is calculated in the background each time the
// tab appears, when the deal shown changes and on "Retry Calculation"; edits go to the store like
// any deal change.
class SyndicationView : public QWidget
{
    Q_OBJECT

public:
    using Calculation =
        std::function<QFuture<FinancialCalculator::SyndicationOutcome>(const Deal&)>;

    SyndicationView(const Deal& deal, DealStore& dealStore, QWidget* parent = nullptr);
    ~SyndicationView() override;

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_tab.deal(); }
    void setCalculation(Calculation calculation);

    // The waterfall on screen; absent before the first one arrives and after an error.
    const std::optional<SyndicationResult>& result() const { return m_result; }
    // The message of the last calculation that failed, until one succeeds.
    const std::optional<QString>& calculationError() const { return m_tab.error(); }
    bool isCalculating() const { return m_tab.isCalculating(); }

    QPushButton* addStructureButton() const { return m_addStructure; }
    SyndicationEditor* editor() const { return m_editor; }
    InvestorsEditor* investorsEditor() const { return m_investors; }
    const QList<MetricCardView*>& cards() const { return m_cards; }
    DistributionChart* chart() const { return m_chart; }
    QTableView* table() const { return m_table; }
    TabProgressPage* progressPage() const { return m_progressPage; }
    TabErrorPage* errorPage() const { return m_errorPage; }
    QWidget* noStructurePage() const { return m_noStructurePage; }

signals:
    // An outcome was put on the screen: results or an error.
    void calculationFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addStructure();
    void commitStructure(const std::optional<Syndication>& structure);
    void dealChanged(const Deal& previous);
    void showState();
    void rebuildResults();

    DealStore& m_dealStore;
    CalculatedTab<SyndicationResult> m_tab;
    std::optional<SyndicationResult> m_result;

    QWidget* m_noStructurePage;
    QPushButton* m_addStructure;
    QWidget* m_structurePage;
    SyndicationEditor* m_editor;
    InvestorsEditor* m_investors;
    TabProgressPage* m_progressPage;
    TabErrorPage* m_errorPage;
    QWidget* m_resultsPage;
    MetricCardGrid* m_grid;
    QList<MetricCardView*> m_cards;
    DistributionChart* m_chart;
    SyndicationTableModel* m_tableModel;
    QTableView* m_table;
};

} // namespace glimmox
