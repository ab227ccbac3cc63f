#pragma once

#include "Palette.h"

#include <QPushButton>

namespace glimmox::compact {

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
