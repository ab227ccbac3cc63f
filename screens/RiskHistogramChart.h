#pragma once

#include "engine/Risk.h"

#include <QString>
#include <QWidget>

namespace glimmox {

// A histogram of a risk run's figure (in percent): a bar per bin along the width, each as tall
// as its count against the fullest bin, and the range's two ends under the plot.
class RiskHistogramChart : public QWidget
{
    Q_OBJECT

public:
    explicit RiskHistogramChart(const QString& title, QWidget* parent = nullptr);

    void setHistogram(const RiskHistogram& histogram);
    const RiskHistogram& histogram() const { return m_bins; }
    QString title() const { return m_title; }

    // The bar of a bin in widget coordinates; an empty bin gives a rectangle of no height.
    QRectF barRect(int bin) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plotRect() const;

    QString m_title;
    RiskHistogram m_bins;
};

} // namespace glimmox
