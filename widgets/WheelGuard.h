#pragma once

class QWidget;

namespace glimmox {

// Spin boxes and combo boxes that take the mouse wheel only while they have the focus: a
// wheel turned over one while the user scrolls a form scrolls the form and leaves the value
// alone. A click or Tab gives the focus (the wheel does not), and then the wheel steps it.
void takeWheelOnlyWithFocus(QWidget* control);
// The same for every spin box and combo box inside `root` now.
void takeWheelOnlyWithFocusIn(QWidget* root);

} // namespace glimmox
