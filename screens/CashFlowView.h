#pragma once

#include "model/CashFlow.h"
#include "model/Deal.h"
#include "screens/CalculatedTab.h"

#include <optional>
#include <QList>
#include <QString>
#include <QWidget>

class QTableView;

namespace glimmox {

class CashFlowChart;
class CashFlowTableModel;
class TabErrorPage;
class TabProgressPage;

// The Cash Flow tab: the deal's yearly projection as a bar chart and a table. It projects
// each time the tab appears, when a different deal is shown, and on "Retry Calculation".
class CashFlowView : public QWidget
{
    Q_OBJECT

public:
    explicit CashFlowView(const Deal& deal, QWidget* parent = nullptr);
    ~CashFlowView() override;

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_tab.deal(); }

    // The rows of the last projection that succeeded.
    const QList<CashFlow>& cashFlows() const;
    bool isCalculating() const { return m_tab.isCalculating(); }
    const std::optional<QString>& calculationError() const { return m_tab.error(); }
    // The deal of the last projection that succeeded.
    const std::optional<Deal>& lastCalculatedDeal() const { return m_tab.lastCalculatedDeal(); }

    CashFlowChart* chart() const { return m_chart; }
    QTableView* table() const { return m_table; }
    TabProgressPage* progressPage() const { return m_progressPage; }
    TabErrorPage* errorPage() const { return m_errorPage; }

signals:
    void projectionFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showProjection();
    void showState();

    CalculatedTab<QList<CashFlow>> m_tab;

    TabProgressPage* m_progressPage;
    TabErrorPage* m_errorPage;
    QWidget* m_projectionPage;
    CashFlowChart* m_chart;
    CashFlowTableModel* m_tableModel;
    QTableView* m_table;
};

} // namespace glimmox
