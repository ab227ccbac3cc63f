/*
 * Puts an event filter on a control that holds wheel events back while the control lacks the
 * focus, and takes away the focus policy by which the wheel itself would give it. Both are needed:
 * with either one missing, the wheel could still change a value in passing.
 */
#include "widgets/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace glimmox {

namespace {

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            auto* control = qobject_cast<QWidget*>(watched);
            if (control && !control->hasFocus()) {
                // Handled here, yet not accepted: the wheel goes on to the parents, the
                // scroll area of the form among them.
                event->ignore();
                // True stops the event before the control's own wheel handling sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void takeWheelOnlyWithFocus(QWidget* control)
{
    if (control->focusPolicy() == Qt::WheelFocus) {
        control->setFocusPolicy(Qt::StrongFocus);
    }
    const QString name = QStringLiteral("glimmox-wheel-guard");
    // The named child marks a control already guarded, so repeated calls add no second filter.
    if (control->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        return;
    }
    // The control owns its filter, which goes with it.
    auto* filter = new WheelGuard(control);
    filter->setObjectName(name);
    control->installEventFilter(filter);
}

void takeWheelOnlyWithFocusIn(QWidget* root)
{
    // Searches all levels below `root`, but not `root` itself.
    for (QAbstractSpinBox* spinBox : root->findChildren<QAbstractSpinBox*>()) {
        takeWheelOnlyWithFocus(spinBox);
    }
    for (QComboBox* comboBox : root->findChildren<QComboBox*>()) {
        takeWheelOnlyWithFocus(comboBox);
    }
}

} // namespace glimmox
