/*
 * Measures and paints one list row from fonts derived from the option's font. sizeHint and paint
 * use the same two font helpers and the same padding constants, so a change to one needs the
 * matching change in the other, or the lines no longer fit the row. paint lets the style draw the
 * background, then places the symbol, the badge, the title and the second line itself.
 */
#include "screens/DealRowDelegate.h"

#include "model/DisplayText.h"
#include "screens/DealListModel.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace glimmox {

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 2 + 4;
constexpr int lineSpacing = 4;
constexpr int symbolGap = 6;
constexpr int badgePadding = 5;

} // namespace

DealRowDelegate::DealRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QFont DealRowDelegate::headlineFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

QFont DealRowDelegate::captionFont(const QFont& base)
{
    QFont font = base;
    // Scales with the base font: 10 points become 8.5.
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

QSize DealRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int headline = QFontMetrics(headlineFont(option.font)).height();
    const int caption = QFontMetrics(captionFont(option.font)).height();
    // With a headline 17 pixels high and a caption of 14, the height is 12 + 17 + 4 + 14 = 47.
    // DealListView reads just the height of this hint, not the width.
    return {200, verticalPadding * 2 + headline + lineSpacing + caption};
}

void DealRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption has filled in the model's text and icon. They are emptied so that the style
    // draws the background and state without a second text under the lines painted below.
    background.text.clear();
    background.icon = {};
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QColor secondary = text;
    secondary.setAlphaF(selected ? 0.85f : 0.6f);

    const QFont headline = headlineFont(option.font);
    const QFont caption = captionFont(option.font);
    const QFontMetrics headlineMetrics(headline);
    const QFontMetrics captionMetrics(caption);

    const QRect area = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding,
                                            -verticalPadding);
    const QRect firstLine(area.left(), area.top(), area.width(), headlineMetrics.height());
    // QRect::bottom() is the last pixel inside, hence the + 1: a first line at 6 with height 17
    // ends at 22, and the second starts at 27.
    const QRect secondLine(area.left(), firstLine.bottom() + 1 + lineSpacing, area.width(),
                           captionMetrics.height());

    // DealListView passes one painter to row after row, so the font, pen, brush and render hint
    // set here are restored at the end.
    painter->save();
    const int symbolSize = headlineMetrics.height();
    const QColor accent = selected ? text : palette::purple(palette);
    symbolIcon(u"building.2", accent)
        .paint(painter, QRect(firstLine.left(), firstLine.top(), symbolSize, symbolSize));

    // The Glimmox Score as a small badge at the end of the first line, once it is known.
    int badgeWidth = 0;
    // Validity decides, not the value: a score of 0 still gets its badge.
    if (const QVariant score = index.data(DealListModel::ScoreRole); score.isValid()) {
        const qint64 value = score.toLongLong();
        const QString label = QString::number(value);
        const int width = captionMetrics.horizontalAdvance(label) + 2 * badgePadding;
        // QRect::right() is also the last pixel inside, so the + 1 sets the badge flush with the
        // line's end: for right 191 and width 30 it covers 162 to 191.
        const QRect badge(firstLine.right() - width + 1, firstLine.top() + 1, width,
                          firstLine.height() - 2);
        // The bounds belong to the higher band: 70 is green, 69 and 40 are orange, 39 is red.
        const QColor tone = value >= 70   ? palette::green(palette)
                            : value >= 40 ? palette::orange(palette)
                                          : palette::red(palette);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tone);
        painter->drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
        painter->setFont(caption);
        painter->setPen(tone.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white));
        painter->drawText(badge, Qt::AlignCenter, label);
        badgeWidth = width + symbolGap;
    }

    painter->setFont(headline);
    painter->setPen(text);
    // The title gets what symbol and badge leave over: of 184 pixels, a symbol of 17 and a badge
    // of 30 leave 184 - 23 - 36 = 125. Without a badge just the 23 go.
    const QRect titleRect = firstLine.adjusted(symbolSize + symbolGap, 0, -badgeWidth, 0);
    const QString title = index.data(DealListModel::TitleRole).toString();
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedToWidth(headlineMetrics, title, titleRect.width()));

    painter->setFont(caption);
    painter->setPen(secondary);
    const QString date = index.data(DealListModel::DateTextRole).toString();
    const int dateWidth = captionMetrics.horizontalAdvance(date);
    // The date is drawn in full and measured first; the price is elided to the space left of it.
    painter->drawText(secondLine, Qt::AlignRight | Qt::AlignVCenter, date);
    const QRect priceRect = secondLine.adjusted(0, 0, -(dateWidth + symbolGap), 0);
    painter->drawText(priceRect, Qt::AlignLeft | Qt::AlignVCenter,
                      captionMetrics.elidedText(index.data(DealListModel::PriceTextRole).toString(),
                                                Qt::ElideRight, priceRect.width()));
    painter->restore();
}

} // namespace glimmox
