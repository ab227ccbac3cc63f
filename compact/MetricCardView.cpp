/*
 * Shows one metric on a rounded card whose border, symbol and value share a colour chosen by the
 * caller. The constructor derives the help text from the title, which stays fixed afterwards,
 * while setValue replaces value and colour together. Both end in applyColor, which recolours the
 * labels and asks for a repaint; paintEvent then draws the background and border behind the child
 * widgets.
 */
#include "compact/MetricCardView.h"

#include "compact/Style.h"
#include "widgets/Accessibility.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox::compact {

namespace {

constexpr int iconSize = 22;

} // namespace

MetricCardView::MetricCardView(const QString& title, const QString& value, const QColor& color,
                               const QString& icon, QWidget* parent)
    : QFrame(parent)
    , m_title(title)
    , m_value(value)
    , m_color(color)
    , m_icon(icon)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(title, this))
    , m_valueLabel(new QLabel(value, this))
    , m_helpButton(new QToolButton(this))
{
    // Looked up once, as the title has no setter; the same text serves both tooltips and the
    // button's accessible description.
    const QString help = getHelpText(title);
    setToolTip(help);
    // A screen reader reads the card as one group, "IRR: 12.0%", and skips its symbol.
    exposeAsGroup(this);
    // Both texts go in with one arg() call, so a percent sign followed by a digit inside the title
    // cannot be taken for a placeholder.
    setAccessibleName(QStringLiteral("%1: %2").arg(title, value));
    hideFromScreenReaders(m_iconLabel);

    m_helpButton->setText(QStringLiteral("?"));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setToolTip(help);
    m_helpButton->setAccessibleName(tr("Help: %1").arg(title));
    m_helpButton->setAccessibleDescription(help);
    m_helpButton->setFont(scaledFont(font(), 0.8));
    setTextColor(m_helpButton, palette::withAlpha(palette::blue(), 0.7f));

    m_titleLabel->setFont(scaledFont(font(), 0.9));
    setTextColor(m_titleLabel, palette::secondaryText());
    m_valueLabel->setFont(scaledFont(font(), 1.6, QFont::Bold));
    m_valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(m_iconLabel);
    top->addStretch();
    top->addWidget(m_helpButton);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_valueLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(texts);

    applyColor();
}

void MetricCardView::setValue(const QString& value, const QColor& color)
{
    m_value = value;
    m_color = color;
    m_valueLabel->setText(value);
    // The accessible name holds a copy of the value, so it is rebuilt here; otherwise a screen
    // reader would go on reading the old number.
    setAccessibleName(QStringLiteral("%1: %2").arg(m_title, value));
    applyColor();
}

void MetricCardView::applyColor()
{
    m_iconLabel->setPixmap(symbolDrawing(m_icon, m_color).pixmap(iconSize, iconSize));
    setTextColor(m_valueLabel, m_color);
    // The card itself paints the border from m_color, so it needs a repaint besides the new label
    // colours.
    update();
}

void MetricCardView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_titleLabel) {
        // The muted colour was given to the title as a fixed value, so it is fetched again when
        // the palette changes. The metric's colour is left alone, as it comes from the caller
        // through setValue.
        setTextColor(m_titleLabel, palette::secondaryText());
    }
}

void MetricCardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole line inside
    // the widget: on a card 200 wide the path runs from 0.5 to 199.5 and the line covers 0 to 1
    // and 199 to 200.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 8, 8);
    painter.fillPath(shape, palette::controlBackground());
    painter.setPen(QPen(palette::withAlpha(m_color, 0.3f), 1));
    painter.drawPath(shape);
    QFrame::paintEvent(event);
}

// Titles are matched against their translations in this class's context, so a caller must pass the
// title in the current language, spelled exactly as here. The ranges in the texts are only for
// reading; nothing here tests a value against them.
QString MetricCardView::getHelpText(const QString& title)
{
    if (title == tr("Cash-on-Cash Return")) {
        // These texts are plain, with line breaks between paragraphs; markup would turn the
        // tooltip into rich text, where such breaks collapse.
        return tr("Cash-on-Cash Return measures the annual pre-tax cash flow earned on the cash "
                  "invested in a property.\n\nFormula: Annual Cash Flow \u00F7 Total Cash Invested "
                  "\u00D7 100\n\nGood: >10% | Great: >15% | Excellent: >20%");
    }
    if (title == tr("IRR")) {
        return tr(
            "Internal Rate of Return (IRR) is the annual rate of growth an investment is "
            "expected to generate.\n\nIt considers the time value of money and all cash flows "
            "throughout the investment period.\n\nGood: >12% | Great: >18% | Excellent: >25%");
    }
    if (title == tr("NPV")) {
        return tr("Net Present Value (NPV) shows the difference between the present value of cash "
                  "inflows and outflows.\n\nPositive NPV = Profitable investment\nNegative NPV = "
                  "Loss-making investment\n\nHigher NPV = Better investment opportunity");
    }
    if (title == tr("Cap Rate")) {
        return tr(
            "Capitalization Rate measures a property's natural rate of return based on its Net "
            "Operating Income.\n\nFormula: Net Operating Income \u00F7 Purchase Price \u00D7 "
            "100\n\nGood: >6% | Great: >8% | Excellent: >10%");
    }
    if (title == tr("Debt Coverage Ratio")) {
        return tr("Debt Service Coverage Ratio measures the property's ability to pay its debt "
                  "obligations.\n\nFormula: Net Operating Income \u00F7 Annual Debt Service\n\n"
                  "Minimum: 1.25 | Good: 1.5+ | Excellent: 2.0+");
    }
    if (title == tr("Glimmox Score")) {
        return tr(
            "Glimmox Score is a proprietary metric combining all key investment indicators.\n\n"
            "Scoring: Cash-on-Cash (30%), IRR (25%), Cap Rate (20%), NPV (15%), DCR (10%)\n\n"
            "Good: 60+ | Great: 80+ | Glimmox Starvel: 90+");
    }
    return tr("Financial metric for investment analysis");
}

} // namespace glimmox::compact
