/*
 * Turns a syndication's yearly figures into the groups that BarChart draws. setYears goes through
 * the years once, building a group and a line of text for each, then gives the text to screen
 * readers and the groups to the base class. The colour getters look their colour up in the
 * widget's current palette at each call.
 */
#include "screens/DistributionChart.h"

#include "model/Money.h"
#include "widgets/Palette.h"

#include <QStringList>

namespace glimmox {

DistributionChart::DistributionChart(QWidget* parent)
    : BarChart(minimumBarWidth, maximumBarWidth, parent)
{
}

void DistributionChart::setYears(const QList<SyndicationYear>& years)
{
    QList<Group> groups;
    QStringList description;
    for (const SyndicationYear& year : years) {
        // Contributions come in as positive amounts and are subtracted: distributions of 80 and 20
        // with an LP contribution of 50 give a net of 50.
        const double net =
            year.lpDistribution + year.gpDistribution - year.lpContribution - year.gpContribution;
        groups.append(
            {{Bar{{Part{year.lpDistribution, Tone::purple}, Part{year.gpDistribution, Tone::orange},
                   Part{-year.lpContribution, Tone::purple},
                   Part{-year.gpContribution, Tone::orange}}}},
             net,
             Tone::text,
             tr("Yr %1").arg(year.year)});
        if (year.lpContribution != 0 || year.gpContribution != 0) {
            // The year takes %1 in its own call; the amounts then fill the remaining places
            // together, so no amount's text is searched for placeholders.
            description.append(tr("Yr %1: LP %2, GP %3, contributions LP %4, GP %5")
                                   .arg(year.year)
                                   .arg(wholeDollarText(year.lpDistribution),
                                        wholeDollarText(year.gpDistribution),
                                        wholeDollarText(-year.lpContribution),
                                        wholeDollarText(-year.gpContribution)));
        } else {
            description.append(tr("Yr %1: LP %2, GP %3")
                                   .arg(year.year)
                                   .arg(wholeDollarText(year.lpDistribution),
                                        wholeDollarText(year.gpDistribution)));
        }
    }
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    setGroups(std::move(groups));
}

QColor DistributionChart::lpColor() const
{
    return palette::purple(palette());
}

QColor DistributionChart::gpColor() const
{
    return palette::orange(palette());
}

} // namespace glimmox
