#pragma once

#include "engine/FinancialCalculator.h"
#include "model/Deal.h"
#include "screens/CalculatedTab.h"

#include <functional>
#include <optional>
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>

class QTableView;

namespace glimmox {

class AmortizationTableModel;
class EquityChart;
class TabErrorPage;
class TabProgressPage;

// The Equity tab: the loan's amortization year by year with the property's value and the
// owner's equity, as a chart and a table, the interest-only years and a refinance marked. It
// calculates in the background each time the tab appears, when a different deal is shown, and on
// "Retry Calculation"; the UI thread never waits for it.
class EquityView : public QWidget
{
    Q_OBJECT

public:
    // The background operation that turns a deal into its amortization (the engine's, on the
    // work pool, by default).
    using Calculation =
        std::function<QFuture<FinancialCalculator::AmortizationResult>(const Deal&)>;

    explicit EquityView(const Deal& deal, QWidget* parent = nullptr);
    ~EquityView() override;

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_tab.deal(); }
    void setCalculation(Calculation calculation);

    const QList<AmortizationYear>& years() const;
    bool isCalculating() const { return m_tab.isCalculating(); }
    const std::optional<QString>& calculationError() const { return m_tab.error(); }
    const std::optional<Deal>& lastCalculatedDeal() const { return m_tab.lastCalculatedDeal(); }

    EquityChart* chart() const { return m_chart; }
    // The chart legend's "Refinance" entry, shown for a deal refinanced during the hold.
    QWidget* refinanceLegend() const { return m_refinanceLegend; }
    QTableView* table() const { return m_table; }
    TabProgressPage* progressPage() const { return m_progressPage; }
    TabErrorPage* errorPage() const { return m_errorPage; }

signals:
    // A calculation ended and its rows or its error are on the screen.
    void calculationFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showYears(const QList<AmortizationYear>& years, const Deal& deal);
    void showState();

    CalculatedTab<QList<AmortizationYear>> m_tab;

    TabProgressPage* m_progressPage;
    TabErrorPage* m_errorPage;
    QWidget* m_resultsPage;
    EquityChart* m_chart;
    QWidget* m_refinanceLegend = nullptr;
    AmortizationTableModel* m_tableModel;
    QTableView* m_table;
};

} // namespace glimmox
