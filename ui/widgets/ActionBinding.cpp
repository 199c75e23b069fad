/*
 * Copies an action's enabled state to a widget, once at the call and then on each change, and
 * sends a button's clicks to the action.
 */
#include "ui/widgets/ActionBinding.h"

#include <QAbstractButton>
#include <QAction>

void ActionBinding::followEnabled(QWidget* widget, QAction* action) {
    widget->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, widget, &QWidget::setEnabled);
}

void ActionBinding::bind(QAbstractButton* button, QAction* action) {
    followEnabled(button, action);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}
