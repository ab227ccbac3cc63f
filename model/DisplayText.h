#pragma once

#include <algorithm>
#include <QChar>
#include <QString>
#include <Qt>

namespace glimmox {

// Short forms of texts of any length (a deal name can be megabytes long) for labels, list
// rows and tooltips. Each looks at no more of the text than it can show, so the cost of
// drawing a name does not grow with the name.

// The longest tooltip, in UTF-16 code units, the "…" included.
inline constexpr qsizetype toolTipTextLength = 300;

// The start of text, at most maxLength UTF-16 code units long, cut only between two
// characters as the user sees them (never inside a surrogate pair or a combining sequence).
QString leadingText(const QString& text, qsizetype maxLength);

// The text itself when it is at most toolTipTextLength long, otherwise its start ending in "…".
QString toolTipText(const QString& text);

// The text as it fits a line of the given width in pixels, ending in "…" when it is cut.
// Metrics is a QFontMetrics (a template, so that this header needs no Qt Gui). Only a start
// of the text that is surely wider than the line is measured: no glyph that shows is
// narrower than a pixel, so a start of width + slack characters is enough.
template <typename Metrics>
QString elidedToWidth(const Metrics& metrics, const QString& text, int width)
{
    constexpr qsizetype slack = 16;
    const QString head = leadingText(text, std::max(width, 0) + slack);
    if (head.size() == text.size()) {
        return metrics.elidedText(text, Qt::ElideRight, width);
    }
    // The head may still fit (zero-width characters), yet the text goes on: keep room for
    // the "…" that says so.
    const QChar ellipsis(0x2026);
    const QString shown =
        metrics.elidedText(head, Qt::ElideRight, width - metrics.horizontalAdvance(ellipsis));
    return shown.size() == head.size() ? shown + ellipsis : shown;
}

} // namespace glimmox
