#pragma once

#include <QLabel>

namespace glimmox::compact {

// The one-line label of the deal's name: it fits the name into the width it is given, ending
// with "…" when it must cut, and costs the same for a name of any length (only the start
// that can fit is measured; its text and tooltip are the name up to a few hundred characters).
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

} // namespace glimmox::compact
