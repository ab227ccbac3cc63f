/*
 * Paints a deal's row in two lines and reports the height they need. The style draws the
 * background first, then the icon, name, price and date are drawn by hand from the model's roles.
 * paint() and sizeHint() use the same fonts and spacing constants and must change together, or the
 * text no longer fits its row.
 */
#include "compact/DealRowView.h"

#include "compact/DealListModel.h"
#include "model/DisplayText.h"
#include "widgets/Palette.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace glimmox::compact {

namespace {

constexpr int padding = 8;
constexpr int verticalPadding = 2 + 4;
constexpr int lineSpacing = 4;
constexpr int iconSize = 16;

QFont headlineFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

QFont captionFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

} // namespace

void DealRowView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Text and icon are removed so that the style draws just the background with its selection and
    // hover look; left in, they would show beneath the ones drawn below.
    background.text.clear();
    background.icon = QIcon();
    background.features &=
        ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QColor secondary = text;
    // On the highlight colour, the second line is a fainter version of the selected text, as the
    // usual secondary grey is not chosen to suit that background.
    secondary.setAlphaF(0.65f);

    const QFont headline = headlineFont(option.font);
    const QFont caption = captionFont(option.font);
    const int headlineHeight = QFontMetrics(headline).height();
    const int captionHeight = QFontMetrics(caption).height();
    const QRect area = option.rect.adjusted(padding, verticalPadding, -padding, -verticalPadding);

    // The list view passes the same painter to one row after another, so the font and pen are put
    // back at the end.
    painter->save();
    const QRect firstLine(area.left(), area.top(), area.width(), headlineHeight);
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    icon.paint(painter,
               QRect(firstLine.left(), firstLine.center().y() - iconSize / 2, iconSize, iconSize));
    painter->setFont(headline);
    painter->setPen(text);
    // The name starts 16 + 6 = 22 pixels in, clear of the icon, and is shortened to the width that
    // remains.
    const QRect nameRect = firstLine.adjusted(iconSize + 6, 0, 0, 0);
    painter->drawText(
        nameRect, Qt::AlignLeft | Qt::AlignVCenter,
        elidedToWidth(QFontMetrics(headline), index.data().toString(), nameRect.width()));

    const QRect secondLine(area.left(), firstLine.bottom() + 1 + lineSpacing, area.width(),
                           captionHeight);
    painter->setFont(caption);
    painter->setPen(selected ? secondary : palette::secondaryText());
    painter->drawText(secondLine, Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(DealListModel::PriceTextRole).toString());
    painter->drawText(secondLine, Qt::AlignRight | Qt::AlignVCenter,
                      index.data(DealListModel::DateTextRole).toString());
    painter->restore();
}

QSize DealRowView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Mirrors the layout in paint(): line heights of 16 and 13 give 16 + 4 + 13 + 2 * 6 = 45. The
    // index plays no part, so the rows come out equal, as a list of uniform rows requires.
    const int height = QFontMetrics(headlineFont(option.font)).height() + lineSpacing +
                       QFontMetrics(captionFont(option.font)).height() + 2 * verticalPadding;
    return {200, height};
}

} // namespace glimmox::compact
