#pragma once

#include <QWidget>

// The right-hand pane of the main window: its content inset 28 on every side, over a faint wash of the
// primary colour that fills the whole pane and follows the window's colour scheme.
class TimerBackdrop : public QWidget {
    Q_OBJECT
public:
    static constexpr int inset = 28;
    static constexpr int minimumWidth = 420;
    static constexpr double washOpacity = 0.025;

    explicit TimerBackdrop(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
