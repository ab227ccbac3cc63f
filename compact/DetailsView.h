#pragma once

#include "compact/Deal.h"

#include <QScrollArea>

class QLabel;

namespace glimmox::compact {

// The Details tab: the deal's inputs and its monthly loan payment in four titled sections.
class DetailsView : public QScrollArea
{
    Q_OBJECT

public:
    explicit DetailsView(const Deal& deal = {}, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }
    // The value shown after the row label, e.g. "Interest Rate".
    QString valueText(const QString& rowLabel) const;

private:
    void refresh();

    Deal m_deal;
    QList<std::pair<QString, QLabel*>> m_values;
};

} // namespace glimmox::compact
