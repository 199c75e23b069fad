#pragma once

#include "ui/TabularLabel.h"

// The large time display: the time left in the current section, rounded up to whole seconds, as the
// window writes durations; read out as "N seconds remaining". It shrinks to half size in a narrow pane.
class ClockDisplay : public TabularLabel {
    Q_OBJECT
public:
    static constexpr qreal pointSize = 116;

    explicit ClockDisplay(QWidget* parent = nullptr);

    // Repaints and announces only when the whole seconds shown change.
    void setRemaining(double seconds);
    qint64 secondsShown() const { return m_seconds; }

private:
    qint64 m_seconds = -1;
};
