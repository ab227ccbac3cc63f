#include "compact/CashFlowView.h"

#include "compact/FinancialCalculator.h"
#include "model/Money.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace glimmox::compact {

namespace {

constexpr int chartHeight = 300;

QString yearText(std::int64_t year)
{
    return QCoreApplication::translate("glimmox::compact::CashFlowView", "Year %1").arg(year);
}

QColor signColor(double amount)
{
    return amount >= 0 ? palette::green() : palette::red();
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* amountCell(double amount)
{
    QTableWidgetItem* item = cell(wholeDollarText(amount), Qt::AlignRight);
    item->setForeground(signColor(amount));
    return item;
}

} // namespace

CashFlowView::CashFlowView(const Deal& deal, QWidget* parent)
    : QWidget(parent)
    , m_deal(deal)
    // Built with its chart: a chart view made without one makes its own, and setChart would
    // only release that one, not delete it.
    , m_chartView(new QChartView(new QChart, this))
    , m_series(new QBarSeries)
    , m_xAxis(new QBarCategoryAxis)
    , m_yAxis(new QValueAxis)
    , m_table(new QTableWidget(this))
{
    QChart* chart = m_chartView->chart();
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    m_series->setName(tr("Cash Flow"));
    chart->addSeries(m_series);
    m_xAxis->setTitleText(tr("Year"));
    chart->addAxis(m_xAxis, Qt::AlignBottom);
    m_series->attachAxis(m_xAxis);
    m_yAxis->setTitleText(tr("Cash Flow ($)"));
    m_yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(m_yAxis, Qt::AlignLeft);
    m_series->attachAxis(m_yAxis);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFixedHeight(chartHeight);
    m_chartView->setAccessibleName(tr("Cash Flow chart"));
    // The view takes focus through its viewport, which a screen reader names too.
    m_chartView->viewport()->setAccessibleName(m_chartView->accessibleName());

    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels(
        {tr("Year"), tr("Annual Cash Flow"), tr("Cumulative Cash Flow")});
    for (int column = 1; column < 3; ++column) {
        m_table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->hide();
    // Rows as tall as their text, told apart by alternating shades instead of a full grid.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAccessibleName(tr("Cash Flow table"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chartView);
    layout->addWidget(m_table, 1);
    refresh();
}

void CashFlowView::setDeal(const Deal& deal)
{
    m_deal = deal;
    refresh();
}

void CashFlowView::refresh()
{
    const QList<CashFlow> flows = FinancialCalculator::calculateProjectedCashFlows(m_deal);

    // One bar set, so every year has one full-width bar centred on its category; the bars of
    // years with money coming in are marked "selected", which Qt Charts draws in the selected
    // colour. Two sets (one per sign) would put two half-width bars side by side in every year.
    auto* bars = new QBarSet(tr("Cash Flow"));
    bars->setColor(palette::red());
    bars->setPen(Qt::NoPen);
    bars->setSelectedColor(palette::green());
    QStringList categories;
    double lowest = 0;
    double highest = 0;
    for (const CashFlow& flow : flows) {
        categories.append(yearText(flow.year()));
        // A chart cannot draw an infinite or undefined bar; the table shows such a year.
        const double value = std::isfinite(flow.cashFlow()) ? flow.cashFlow() : 0;
        bars->append(value);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    for (qsizetype i = 0; i < flows.size(); ++i) {
        bars->setBarSelected(static_cast<int>(i), flows[i].cashFlow() >= 0);
    }

    m_series->clear();
    m_series->append(bars);
    m_xAxis->setCategories(categories);
    m_yAxis->setRange(lowest, highest > lowest ? highest : lowest + 1);
    m_yAxis->applyNiceNumbers();

    m_table->setRowCount(static_cast<int>(flows.size()));
    for (int row = 0; row < flows.size(); ++row) {
        const CashFlow& flow = flows[row];
        m_table->setItem(row, 0, cell(yearText(flow.year()), Qt::AlignLeft));
        m_table->setItem(row, 1, amountCell(flow.cashFlow()));
        m_table->setItem(row, 2, amountCell(flow.cumulativeCashFlow()));
    }
}

} // namespace glimmox::compact
