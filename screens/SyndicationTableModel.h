#pragma once

#include "SyndicationResult.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

namespace glimmox {

// The years of a syndication waterfall for the Syndication tab's table: "Year N", the
// distributable cash, the fees, both contributions, each tier's LP and GP amounts and the
// residual's, both distributions and both cash flows, in whole dollars; cash flows green
// from 0 up and red below.
class SyndicationTableModel : public QAbstractTableModel
{
public:
    explicit SyndicationTableModel(QObject* parent = nullptr);

    void setYears(const QList<SyndicationYear>& years, const QColor& positive,
                  const QColor& negative);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Cell
    {
        QString text;
        QColor color;
    };
    QStringList m_titles;
    QList<QList<Cell>> m_rows;
};

} // namespace glimmox
