#pragma once

#include "model/Syndication.h"
#include "model/SyndicationResult.h"
#include "screens/TextTableModel.h"

#include <QColor>
#include <QList>

namespace glimmox {

// The years of a syndication waterfall for the Syndication tab's table: "Year N", the
// distributable cash, the fees, both contributions, each tier's LP and GP amounts (each tier
// titled with its number and its kind, from `tiers`) and the residual's, both distributions and
// both cash flows, in whole dollars; cash flows green from 0 up and red below. Its columns stay
// while there are no rows.
class SyndicationTableModel : public TextTableModel
{
public:
    explicit SyndicationTableModel(QObject* parent = nullptr);

    void setYears(const QList<SyndicationYear>& years, const QList<SyndicationTier>& tiers,
                  const QColor& positive, const QColor& negative);
};

} // namespace glimmox
