/*
 * Chooses the area that shares most pixels with the frame, then centres or shifts the frame within
 * it, shrinking it only where it does not fit.
 */
#include "model/WindowPlacement.h"

#include <algorithm>

namespace glimmox {

namespace {

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // Widened before multiplying, so a large area cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

QRect centredIn(const QSize& size, const QRect& area)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(area.center());
    return frame;
}

} // namespace

QRect placedFrame(const QRect& frame, const QList<QRect>& availableAreas, const QRect& fallback)
{
    QRect area;
    qint64 best = 0;
    for (const QRect& candidate : availableAreas) {
        // On a tie the earlier area wins.
        if (const qint64 shared = overlap(frame, candidate); shared > best) {
            best = shared;
            area = candidate;
        }
    }
    if (best == 0) {
        return centredIn(frame.size().boundedTo(fallback.size()), fallback);
    }
    if (frame.width() > area.width() || frame.height() > area.height()) {
        return centredIn(frame.size().boundedTo(area.size()), area);
    }
    // Pushed in over the edges it reaches past, by no more than that.
    QRect inside = frame;
    // QRect's right() is left + width − 1, hence the + 1: in an area from 0 to 1919 a frame 800
    // wide may start at 1120 at most.
    inside.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    inside.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return inside;
}

} // namespace glimmox
