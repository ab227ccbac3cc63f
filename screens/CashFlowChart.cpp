#include "screens/CashFlowChart.h"

#include "screens/TabStatePages.h"
#include "widgets/Palette.h"

#include <cmath>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int barHeightCeiling = 100000;

// "$" and the whole-dollar amount without grouping, as "%lld" prints it; "$—" where the
// amount has no 64-bit whole value.
QString plainDollarText(double amount)
{
    const double whole = std::trunc(amount);
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)) {
        return QStringLiteral("$\u2014");
    }
    return QString::asprintf("$%lld", static_cast<long long>(whole));
}

class Bar : public QWidget
{
public:
    explicit Bar(QWidget* parent)
        : QWidget(parent)
    {
    }

    void setColor(const QColor& color)
    {
        m_color = color;
        m_color.setAlphaF(0.7f);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};

QLabel* captionLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(tabfonts::caption2(label->font()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
}

} // namespace

int CashFlowBarColumn::barHeight(double cashFlow)
{
    const double height = std::abs(cashFlow) / 1000;
    if (!(height > minimumBarHeight)) {
        return minimumBarHeight;
    }
    return height >= barHeightCeiling ? barHeightCeiling : static_cast<int>(std::lround(height));
}

CashFlowBarColumn::CashFlowBarColumn(QWidget* parent)
    : QWidget(parent)
    , m_valueLabel(captionLabel(this))
    , m_bar(new Bar(this))
    , m_yearLabel(captionLabel(this))
{
    setTextColor(m_yearLabel, palette::secondaryText(palette()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_valueLabel, 0, Qt::AlignHCenter);
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    layout->addWidget(m_yearLabel, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CashFlowBarColumn::setRow(const CashFlow& row)
{
    // NaN fails the comparison and counts as negative.
    m_barColor = row.cashFlow() >= 0 ? palette::green(palette()) : palette::red(palette());
    const QString value = plainDollarText(row.cashFlow());
    const QString year = tr("Yr %1").arg(row.year());

    m_valueLabel->setText(value);
    m_valueLabel->setAccessibleName(value);
    m_yearLabel->setText(year);
    m_yearLabel->setAccessibleName(year);
    if (m_barColor != m_shownColor) {
        setTextColor(m_valueLabel, m_barColor);
        static_cast<Bar*>(m_bar)->setColor(m_barColor);
        m_shownColor = m_barColor;
    }
    m_bar->setFixedSize(barWidth, barHeight(row.cashFlow()));
    m_bar->setAccessibleName(year + QStringLiteral(": ") + value);
    setAccessibleName(m_bar->accessibleName());
}

CashFlowChart::CashFlowChart(QWidget* parent)
    : QWidget(parent)
{
}

void CashFlowChart::setCashFlows(const QList<CashFlow>& cashFlows)
{
    while (m_columns.size() < cashFlows.size()) {
        m_columns.append(new CashFlowBarColumn(this));
    }
    m_columnCount = cashFlows.size();
    m_contentWidth = 2 * tabPadding;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        CashFlowBarColumn* column = m_columns.at(i);
        if (i >= m_columnCount) {
            column->hide();
            continue;
        }
        column->setRow(cashFlows.at(i));
        column->adjustSize();
        column->show();
        m_contentWidth += column->width() + (i > 0 ? columnSpacing : 0);
    }
    updateGeometry();
    placeColumns();
}

QSize CashFlowChart::sizeHint() const
{
    return {m_contentWidth, 0};
}
QSize CashFlowChart::minimumSizeHint() const
{
    return {m_contentWidth, 0};
}

void CashFlowChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeColumns();
}

void CashFlowChart::placeColumns()
{
    int x = tabPadding;
    const int bottom = height() - tabPadding;
    for (CashFlowBarColumn* column : columns()) {
        column->move(x, bottom - column->height());
        x += column->width() + columnSpacing;
    }
}

} // namespace glimmox
