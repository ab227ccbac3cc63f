/*
 * Walks a tree of accessible interfaces depth first, building an indented text of it and, on
 * request, a list of faults. Both entry points run a Walk from the root's interface;
 * accessibilityFaults() also installs a message handler for the length of the walk, so that
 * warnings Qt prints become faults. The handler works through file-wide pointers, so walks that
 * collect faults must not overlap or nest.
 */
#include "tests/support/AccessibilityAudit.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QObject>
#include <QSet>

namespace glimmox::testing {

namespace {

// A generous bound: the largest window of the tests has a few hundred elements.
constexpr int maximumElements = 20000;
// An element at this depth is still described and checked, but its children are not visited.
constexpr int maximumDepth = 40;

// A Qt message handler is a plain function without a context argument, so it finds its target list
// here. The pointer is null except while accessibilityFaults() runs.
QStringList* s_warnings = nullptr;
QtMessageHandler s_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (s_warnings && type != QtDebugMsg && type != QtInfoMsg) {
        s_warnings->append(message);
    }
    // Passing the message on keeps it in the normal output as well as in the faults.
    if (s_previousHandler) {
        s_previousHandler(type, context, message);
    }
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* key = roles.valueToKey(role);
    // A value that the enumeration does not name has no key, so its number is shown instead.
    return key ? QString::fromLatin1(key) : QString::number(role);
}

QString describe(QAccessibleInterface* element)
{
    QString text = roleName(element->role());
    const QString name = element->text(QAccessible::Name);
    if (!name.isEmpty()) {
        text += QStringLiteral(" \"%1\"").arg(name);
    }
    // Some elements, such as the cells of an item view, have no QObject of their own; they go
    // without a class name.
    if (QObject* object = element->object()) {
        text += QStringLiteral(" (%1)").arg(QString::fromLatin1(object->metaObject()->className()));
    }
    return text;
}

// Holds the state of one walk. The visited set, faults and text build up over the recursion, so
// each walk needs a fresh object.
class Walk
{
public:
    explicit Walk(bool collectFaults)
        : m_collectFaults(collectFaults)
    {
    }

    void visit(QAccessibleInterface* element, const QString& path, int depth)
    {
        // The visited set stops the recursion if an interface turns up again below itself, and
        // keeps one reached by two routes from being reported twice. The size limit ends the walk
        // quietly, without a fault.
        if (!element || !element->isValid() || m_visited.contains(element) ||
            m_visited.size() >= maximumElements) {
            return;
        }
        m_visited.insert(element);
        // Grows by one description per level, for example: Table "Rents" (QTableView) / Cell
        // "2000". Faults end with this path so that the element can be found.
        const QString here =
            path.isEmpty() ? describe(element) : path + QStringLiteral(" / ") + describe(element);
        const QAccessible::State state = element->state();
        const QString name = element->text(QAccessible::Name);
        // Two spaces per level, so an element at depth 3 is indented by six.
        m_tree += QString(depth * 2, QLatin1Char(' ')) + describe(element);
        if (const QString description = element->text(QAccessible::Description);
            !description.isEmpty()) {
            m_tree += QStringLiteral(" [%1]").arg(description);
        }
        m_tree += QLatin1Char('\n');

        if (m_collectFaults) {
            // A name of nothing but spaces counts as missing, since a screen reader would have
            // nothing to say.
            if (state.focusable && !state.invisible && name.trimmed().isEmpty()) {
                m_faults += QStringLiteral("focusable element without a name: ") + here;
            }
            if (element->role() == QAccessible::Graphic && name.trimmed().isEmpty() &&
                !state.invisible) {
                m_faults += QStringLiteral("image without a name that is not hidden: ") + here;
            }
            if (QAccessibleTableInterface* table = element->tableInterface()) {
                checkTable(table, element->role(), here);
            }
        }
        if (depth >= maximumDepth) {
            return;
        }
        const int count = element->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = element->child(i);
            if (!child) {
                if (m_collectFaults) {
                    m_faults +=
                        QStringLiteral("child %1 of %2 cannot be reached: ").arg(i).arg(count) +
                        here;
                }
                // A missing child does not end the loop; its siblings are still visited.
                continue;
            }
            // In a table, child() and indexOfChild() must be inverses. If child 7 of 12 answers 6,
            // the fault reads "child 7 of 12 gives its place as 6".
            if (m_collectFaults && element->tableInterface() && element->indexOfChild(child) != i) {
                m_faults += QStringLiteral("child %1 of %2 gives its place as %3: ")
                                .arg(i)
                                .arg(count)
                                .arg(element->indexOfChild(child)) +
                            here;
            }
            visit(child, here, depth + 1);
        }
    }

