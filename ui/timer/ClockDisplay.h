#pragma once

#include "ui/widgets/TabularLabel.h"

// The large time display: the time left in the current section, rounded up to whole seconds, as the
// window writes durations; read out as "N seconds remaining". While a held section counts its overtime it
// shows the time past zero as "+m:ss" in a warm colour, read out as "N seconds over". It shrinks to half
// size in a narrow or short pane.
class ClockDisplay : public TabularLabel {
    Q_OBJECT
public:
    static constexpr qreal pointSize = 116;

    explicit ClockDisplay(QWidget* parent = nullptr);

    // Repaints and announces only when what is shown changes.
    void setRemaining(double seconds);
    void setOvertime(qint64 seconds);
    qint64 secondsShown() const { return m_seconds; }
    bool showsOvertime() const { return m_overtime; }

protected:
    QColor textColour() const override;

private:
    qint64 m_seconds = -1;
    bool m_overtime = false;
};
