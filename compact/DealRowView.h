#pragma once

#include <QStyledItemDelegate>

namespace glimmox::compact {

// Draws one sidebar row: the building symbol and the deal's name, and below it the purchase
// price in whole dollars and the creation date.
class DealRowView : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace glimmox::compact
