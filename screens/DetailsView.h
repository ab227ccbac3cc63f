#pragma once

#include "Deal.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

namespace glimmox {

// The Details tab: a read-only summary of the deal's inputs in four sections, with the
// monthly loan payment computed on the spot ($0 when it cannot be computed).
class DetailsView : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsView(const Deal& deal, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    // The value text shown opposite a row's label ("Monthly Payment", ...).
    QString valueText(const QString& label) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDeal();

    Deal m_deal;
    QHash<QString, QLabel*> m_values;
};

} // namespace glimmox
