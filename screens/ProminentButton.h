#pragma once

#include <QPushButton>

namespace glimmox {

// A push button in the prominent style of the design: filled with the purple accent, white
// text, greyed while disabled. It is never a dialog's default button, so Return in a field
// of a form only commits that field.
class ProminentButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ProminentButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace glimmox
