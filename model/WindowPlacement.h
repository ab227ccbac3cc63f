#pragma once

#include <QList>
#include <QRect>

namespace glimmox {

// Where a window's frame (its outer rectangle, title bar and borders included) goes so that
// the whole window can be seen and reached; shared by both programs.
//
// The frame belongs to the screen it overlaps most; a frame that overlaps none of the
// screens' available areas goes to the fallback area (the primary screen's) and is centred
// there. A frame larger than its screen's available area is shrunk to fit it and centred on
// it; one that fits but reaches past the area's edges is pushed back inside. A frame that
// lies within the area is kept as it is.
QRect placedFrame(const QRect& frame, const QList<QRect>& availableAreas, const QRect& fallback);

} // namespace glimmox
