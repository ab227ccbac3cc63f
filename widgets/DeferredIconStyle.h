#pragma once

#include <QProxyStyle>

namespace glimmox {

// Both programs' style: the platform's own, except that the few standard icons the window's
// widgets ask for as they are made (a line field's clear button, the tool bar's and the menu
// bar's overflow buttons) are read from their pictures only when first drawn.
// Those buttons are hidden until the user types or the window is too narrow, and reading the
// first picture makes Qt load every image-format plugin, so the window paints first.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace glimmox
