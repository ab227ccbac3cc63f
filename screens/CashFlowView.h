#pragma once

#include "model/CashFlow.h"
#include "model/Deal.h"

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
    const Deal& deal() const { return m_deal; }

    const QList<CashFlow>& cashFlows() const { return m_cashFlows; }
    bool isCalculating() const { return m_isCalculating; }
    const std::optional<QString>& calculationError() const { return m_calculationError; }
    const std::optional<Deal>& lastCalculatedDeal() const { return m_lastCalculatedDeal; }

    CashFlowChart* chart() const { return m_chart; }
    QTableView* table() const { return m_table; }
    TabProgressPage* progressPage() const { return m_progressPage; }
    TabErrorPage* errorPage() const { return m_errorPage; }

signals:
    void projectionFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void calculateCashFlows();
    void showProjection();
    void showState();

    Deal m_deal;
    QList<CashFlow> m_cashFlows;
    bool m_isCalculating = true;
    std::optional<QString> m_calculationError;
    std::optional<Deal> m_lastCalculatedDeal;

    TabProgressPage* m_progressPage;
    TabErrorPage* m_errorPage;
    QWidget* m_projectionPage;
    CashFlowChart* m_chart;
    CashFlowTableModel* m_tableModel;
    QTableView* m_table;
};

} // namespace glimmox
