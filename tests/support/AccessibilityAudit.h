#pragma once

#include <QStringList>

class QObject;

namespace glimmox::testing {

// Walks the tree of accessible interfaces under root, as a screen reader walks it, and
// returns one line per fault: a focusable element without a name, an image that has
// neither a name nor the invisible state, a table whose cells or headers cannot be
// reached, or a warning that Qt printed during the walk ("QAccessibleTable::child:
// Invalid index", ...). Each line names the element by its path of roles and names.
QStringList accessibilityFaults(QObject* root);

// Every element under root with its role, name and description, one line each and
// indented by depth, for a failure message or a person to read.
QString accessibilityTree(QObject* root);

} // namespace glimmox::testing
