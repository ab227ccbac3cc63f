/*
 * Keeps the full text apart from the shortened form that QLabel holds, and cuts the full text
 * afresh to the current width at each paint, so a resize needs no text to be set again.
 */
#include "widgets/ElidingLabel.h"

#include "model/DisplayText.h"

#include <QPainter>
#include <QStyle>

namespace glimmox {

ElidingLabel::ElidingLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidingLabel::setFullText(const QString& text)
{
    m_fullText = text;
    // QLabel measures its whole text for its size hints: it keeps the short form only.
    const QString shortForm = toolTipText(text);
    setText(shortForm);
    setToolTip(shortForm);
}

QSize ElidingLabel::minimumSizeHint() const
{
    // A width of zero lets a layout shrink the label below its text; the height still comes from
    // QLabel's own measure.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = elidedToWidth(fontMetrics(), m_fullText, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

} // namespace glimmox
