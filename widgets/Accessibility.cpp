/*
 * Marks widgets with dynamic properties and gives Qt a factory that reads them back. The public
 * functions install the factory and set a property; when an interface is later requested,
 * markedWidgets builds the one that fits the mark, or returns null so that Qt tries its other
 * factories. Qt caches the interface per object, so a mark set after the first request has no
 * effect.
 */
#include "widgets/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace glimmox {

namespace {

constexpr char hiddenProperty[] = "glimmoxHiddenFromScreenReaders";
constexpr char menuOwnerProperty[] = "glimmoxMenuOwner";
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
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

class MenuOwner final : public QAccessibleWidget
{
public:
    explicit MenuOwner(QWidget* widget)
        : QAccessibleWidget(widget)
    {
    }

    int childCount() const override
    {
        // An open menu comes after the ordinary children: with three of those, the count becomes 4
        // and the menu has index 3. child() and indexOfChild() must keep to this numbering.
        return QAccessibleWidget::childCount() + (openMenu() ? 1 : 0);
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index == QAccessibleWidget::childCount()) {
            if (QMenu* menu = openMenu()) {
                return QAccessible::queryAccessibleInterface(menu);
            }
        }
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (QMenu* menu = openMenu(); menu && child && child->object() == menu) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QMenu* openMenu() const
    {
        // Searched afresh on each call, so no pointer is kept to a menu that may since have been
        // deleted.
        const QList<QMenu*> menus =
            widget()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        for (QMenu* menu : menus) {
            if (menu->isVisible()) {
                return menu;
            }
        }
        return nullptr;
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
    // The order decides for a widget with several marks: hidden wins over menu owner, and menu
    // owner over group.
    if (widget->property(hiddenProperty).toBool()) {
        return new HiddenPicture(widget);
    }
    if (widget->property(menuOwnerProperty).toBool()) {
        return new MenuOwner(widget);
    }
    if (widget->property(groupProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    return nullptr;
}

void installFactory()
{
    // A static's initializer runs once, so marking many widgets registers the factory a single
    // time.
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

void exposeMenusAsChildren(QWidget* widget)
{
    installFactory();
    widget->setProperty(menuOwnerProperty, true);
}

} // namespace glimmox
