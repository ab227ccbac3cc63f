#pragma once

#include <QStyledItemDelegate>

namespace glimmox {

// Paints a deal row of the sidebar in two lines: the building symbol and the title in the
// headline font; below, in the caption font and the secondary colour, the whole-dollar
// price on the left and the created date on the right. Every row has the same height.
class DealRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DealRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QFont headlineFont(const QFont& base);
    static QFont captionFont(const QFont& base);
};

} // namespace glimmox
