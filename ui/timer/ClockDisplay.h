#pragma once

#include "ui/widgets/TabularLabel.h"

struct ClockFace;

// The large time display: the clock of a ClockFace, read out in its spoken form. While a held section
// counts its overtime it shows the time past zero in a warm colour. It shrinks to half size in a narrow
// or short pane.
class ClockDisplay : public TabularLabel {
    Q_OBJECT
public:
    static constexpr qreal pointSize = 116;

    explicit ClockDisplay(QWidget* parent = nullptr);

    // Repaints and announces only when what is shown changes.
    void showFace(const ClockFace& face);
    // The whole seconds shown: left, or past zero while showing overtime.
    qint64 secondsShown() const { return m_seconds; }
    bool showsOvertime() const { return m_overtime; }

protected:
    QColor textColour() const override;

private:
    qint64 m_seconds = -1;
    bool m_overtime = false;
};
