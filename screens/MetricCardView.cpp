/*
 * Builds the card once, from child labels in two nested rows, and afterwards changes only its note
 * and its colours. The title, value, accent colour and symbol name are fixed at construction.
 * applyColors derives the labels' palettes from the card's own palette, so it runs at the end of
 * the constructor and again on a palette change. paintEvent reads the palette afresh and draws the
 * frame behind the labels.
 */
#include "screens/MetricCardView.h"

#include "screens/TabStatePages.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr qreal cornerRadius = 8;
constexpr int symbolSize = 20;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    return label;
}

} // namespace

MetricCardView::MetricCardView(const QString& title, const QString& value, const QColor& color,
                               const QString& icon, QWidget* parent)
    : QFrame(parent)
    , m_title(title)
    , m_value(value)
    , m_color(color)
    , m_icon(icon)
    , m_symbolLabel(new QLabel(this))
    , m_titleLabel(plainLabel(title, this))
    , m_valueLabel(plainLabel(value, this))
    , m_noteLabel(plainLabel(QString(), this))
{
    // A screen reader reads the card as one group, "IRR: 12.0%", and skips its symbol.
    exposeAsGroup(this);
    // The two-argument arg fills both places in one pass, so a percent sign followed by a digit
    // inside the title stays text and is not taken for a place marker.
    setAccessibleName(QStringLiteral("%1: %2").arg(title, value));
    hideFromScreenReaders(m_symbolLabel);
    m_symbolLabel->setFixedSize(symbolSize, symbolSize);
    m_titleLabel->setFont(tabfonts::caption(font()));
    m_valueLabel->setFont(tabfonts::title2(font()));

    auto* symbolRow = new QHBoxLayout;
    symbolRow->setContentsMargins(0, 0, 0, 0);
    symbolRow->addWidget(m_symbolLabel);
    symbolRow->addStretch(1);
    // The card reads its note as its own description; the mark itself adds nothing.
    hideFromScreenReaders(m_noteLabel);
    m_noteLabel->setFont(tabfonts::caption(font()));
    m_noteLabel->hide();
    symbolRow->addWidget(m_noteLabel);

    // Title and value are left-aligned with each other; the pair sits centred in the card.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_valueLabel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(tabPadding, tabPadding, tabPadding, tabPadding);
    column->setSpacing(8);
    column->addLayout(symbolRow);
    column->addLayout(texts);
    // This has to follow addLayout, because setAlignment looks for the layout among the column's
    // items.
    column->setAlignment(texts, Qt::AlignHCenter);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    applyColors();
}

void MetricCardView::setNote(const QString& mark, const QString& explanation)
{
    // Without a mark the explanation is dropped even if one is passed, so the card never explains
    // a mark it does not show.
    const QString shown = mark.isEmpty() ? QString() : explanation;
    m_noteLabel->setText(mark);
    m_noteLabel->setVisible(!mark.isEmpty());
    setToolTip(shown);
    setAccessibleDescription(shown);
}

void MetricCardView::applyColors()
{
    m_symbolLabel->setPixmap(symbolIcon(m_icon, m_color).pixmap(symbolSize, symbolSize));
    // WindowText is set explicitly on each label, so the labels no longer inherit that role from
    // the card and need a new palette whenever the card's changes.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, palette::secondaryText(colours));
    m_titleLabel->setPalette(colours);
    m_noteLabel->setPalette(colours);
    colours.setColor(QPalette::WindowText, m_color);
    m_valueLabel->setPalette(colours);
}

void MetricCardView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // applyColors sets palettes on the labels, not on the card, so it does not trigger this branch
    // again.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void MetricCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = m_color;
    border.setAlphaF(0.3f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(palette::controlBackground(palette()));
    // The one-pixel pen is centred on the path, hence the half pixel taken off each side: on a
    // card 200 wide the path runs from 0.5 to 199.5 and the stroke fills 0 to 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius,
                            cornerRadius);
}

} // namespace glimmox
