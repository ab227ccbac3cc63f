/*
 * Turns the yearly figures of a waterfall into column titles and finished text cells and hands
 * both to the base model with setTable. The titles come first, from the first year's splits and
 * the tiers' kinds, then one row per year. Titles and cells match by position alone, so a column
 * added to one needs its partner at the same place in the other.
 */
#include "screens/SyndicationTableModel.h"

#include "model/Money.h"

#include <QCoreApplication>
#include <QLocale>
#include <utility>

namespace glimmox {

namespace {

// `index` counts from 0 and the title from 1: index 0 of kind pref gives "Tier 1 Pref".
QString tierTitle(qsizetype index, TierKind kind)
{
    // The macro only marks the literals for the translation tools; the lookup is in the return
    // below, which must use the same context. The irr case keeps this starting title.
    const char* title = QT_TRANSLATE_NOOP("glimmox::SyndicationView", "Tier %1 IRR");
    switch (kind) {
    case TierKind::pref:
        title = QT_TRANSLATE_NOOP("glimmox::SyndicationView", "Tier %1 Pref");
        break;
    case TierKind::multiple:
        title = QT_TRANSLATE_NOOP("glimmox::SyndicationView", "Tier %1 Multiple");
        break;
    case TierKind::catchUp:
        title = QT_TRANSLATE_NOOP("glimmox::SyndicationView", "Tier %1 Catch-Up");
        break;
    case TierKind::irr:
        break;
    }
    return QCoreApplication::translate("glimmox::SyndicationView", title).arg(index + 1);
}

} // namespace

SyndicationTableModel::SyndicationTableModel(QObject* parent)
    : TextTableModel({}, EmptyTable::keepsColumns, parent)
{
}

void SyndicationTableModel::setYears(const QList<SyndicationYear>& years,
                                     const QList<SyndicationTier>& tiers, const QColor& positive,
                                     const QColor& negative)
{
    // The last split is the residual, so two tiers give 3 splits and 5 + 6 + 4 = 15 columns.
    // Without years, 9 columns remain.
    const qsizetype splits = years.isEmpty() ? 0 : years.first().tiers.size();
    QStringList titles{QCoreApplication::translate("glimmox::SyndicationView", "Year"),
                       QCoreApplication::translate("glimmox::SyndicationView", "Distributable"),
                       QCoreApplication::translate("glimmox::SyndicationView", "Fees"),
                       QCoreApplication::translate("glimmox::SyndicationView", "LP Contribution"),
                       QCoreApplication::translate("glimmox::SyndicationView", "GP Contribution")};
    for (qsizetype k = 0; k < splits; ++k) {
        // A split beyond the end of `tiers` is titled as an IRR tier rather than read out of
        // range.
        const QString name =
            k + 1 < splits ? tierTitle(k, k < tiers.size() ? tiers[k].kind : TierKind::irr)
                           : QCoreApplication::translate("glimmox::SyndicationView", "Residual");
        titles << QCoreApplication::translate("glimmox::SyndicationView", "%1 LP").arg(name)
               << QCoreApplication::translate("glimmox::SyndicationView", "%1 GP").arg(name);
    }
    titles << QCoreApplication::translate("glimmox::SyndicationView", "LP Distribution")
           << QCoreApplication::translate("glimmox::SyndicationView", "GP Distribution")
           << QCoreApplication::translate("glimmox::SyndicationView", "LP Cash Flow")
           << QCoreApplication::translate("glimmox::SyndicationView", "GP Cash Flow");

    const QLocale locale;
    const auto money = [&](double amount) { return Cell{wholeDollarText(amount, locale), {}}; };
    // NaN fails the comparison and counts as negative.
    const auto signed_ = [&](double amount) {
        return Cell{wholeDollarText(amount, locale), amount >= 0 ? positive : negative};
    };
    QList<Row> rows;
    rows.reserve(years.size());
    for (const SyndicationYear& year : years) {
        Row row{
            {QCoreApplication::translate("glimmox::SyndicationView", "Year %1").arg(year.year), {}},
            money(year.distributable),
            money(year.fees),
            money(year.lpContribution),
            money(year.gpContribution)};
        // A year with another number of splits than the first would push its distributions and
        // cash flows under the wrong titles.
        for (const TierSplit& split : year.tiers) {
            row << money(split.lp) << money(split.gp);
        }
        row << money(year.lpDistribution) << money(year.gpDistribution) << signed_(year.lpCashFlow)
            << signed_(year.gpCashFlow);
        rows.append(std::move(row));
    }
    setTable(std::move(titles), std::move(rows));
}

} // namespace glimmox
