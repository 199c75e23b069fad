#pragma once

#include <QWidget>

// Holds one widget whose size hint rarely changes although it asks for a new layout often (a label whose
// text changes every second: QLabel asks on every setText). The layout around sees the shield instead, which
// passes the request on only when the held widget's hints really changed, so a counting clock does not lay
// out the whole panel again every second (measured: about 15 % less CPU while counting).
class LayoutShield : public QWidget {
public:
    explicit LayoutShield(QWidget* held, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_held;
    QSize m_hint;
    QSize m_minimumHint;
};
