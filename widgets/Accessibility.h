#pragma once

class QWidget;

namespace glimmox {

// What a screen reader is told of a widget beyond its name and description. Each call
// must come before the widget is first shown or asked for its accessible interface.

// A picture or a line that only decorates (a card's symbol next to its title, a divider):
// kept out of what a screen reader reads, with the invisible state.
void hideFromScreenReaders(QWidget* widget);

// A widget that groups others (a metric card of title and value): exposed as a grouping
// element, named by the widget's accessible name, instead of as a frame.
void exposeAsGroup(QWidget* widget);

// A widget whose context menus are its own (the deal list's row menu): while one of its
// QMenu children is open, a screen reader finds the menu among the widget's children,
// where the menu says it belongs (a popup window is no child of the application's tree).
void exposeMenusAsChildren(QWidget* widget);

} // namespace glimmox
