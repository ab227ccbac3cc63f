#include "screens/EquityChart.h"

#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace glimmox {

namespace {

constexpr double dollarsPerPixel = 1000;
constexpr int labelGap = 6;
constexpr int groupWidth = 3 * EquityChart::barWidth + 2 * EquityChart::barSpacing;

QString plainDollarText(double amount)
{
    const double whole = std::trunc(amount);
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)) {
        return QStringLiteral("$\u2014");
    }
    return QString::asprintf("$%lld", static_cast<long long>(whole));
}

int barHeight(double amount, double scale)
{
    const double size = std::abs(amount);
    if (!(size > 0) || !std::isfinite(size)) {
        return 0;
    }
    return std::max(EquityChart::minimumBarHeight, static_cast<int>(std::lround(size * scale)));
}

} // namespace

EquityChart::EquityChart(QWidget* parent)
    : QWidget(parent)
{
    setFont(tabfonts::caption2(font()));
}

void EquityChart::setYears(const QList<AmortizationYear>& years,
                           std::optional<std::int64_t> refinanceYear)
{
    m_columns.clear();
    QStringList description;
    for (const AmortizationYear& year : years) {
        const bool refinanced = refinanceYear == year.year;
        m_columns.append({year.propertyValue, year.balance, year.equity,
                          plainDollarText(year.equity), tr("Yr %1").arg(year.year), refinanced});
        const QString text =
            refinanced ? tr("Yr %1 (refinance): property value %2, loan balance %3, equity %4")
                       : tr("Yr %1: property value %2, loan balance %3, equity %4");
        description.append(text.arg(year.year).arg(plainDollarText(year.propertyValue),
                                                   plainDollarText(year.balance),
                                                   plainDollarText(year.equity)));
    }
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

QColor EquityChart::propertyValueColor() const
{
    return palette::blue(palette());
}

QColor EquityChart::balanceColor() const
{
    return palette::orange(palette());
}

QColor EquityChart::equityColor() const
{
    return palette::green(palette());
}

QColor EquityChart::refinanceColor() const
{
    return palette::purple(palette());
}

std::optional<qsizetype> EquityChart::refinanceColumn() const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).refinanced) {
            return i;
        }
    }
    return std::nullopt;
}

int EquityChart::columnWidth() const
{
    int width = groupWidth;
    for (const Column& column : m_columns) {
        width = std::max(width, fontMetrics().horizontalAdvance(column.value));
    }
    return width;
}

int EquityChart::labelHeight() const
{
    return fontMetrics().height();
}

double EquityChart::scale() const
{
    double tallest = 0;
    for (const Column& column : m_columns) {
        for (const double amount : {column.propertyValue, column.balance, column.equity}) {
            if (std::isfinite(amount)) {
                tallest = std::max(tallest, std::abs(amount));
            }
        }
    }
    const int room = height() - 2 * tabPadding - 2 * (labelHeight() + labelGap);
    const double natural = 1 / dollarsPerPixel;
    if (!(tallest > 0) || room <= 0 || tallest * natural <= room) {
        return natural;
    }
    return room / tallest;
}

std::array<int, 3> EquityChart::barHeights(qsizetype year) const
{
    const double s = scale();
    const Column& column = m_columns.at(year);
    return {barHeight(column.propertyValue, s), barHeight(column.balance, s),
            barHeight(column.equity, s)};
}

QSize EquityChart::sizeHint() const
{
    const auto count = static_cast<int>(m_columns.size());
    const int width =
        2 * tabPadding + count * columnWidth() + std::max(count - 1, 0) * columnSpacing;
    return {width, 0};
}

QSize EquityChart::minimumSizeHint() const
{
    return sizeHint();
}

void EquityChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto faded = [](QColor color) {
        color.setAlphaF(0.7f);
        return color;
    };
    const QColor value = faded(propertyValueColor());
    const QColor balance = faded(balanceColor());
    const QColor equity = faded(equityColor());
    const QColor negative = faded(palette::red(palette()));
    const int width = columnWidth();
    const int bottom = height() - tabPadding;
    const int line = labelHeight();
    const int barBottom = bottom - line - labelGap;
    int x = tabPadding;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns.at(i);
        if (column.refinanced) {
            QColor band = refinanceColor();
            band.setAlphaF(0.15f);
            painter.fillRect(QRect(x - columnSpacing / 2, tabPadding / 2, width + columnSpacing,
                                   height() - tabPadding),
                             band);
        }
        const std::array<int, 3> heights = barHeights(i);
        // NaN fails the comparison and counts as negative.
        const QColor equityShown = column.equity >= 0 ? equity : negative;
        const std::array<QColor, 3> colors{value, balance, equityShown};
        int barLeft = x + (width - groupWidth) / 2;
        for (int bar = 0; bar < 3; ++bar) {
            painter.fillRect(QRect(barLeft, barBottom - heights.at(bar), barWidth, heights.at(bar)),
                             colors.at(bar));
            barLeft += barWidth + barSpacing;
        }

        painter.setPen(column.refinanced ? refinanceColor() : palette::secondaryText(palette()));
        painter.drawText(QRect(x, bottom - line, width, line), Qt::AlignCenter, column.year);
        painter.setPen(column.equity >= 0 ? palette::green(palette()) : palette::red(palette()));
        const int tallest = *std::max_element(heights.begin(), heights.end());
        painter.drawText(QRect(x, barBottom - tallest - labelGap - line, width, line),
                         Qt::AlignCenter, column.value);
        x += width + columnSpacing;
    }
}

} // namespace glimmox
