#include "model/DisplayText.h"

#include <QTextBoundaryFinder>

namespace glimmox {

QString leadingText(const QString& text, qsizetype maxLength)
{
    if (maxLength <= 0) {
        return {};
    }
    if (text.size() <= maxLength) {
        return text;
    }
    // Grapheme boundaries near the cut depend only on a few characters around it, so the
    // finder sees a short window instead of the whole text.
    constexpr qsizetype lookAhead = 32;
    const QString window = text.left(maxLength + lookAhead);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(maxLength);
    const qsizetype cut = finder.isAtBoundary() ? maxLength : finder.toPreviousBoundary();
    if (cut > 0) {
        return text.left(cut);
    }
    // One cluster longer than maxLength (a base with thousands of combining marks): cut
    // between code points instead.
    qsizetype end = maxLength;
    if (QChar::isLowSurrogate(text.at(end).unicode()) &&
        QChar::isHighSurrogate(text.at(end - 1).unicode())) {
        --end;
    }
    return text.left(end);
}

QString toolTipText(const QString& text)
{
    if (text.size() <= toolTipTextLength) {
        return text;
    }
    return leadingText(text, toolTipTextLength - 1) + QChar(0x2026);
}

} // namespace glimmox
