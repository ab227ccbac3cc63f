#pragma once

#include "widgets/Palette.h"

#include <QFont>
#include <QPushButton>
#include <QWidget>

// The look the compact program's screens share: fonts scaled from the widget's own, text
// colours, and the filled purple main-action button.
namespace glimmox::compact {

inline QFont scaledFont(const QFont& base, qreal factor, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

// Colours a label's or a button's text.
inline void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::ButtonText, color);
    widget->setPalette(colours);
}

// Gives a button the filled purple look of the screens' main actions, dimmed while disabled.
inline void makeProminent(QPushButton* button)
{
    const QColor purple = palette::purple();
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                       " border-radius: 5px; padding: 5px 14px; font-weight: 600; }"
                       "QPushButton:focus { border: 2px solid %4; }"
                       "QPushButton:disabled { background-color: %2; color: %3; }")
            .arg(purple.name(), palette::withAlpha(purple, 0.35f).name(QColor::HexArgb),
                 palette::withAlpha(QColor(Qt::white), 0.85f).name(QColor::HexArgb),
                 purple.darker(140).name()));
}

} // namespace glimmox::compact
