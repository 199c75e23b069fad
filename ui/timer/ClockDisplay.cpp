/*
 * Puts a ClockFace's time into the label's text and accessible name, and picks the text colour by
 * whether overtime shows.
 */
#include "ui/timer/ClockDisplay.h"

#include "library/ClockFace.h"
#include "platform/Colors.h"
#include "platform/Typography.h"

ClockDisplay::ClockDisplay(QWidget* parent) : TabularLabel(0.5, parent) {
    setFont(Typography::rounded(pointSize, QFont::Light));
    setAlignment(Qt::AlignCenter);
    // In a short window the clock gives up height before anything is pushed out of view.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void ClockDisplay::showFace(const ClockFace& face) {
    const bool overtime = face.overtime.has_value();
    const qint64 seconds = overtime ? *face.overtime : face.secondsLeft;
    // Both values are compared, since 5 seconds left and 5 past zero share a number. The initial
    // -1 lets a first face of 0 seconds through.
    if (seconds == m_seconds && overtime == m_overtime)
        return;
    m_seconds = seconds;
    m_overtime = overtime;
    setText(face.clock);
    setAccessibleName(face.spokenClock);
}

QColor ClockDisplay::textColour() const {
    return m_overtime ? Colors::overtime(palette().color(QPalette::Window)) : TabularLabel::textColour();
}
