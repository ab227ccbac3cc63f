#pragma once

#include <QLabel>

namespace glimmox {

// A one-line plain-text label that fits any text into the width it is given, ending with
// "…" when it must cut, so a long deal name never widens the window. The whole text stays
// its accessible text and its tooltip.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace glimmox
