#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace glimmox {

// A tornado chart: for each input, a horizontal bar from the metric with the input moved down
// to the metric with it moved up, drawn around a vertical line at the deal's own metric, the
// widest spread on top. Each bar carries the input's name at the left and, at each of its
// ends, the input's value there and the metric it gives.
class TornadoBars : public QWidget
{
    Q_OBJECT

public:
    struct Bar
    {
        QString name;
        // The metric with the input moved down and up.
        double low = 0;
        double high = 0;
        // What the bar's ends read: the input's value and the metric, as shown.
        QString lowLabel;
        QString highLabel;

        double spread() const;
    };

    explicit TornadoBars(QWidget* parent = nullptr);

    // Shows the bars sorted by their spread, widest first; bars of equal spread keep their
    // order. A bar whose ends are not both finite numbers is left out.
    void setBars(double base, const QString& baseLabel, QList<Bar> bars);
    void clear();
    const QList<Bar>& bars() const { return m_bars; }
    double base() const { return m_base; }

    // A bar's rectangle in widget coordinates, in the order of bars().
    QRectF barRect(int index) const;
    // Where the base value's line runs.
    double baseX() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Geometry
    {
        double nameWidth;
        double plotLeft;
        double plotRight;
        double lowest;
        double highest;
        double rowHeight;
        double top;
    };
    Geometry geometry() const;
    double xOf(const Geometry& g, double value) const;

    double m_base = 0;
    QString m_baseLabel;
    QList<Bar> m_bars;
};

} // namespace glimmox
