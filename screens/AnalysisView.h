#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "screens/LatestCalculation.h"

#include <functional>
#include <optional>
#include <QFuture>
#include <QList>
#include <QWidget>

class QScrollArea;

namespace glimmox {

class MetricCardGrid;
class MetricCardView;
class MoreMetricsPanel;
class TabErrorPage;
class TabProgressPage;

// The Analysis tab: the deal's metrics as six coloured cards and the further figures in a
// "More Metrics" panel below them, calculated in the background.
// A calculation starts each time the tab appears, when a different deal is shown, and on
// "Retry Calculation"; the UI thread never waits for it.
class AnalysisView : public QWidget
{
    Q_OBJECT

public:
    // The background operation that turns a deal into its metrics (the engine's by default).
    using Calculation = std::function<QFuture<CalculationResult>(const Deal&)>;

    explicit AnalysisView(const Deal& deal, QWidget* parent = nullptr);
    ~AnalysisView() override;

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    const CalculationResult& calculationResult() const { return m_calculationResult; }
    const std::optional<Deal>& lastCalculatedDeal() const { return m_lastCalculatedDeal; }

    void setCalculation(Calculation calculation);

    // The cards in reading order; empty unless the cards are shown.
    const QList<MetricCardView*>& cards() const { return m_cards; }
    MetricCardGrid* cardGrid() const { return m_grid; }
    // Shown with the cards.
    MoreMetricsPanel* moreMetrics() const { return m_moreMetrics; }
    TabProgressPage* progressPage() const { return m_progressPage; }
    TabErrorPage* errorPage() const { return m_errorPage; }

signals:
    void calculationStarted();
    // A result was put on the screen: cards or an error.
    void calculationResultChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void performCalculations();
    void applyResult(const CalculationResult& result, const Deal& deal);
    void showCalculationResult();
    void rebuildCards();

    Deal m_deal;
    // Drops a result computed for a deal value shown before the current one.
    LatestCalculation m_latest;
    CalculationResult m_calculationResult = CalculationResult::loading();
    std::optional<Deal> m_lastCalculatedDeal;
    std::optional<CalculationResult> m_lastCalculatedResult;
    Calculation m_calculation;

    QScrollArea* m_scrollArea;
    TabProgressPage* m_progressPage;
    TabErrorPage* m_errorPage;
    QWidget* m_cardsPage;
    MetricCardGrid* m_grid;
    MoreMetricsPanel* m_moreMetrics;
    QList<MetricCardView*> m_cards;
};

} // namespace glimmox
