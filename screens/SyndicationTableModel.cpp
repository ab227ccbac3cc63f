#include "screens/SyndicationTableModel.h"

#include "model/Money.h"

#include <QCoreApplication>
#include <QLocale>
#include <utility>

namespace glimmox {

SyndicationTableModel::SyndicationTableModel(QObject* parent)
    : TextTableModel({}, EmptyTable::keepsColumns, parent)
{
}

void SyndicationTableModel::setYears(const QList<SyndicationYear>& years, const QColor& positive,
                                     const QColor& negative)
{
    const qsizetype splits = years.isEmpty() ? 0 : years.first().tiers.size();
    QStringList titles{QCoreApplication::translate("glimmox::SyndicationView", "Year"),
                       QCoreApplication::translate("glimmox::SyndicationView", "Distributable"),
                       QCoreApplication::translate("glimmox::SyndicationView", "Fees"),
                       QCoreApplication::translate("glimmox::SyndicationView", "LP Contribution"),
                       QCoreApplication::translate("glimmox::SyndicationView", "GP Contribution")};
    for (qsizetype k = 0; k < splits; ++k) {
        const QString name =
            k + 1 < splits
                ? QCoreApplication::translate("glimmox::SyndicationView", "Tier %1").arg(k + 1)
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
