/*
 * Turns yearly cash flows into one-bar groups for the base chart and a spoken summary, keeping the
 * amounts for colour lookups.
 */
#include "screens/CashFlowChart.h"

#include "model/Money.h"

#include <QStringList>

namespace glimmox {

CashFlowChart::CashFlowChart(QWidget* parent)
    : BarChart(minimumBarWidth, maximumBarWidth, parent)
{
}

void CashFlowChart::setCashFlows(const QList<CashFlow>& cashFlows)
{
    QList<Group> groups;
    QStringList description;
    m_amounts.clear();
    for (const CashFlow& row : cashFlows) {
        const QString year = tr("Yr %1").arg(row.year());
        groups.append(
            {{Bar{{Part{row.cashFlow(), Tone::bySign}}}}, row.cashFlow(), Tone::bySign, year});
        m_amounts.append(row.cashFlow());
        description.append(year + QStringLiteral(": ") + wholeDollarText(row.cashFlow()));
    }
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    setGroups(std::move(groups));
}

QColor CashFlowChart::barColor(qsizetype year) const
{
    // `year` is a position in the last list set, counted from 0, not the number in "Yr N", and
    // must lie within that list.
    return toneColor(Tone::bySign, m_amounts.at(year), palette());
}

} // namespace glimmox
