#include "screens/DistributionChart.h"

#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace glimmox {

namespace {

constexpr double dollarsPerPixel = 1000;
constexpr int labelGap = 6;

QString plainDollarText(double amount)
{
    const double whole = std::trunc(amount);
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)) {
        return QStringLiteral("$\u2014");
    }
    return QString::asprintf("$%lld", static_cast<long long>(whole));
}

int segment(double amount, double scale)
{
    if (!(amount > 0)) {
        return 0;
    }
    return std::max(DistributionChart::minimumSegmentHeight,
                    static_cast<int>(std::lround(amount * scale)));
}

} // namespace

DistributionChart::DistributionChart(QWidget* parent)
    : QWidget(parent)
{
    setFont(tabfonts::caption2(font()));
}

void DistributionChart::setYears(const QList<SyndicationYear>& years)
{
    m_columns.clear();
    QStringList description;
    for (const SyndicationYear& year : years) {
        const double total = year.lpDistribution + year.gpDistribution;
        m_columns.append({year.lpDistribution, year.gpDistribution, plainDollarText(total),
                          tr("Yr %1").arg(year.year)});
        description.append(
            tr("Yr %1: LP %2, GP %3")
                .arg(year.year)
                .arg(plainDollarText(year.lpDistribution), plainDollarText(year.gpDistribution)));
    }
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

QColor DistributionChart::lpColor() const
{
    return palette::purple(palette());
}

QColor DistributionChart::gpColor() const
{
    return palette::orange(palette());
}

int DistributionChart::columnWidth() const
{
    int width = barWidth;
    for (const Column& column : m_columns) {
        width = std::max(width, fontMetrics().horizontalAdvance(column.value));
    }
    return width;
}

int DistributionChart::labelHeight() const
{
    return fontMetrics().height();
}

double DistributionChart::scale() const
{
    double tallest = 0;
    for (const Column& column : m_columns) {
        tallest = std::max(tallest, column.lp + column.gp);
    }
    const int room = height() - 2 * tabPadding - 2 * (labelHeight() + labelGap);
    const double natural = 1 / dollarsPerPixel;
    if (!(tallest > 0) || room <= 0 || tallest * natural <= room) {
        return natural;
    }
    return room / tallest;
}

std::pair<int, int> DistributionChart::segmentHeights(qsizetype year) const
{
    const double s = scale();
    return {segment(m_columns.at(year).lp, s), segment(m_columns.at(year).gp, s)};
}

QSize DistributionChart::sizeHint() const
{
    const auto count = static_cast<int>(m_columns.size());
    const int width =
        2 * tabPadding + count * columnWidth() + std::max(count - 1, 0) * columnSpacing;
    return {width, 0};
}

QSize DistributionChart::minimumSizeHint() const
{
    return sizeHint();
}

void DistributionChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor lp = lpColor();
    QColor gp = gpColor();
    lp.setAlphaF(0.7f);
    gp.setAlphaF(0.7f);
    const int width = columnWidth();
    const int bottom = height() - tabPadding;
    const int line = labelHeight();
    int x = tabPadding;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns.at(i);
        const auto [lpHeight, gpHeight] = segmentHeights(i);
        const int barLeft = x + (width - barWidth) / 2;
        const int barBottom = bottom - line - labelGap;
        painter.fillRect(QRect(barLeft, barBottom - lpHeight, barWidth, lpHeight), lp);
        painter.fillRect(QRect(barLeft, barBottom - lpHeight - gpHeight, barWidth, gpHeight), gp);

        painter.setPen(palette::secondaryText(palette()));
        painter.drawText(QRect(x, bottom - line, width, line), Qt::AlignCenter, column.year);
        painter.setPen(palette().color(QPalette::WindowText));
        const int top = barBottom - lpHeight - gpHeight - labelGap - line;
        painter.drawText(QRect(x, top, width, line), Qt::AlignCenter, column.value);
        x += width + columnSpacing;
    }
}

} // namespace glimmox
