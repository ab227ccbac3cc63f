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

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyStyle();

    bool m_applyingStyle = false;
};

} // namespace glimmox
