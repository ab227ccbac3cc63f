#include "ProminentButton.h"

#include "Palette.h"

#include <QEvent>

namespace glimmox {

ProminentButton::ProminentButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
    setDefault(false);
    setCursor(Qt::PointingHandCursor);
    applyStyle();
}

void ProminentButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // A theme switch (light to dark) changes the accent; the style sheet itself also sends
    // change events, which must not start another round.
    if (event->type() == QEvent::PaletteChange && !m_applyingStyle) {
        applyStyle();
    }
}

void ProminentButton::applyStyle()
{
    m_applyingStyle = true;
    const QColor accent = palette::purple(palette());
    QColor pressed = accent.darker(125);
    QColor disabled = palette::secondaryText(palette());
    disabled.setAlphaF(0.25f);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                 " border-radius: 6px; padding: 5px 14px; font-weight: 600; }"
                                 "QPushButton:pressed { background-color: %2; }"
                                 "QPushButton:focus { outline: none; border: 2px solid %3; }"
                                 "QPushButton:disabled { background-color: %4; color: %5; }")
                      .arg(accent.name(), pressed.name(), accent.lighter(140).name(),
                           disabled.name(QColor::HexArgb), palette::secondaryText(palette()).name(QColor::HexArgb)));
    m_applyingStyle = false;
}

} // namespace glimmox
