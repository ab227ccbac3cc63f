#pragma once

#include "compact/Deal.h"

#include <cstdint>
#include <QColor>
#include <QList>
#include <QScrollArea>

namespace glimmox::compact {

class MetricCardView;

// The Analysis tab: six metric cards of one deal, computed afresh from it by the compact
// calculator whenever the deal is set.
class AnalysisView : public QScrollArea
{
    Q_OBJECT

public:
    explicit AnalysisView(const Deal& deal = {}, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }
    // In the order of the grid: Cash-on-Cash Return, IRR, NPV, Cap Rate, Debt Coverage Ratio,
    // Glimmox Score.
    const QList<MetricCardView*>& cards() const { return m_cards; }

    // The metrics, percent figures except the NPV (dollars) and the ratio.
    static double netOperatingIncome(const Deal& deal);
    static double cashOnCashReturn(const Deal& deal);
    static double irr(const Deal& deal);
    static double npv(const Deal& deal);
    static double debtCoverageRatio(const Deal& deal);
    static double capRate(const Deal& deal);
    // Points of the first threshold each metric reaches, summed: at most 100.
    static std::int64_t glimmoxScore(const Deal& deal);

    // The colours of the cards: the metric tones of model/MetricTone.h (the decimal thresholds
    // are strict, "above"), and red for a cap rate without a purchase price.
    static QColor cashOnCashColor(double value);
    static QColor irrColor(double value);
    static QColor npvColor(double value);
    static QColor capRateColor(double value, double purchasePrice);
    static QColor debtCoverageColor(double value);
    static QColor scoreColor(std::int64_t score);

private:
    void refresh();

    Deal m_deal;
    QList<MetricCardView*> m_cards;
};

} // namespace glimmox::compact
