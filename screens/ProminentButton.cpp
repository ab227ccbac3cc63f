/*
 * Draws a push button entirely by itself: a rounded filled shape, an outline while it has the
 * focus, and a centred label. The constructor sets the heavier font first, and both the size hints
 * and the painting then read font(), so the measured text is the text drawn.
 */
#include "screens/ProminentButton.h"

#include "widgets/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmox {

namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 5;
constexpr qreal cornerRadius = 6;

// Works on its own copy, so every other property of the font passed in is kept and only the weight
// changes.
QFont prominentFont(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

ProminentButton::ProminentButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
    setDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFont(prominentFont(font()));
}

// The padding counts on both sides: a label 50 wide and 16 high gives 78 by 26.
QSize ProminentButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

// Equal to the preferred size, so a layout does not squeeze the button until its label is cut off.
QSize ProminentButton::minimumSizeHint() const
{
    return sizeHint();
}

// Painted here rather than through a style sheet: a style sheet gives each button a style
// of its own, which costs more at start-up than the rest of the button.
void ProminentButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette::purple(palette());
    QColor fill = accent;
    QColor label = Qt::white;
    // Disabled is tested before pressed, so a disabled button is grey whatever its down state.
    // Only the fill is made translucent; the label keeps the full secondary colour.
    if (!isEnabled()) {
        fill = palette::secondaryText(palette());
        fill.setAlphaF(0.25f);
        label = palette::secondaryText(palette());
    } else if (isDown()) {
        fill = accent.darker(125);
    }
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, cornerRadius, cornerRadius);
    painter.fillPath(shape, fill);
    // The style draws nothing here, so without this outline keyboard users could not see where the
    // focus is.
    if (hasFocus()) {
        painter.setPen(QPen(accent.lighter(140), 2));
        painter.drawPath(shape);
    }
    // Set after the outline, which leaves its own pen in the painter; the label would otherwise
    // take the outline's colour.
    painter.setPen(label);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace glimmox
