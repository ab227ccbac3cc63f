/*
 * Turns amortization years into bar groups, with an optional year-0 group in front, and a spoken
 * description in the same order. While building them, setYears notes the position of the refinance
 * year in m_refinanceColumn, which therefore belongs to the groups of the latest call.
 */
#include "screens/EquityChart.h"

#include "model/Money.h"
#include "widgets/Palette.h"

#include <QStringList>

namespace glimmox {

EquityChart::EquityChart(QWidget* parent)
    : BarChart(minimumBarWidth, maximumBarWidth, parent)
{
}

void EquityChart::setYears(const QList<AmortizationYear>& years, double contribution,
                           std::optional<std::int64_t> refinanceYear)
{
    // Forgets the previous call's position; it stays empty when no year in the list is the
    // refinance year.
    m_refinanceColumn.reset();
    QList<Group> groups;
    QStringList description;
    if (contribution != 0) {
        const QString year = tr("Yr %1").arg(0);
        groups.append({{Bar{{Part{-contribution, Tone::red}}}}, -contribution, Tone::bySign, year});
        description.append(tr("Yr %1: contribution %2").arg(0).arg(wholeDollarText(-contribution)));
    }
    for (const AmortizationYear& year : years) {
        // An empty refinanceYear compares unequal to every year, so nothing is marked.
        const bool refinanced = refinanceYear == year.year;
        if (refinanced) {
            // Taken before the append, the size is the index this group will get. With years
            // counted from 1, a refinance in year 5 is at 5 when the year-0 group is drawn and at
            // 4 when it is not.
            m_refinanceColumn = groups.size();
        }
        groups.append(
            {{Bar{{Part{year.propertyValue, Tone::blue}}}, Bar{{Part{year.balance, Tone::orange}}},
              Bar{{Part{year.equity, Tone::bySign}}}},
             year.equity,
             Tone::bySign,
             tr("Yr %1").arg(year.year),
             refinanced ? std::optional(Tone::purple) : std::nullopt});
        description.append(
            (refinanced ? tr("Yr %1 (refinance): property value %2, loan balance %3, equity %4")
                        : tr("Yr %1: property value %2, loan balance %3, equity %4"))
                .arg(year.year)
                .arg(wholeDollarText(year.propertyValue), wholeDollarText(year.balance),
                     wholeDollarText(year.equity)));
    }
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    setGroups(std::move(groups));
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

QColor EquityChart::contributionColor() const
{
    return palette::red(palette());
}

QColor EquityChart::refinanceColor() const
{
    return palette::purple(palette());
}

} // namespace glimmox
