#pragma once

#include "model/CalculationResult.h"

#include <QFrame>
#include <QList>
#include <QString>

class QGridLayout;
class QLabel;

namespace glimmox {

// The Analysis tab's "More Metrics": the underwriting figures below the six cards, three
// to a row on a plate. Money in whole dollars, occupancy and the modified IRR with one decimal,
// the multiplier and the multiple with two; a figure without a value shows "—". The figures'
// labels are made with the first figures, or when the panel is first shown without any.
class MoreMetricsPanel : public QFrame
{
    Q_OBJECT

public:
    explicit MoreMetricsPanel(QWidget* parent = nullptr);

    void setMetrics(const UnderwritingMetrics& metrics);

    // The figures' titles in reading order, and the text shown for one of them (none, and no
    // label, before the panel has had figures or been shown).
    QStringList titles() const;
    QString valueText(const QString& title) const;
    QLabel* valueLabel(const QString& title) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell
    {
        QWidget* group;
        QLabel* title;
        QLabel* value;
        // Whether the value is coloured by its sign.
        bool signColored;
        std::optional<double> shown;
    };

    void makeCells();
    void applyColors();

    QGridLayout* m_grid = nullptr;
    QList<Cell> m_cells;
};

} // namespace glimmox
