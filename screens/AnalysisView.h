#pragma once

#include "Deal.h"

#include <QWidget>

namespace glimmox {

// The Analysis tab: the deal's metrics as six coloured cards, calculated in the background.
class AnalysisView : public QWidget
{
    Q_OBJECT

public:
    explicit AnalysisView(const Deal& deal, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

private:
    Deal m_deal;
};

} // namespace glimmox
