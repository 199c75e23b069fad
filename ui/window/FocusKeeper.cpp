#include "ui/window/FocusKeeper.h"

#include <QApplication>
#include <QWidget>
#include <utility>

FocusKeeper::FocusKeeper(QWidget* window, std::function<bool()> held, std::function<QWidget*()> start)
    : QObject(window), m_window(window), m_held(std::move(held)), m_start(std::move(start)) {
    connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::follow);
}

bool FocusKeeper::inWindow(const QWidget* widget) const {
    return widget && widget->window() == m_window;
}

bool FocusKeeper::canTakeFocus(const QWidget* widget) const {
    return inWindow(widget) && widget->isEnabled() && widget->isVisibleTo(m_window) &&
           widget->focusPolicy() != Qt::NoFocus;
}

// Only moves inside the window, and none while it is held: those are Qt moving the focus off the controls
// the hold disabled. Focus that comes in from another window is put back by Qt where the window last had
// it, which may be where a hold pushed it.
void FocusKeeper::follow(QWidget* old, QWidget* now) {
    if (inWindow(old) && inWindow(now) && !m_held())
        m_chosen = now;
}

void FocusKeeper::holdMayHaveEnded() {
    if (m_held())
        return;
    QWidget* target = canTakeFocus(m_chosen) ? m_chosen.data() : m_start();
    if (!target)
        return;
    m_chosen = target;
    if (m_window->focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}
