#pragma once

#include <functional>

class QObject;
class QWidget;

namespace glimmox {

// Work that a starting window's first frame does not draw (a background calculation, a batch
// of scores) waits until that frame is on the screen: on a single core it would otherwise be
// done before it. A window holds the first frame from when it is made until it has been
// painted, or until the event loop's first turn when it is not shown by then, or until it goes;
// while no window holds it, the work runs at once.
namespace firstframe {

// Makes work asked for from now on wait for `window`'s first paint.
void holdUntilPainted(QWidget* window);

// Whether work asked for now would wait.
bool held();

// Runs `work` now, or, while the first frame is held, in the event loop's turn after it has
// been painted (in the order asked), unless `context` has gone by then.
void afterFirstFrame(QObject* context, std::function<void()> work);

} // namespace firstframe

} // namespace glimmox
