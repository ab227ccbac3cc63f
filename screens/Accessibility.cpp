/*
 * Lets a widget be marked as hidden from screen readers or exposed as a group. A mark is a dynamic
 * property on the widget. One accessibility factory, installed at the first marking, reads the
 * properties when Qt asks for a widget's interface. Qt keeps the interface it has made, so mark a
 * widget before it is first queried.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace glimmox {

namespace {

constexpr char hiddenProperty[] = "glimmoxHiddenFromScreenReaders";
constexpr char groupProperty[] = "glimmoxAccessibleGroup";

class HiddenPicture final : public QAccessibleWidget
{
public:
    explicit HiddenPicture(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        // Only the invisible flag is added; the rest of the state still comes from the widget.
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// Consulted before the interfaces Qt Widgets makes, for every class of the widget's
// hierarchy; answers only for widgets marked by the functions below.
QAccessibleInterface* markedWidgets(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    // Tested first, so a widget with both marks is hidden rather than grouped.
    if (widget->property(hiddenProperty).toBool()) {
        return new HiddenPicture(widget);
    }
    if (widget->property(groupProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    // Null passes the object on to Qt's other factories.
    return nullptr;
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(markedWidgets);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void hideFromScreenReaders(QWidget* widget)
{
    installFactory();
    widget->setProperty(hiddenProperty, true);
}

void exposeAsGroup(QWidget* widget)
{
    installFactory();
    widget->setProperty(groupProperty, true);
}

} // namespace glimmox
