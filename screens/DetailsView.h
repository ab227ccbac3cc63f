#pragma once

#include "Deal.h"

#include <QWidget>

namespace glimmox {

// The Details tab: a read-only summary of the deal's inputs and its monthly loan payment.
class DetailsView : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsView(const Deal& deal, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

private:
    Deal m_deal;
};

} // namespace glimmox
