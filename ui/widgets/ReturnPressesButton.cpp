/*
 * Watches key presses that reach the window itself and turns a plain Return or Enter into a click
 * on the focused button. The key counts as handled only when a button was clicked.
 */
#include "ui/widgets/ReturnPressesButton.h"

#include <QAbstractButton>
#include <QKeyEvent>

ReturnPressesButton::ReturnPressesButton(QWidget* window) : QObject(window), m_window(window) {
    // A key the focused widget leaves alone travels up to the window, where this sees it.
    window->installEventFilter(this);
}

bool ReturnPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is allowed; a held key clicks once.
    if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
        return false;
    auto* button = qobject_cast<QAbstractButton*>(m_window->focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}
