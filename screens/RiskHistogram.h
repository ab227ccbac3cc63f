#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace glimmox {

// How a figure spread over the paths of a risk run: equal-width bins from `lowest` to
// `highest`, each the number of paths whose figure fell in it.
struct RiskBins
{
    double lowest = 0;
    double highest = 0;
    QList<int> counts;

    friend bool operator==(const RiskBins&, const RiskBins&) = default;
};

// A histogram of a risk run's figure (in percent): a bar per bin along the width, each as tall
// as its count against the fullest bin, and the range's two ends under the plot.
class RiskHistogram : public QWidget
{
    Q_OBJECT

public:
    explicit RiskHistogram(const QString& title, QWidget* parent = nullptr);

    void setBins(const RiskBins& bins);
    const RiskBins& bins() const { return m_bins; }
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
    RiskBins m_bins;
};

} // namespace glimmox
