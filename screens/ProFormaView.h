#pragma once

#include "engine/ProForma.h"
#include "model/Deal.h"
#include "screens/CalculatedTab.h"

#include <expected>
#include <functional>
#include <optional>
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace glimmox {

class ProFormaTableModel;
class TabErrorPage;
class TabProgressPage;

// The Pro Forma tab: the deal's years line by line as a spreadsheet lays them out, a column
// per year, from the rent down to the cash flow, the refinance and the sale. It calculates in
// the background each time the tab appears, when a different deal is shown, and on "Retry
// Calculation"; the UI thread never waits for it.
class ProFormaView : public QWidget
{
    Q_OBJECT

public:
    using Outcome = std::expected<QList<ProFormaYear>, FinancialCalculationError>;
    // The background operation that turns a deal into its pro forma (the engine's, on the
    // work pool, by default).
    using Calculation = std::function<QFuture<Outcome>(const Deal&)>;

    explicit ProFormaView(const Deal& deal, QWidget* parent = nullptr);
    ~ProFormaView() override;

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_tab.deal(); }
    void setCalculation(Calculation calculation);

    const QList<ProFormaYear>& years() const;
    bool isCalculating() const { return m_tab.isCalculating(); }
    const std::optional<QString>& calculationError() const { return m_tab.error(); }
    const std::optional<Deal>& lastCalculatedDeal() const { return m_tab.lastCalculatedDeal(); }

    QTableView* table() const { return m_table; }
    TabProgressPage* progressPage() const { return m_progressPage; }
    TabErrorPage* errorPage() const { return m_errorPage; }
    // What the tab shows for a pro forma without a single year.
    QWidget* emptyPage() const { return m_emptyPage; }

signals:
    // A calculation ended and its years or its error are on the screen.
    void calculationFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showState();

    CalculatedTab<QList<ProFormaYear>> m_tab;

    TabProgressPage* m_progressPage;
    TabErrorPage* m_errorPage;
    QWidget* m_emptyPage;
    QWidget* m_resultsPage;
    ProFormaTableModel* m_tableModel;
    QTableView* m_table;
};

} // namespace glimmox
