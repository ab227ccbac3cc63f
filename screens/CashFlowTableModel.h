#pragma once

#include "model/CashFlow.h"
#include "screens/TextTableModel.h"

#include <QColor>
#include <QList>

namespace glimmox {

// The rows of a projection for the Cash Flow tab's table: "Year N", the annual and the
// cumulative cash flow in whole dollars, each amount green from 0 up and red below. No
// columns while there are no rows.
class CashFlowTableModel : public TextTableModel
{
public:
    explicit CashFlowTableModel(QObject* parent = nullptr);

    void setCashFlows(const QList<CashFlow>& cashFlows, const QColor& positive,
                      const QColor& negative);
};

} // namespace glimmox
