#pragma once

#include <QObject>

class QWidget;

// Return and Enter press the focused button of a window, as Space does. Qt's buttons answer them only
// inside dialogs, so without this a section row or a button of the main window cannot be pressed with
// them. Owned by the window it serves.
class ReturnPressesButton : public QObject {
    Q_OBJECT
public:
    explicit ReturnPressesButton(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
