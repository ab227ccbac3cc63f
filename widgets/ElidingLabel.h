#pragma once

#include <QLabel>

namespace glimmox {

// A one-line plain-text label that fits any text into the width it is given, ending with
// "…" when it must cut, so a long deal name never widens the window. Texts of any length
// cost the same: the label measures and draws only the start that can fit, and its text,
// tooltip and accessible text are the full text up to a few hundred characters.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_fullText; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fullText;
};

} // namespace glimmox