    QStringList faults() const { return m_faults; }
    QString tree() const { return m_tree; }

private:
    // Checks the cells and column descriptions of anything with a table interface, then the header
    // cells of real tables only.
    void checkTable(QAccessibleTableInterface* table, QAccessible::Role role, const QString& here)
    {
        for (int column = 0; column < table->columnCount(); ++column) {
            for (int row = 0; row < table->rowCount(); ++row) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                if (!cell) {
                    m_faults +=
                        QStringLiteral("cell %1, %2 cannot be reached: ").arg(row).arg(column) +
                        here;
                } else if (cell->text(QAccessible::Name).isEmpty()) {
                    m_faults +=
                        QStringLiteral("cell %1, %2 has no text: ").arg(row).arg(column) + here;
                }
            }
            // A single column needs no header text to tell it from others, so it is exempt.
            if (table->columnDescription(column).isEmpty() && table->columnCount() > 1) {
                m_faults += QStringLiteral("column %1 has no header text: ").arg(column) + here;
            }
        }
        // A screen reader reads a column's header and a row's header through the first cell of
        // the column or of the row (as Qt's AT-SPI bridge answers GetColumnHeader and
        // GetRowHeader), so a column without a first cell, or a row without one, cannot be
        // told apart by its header. Lists have no headers to read.
        if (role != QAccessible::Table) {
            return;
        }
        for (int column = 0; column < table->columnCount(); ++column) {
            // The headers are reached through row 0, so in a table without rows every column for
            // which cellAt() returns null is reported.
            QAccessibleInterface* first = table->cellAt(0, column);
            if (!first || !first->tableCellInterface()) {
                m_faults +=
                    QStringLiteral("the header of column %1 cannot be reached: ").arg(column) +
                    here;
            } else {
                // Only the hand-over is needed here: what the header cells contain is not checked,
                // and an empty list raises no fault.
                keep(first->tableCellInterface()->columnHeaderCells());
            }
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface* first = table->cellAt(row, 0);
            if (!first || !first->tableCellInterface()) {
                m_faults +=
                    QStringLiteral("the header of row %1 cannot be reached: ").arg(row) + here;
            } else {
                keep(first->tableCellInterface()->rowHeaderCells());
            }
        }
    }

    // Qt hands the header cells over without registering them, and nothing would free them;
    // registered, they belong to Qt's cache of interfaces, as they do when the AT-SPI bridge
    // asks for them.
    static void keep(const QList<QAccessibleInterface*>& headers)
    {
        for (QAccessibleInterface* header : headers) {
            // Called for its side effect: asking for the id registers the interface with Qt's
            // cache. The id itself is not needed.
            static_cast<void>(QAccessible::uniqueId(header));
        }
    }

    bool m_collectFaults;
    QSet<QAccessibleInterface*> m_visited;
    QStringList m_faults;
    QString m_tree;
};

} // namespace

QStringList accessibilityFaults(QObject* root)
{
    QStringList warnings;
    s_warnings = &warnings;
    // The previous handler is kept both for forwarding messages during the walk and for restoring
    // it afterwards.
    s_previousHandler = qInstallMessageHandler(collectWarnings);
    Walk walk(true);
    walk.visit(QAccessible::queryAccessibleInterface(root), QString(), 0);
    qInstallMessageHandler(s_previousHandler);
    // warnings is a local variable, so the pointer to it must be cleared before returning.
    s_warnings = nullptr;

    QStringList faults = walk.faults();
    // Warnings follow the faults of the walk and carry no element path, because the handler does
    // not know which element was being visited.
    for (const QString& warning : std::as_const(warnings)) {
        faults += QStringLiteral("warning during the walk: ") + warning;
    }
    return faults;
}

QString accessibilityTree(QObject* root)
{
    // Without fault collection the checks are skipped and no handler is installed, so warnings go
    // only to the usual output.
    Walk walk(false);
    walk.visit(QAccessible::queryAccessibleInterface(root), QString(), 0);
    return walk.tree();
}

} // namespace glimmox::testing
