#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Keeps the keyboard focus where the user put it in a window across the times its controls are held:
// while a sheet or dialog of it is open, another window of the program is in front, or the library is read
// or written, the focused control is disabled and Qt moves the focus on to whatever is still enabled (the
// text-size slider, where the arrow keys change the text size). When the hold ends the focus goes back to
// that control, or to where the window starts from when it cannot take the focus or none was chosen yet.
// Owned by the window.
class FocusKeeper : public QObject {
    Q_OBJECT
public:
    // `held` tells whether the window's controls are held now; `start` names the control to start from.
    FocusKeeper(QWidget* window, std::function<bool()> held, std::function<QWidget*()> start);

public Q_SLOTS:
    // The hold may have ended: connect it queued, so that it runs once the controls are enabled again.
    void holdMayHaveEnded();

private:
    void follow(QWidget* old, QWidget* now);
    bool inWindow(const QWidget* widget) const;
    bool canTakeFocus(const QWidget* widget) const;

    QWidget* m_window;
    std::function<bool()> m_held;
    std::function<QWidget*()> m_start;
    QPointer<QWidget> m_chosen; // where the focus belongs
};
