#include "ui/timer/ClockDisplay.h"

#include "core/ClockText.h"
#include "platform/Colors.h"
#include "platform/Typography.h"

using namespace Qt::Literals::StringLiterals;

ClockDisplay::ClockDisplay(QWidget* parent) : TabularLabel(0.5, parent) {
    setFont(Typography::rounded(pointSize, QFont::Light));
    setAlignment(Qt::AlignCenter);
    // In a short window the clock gives up height before anything is pushed out of view.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setRemaining(0);
}

void ClockDisplay::setRemaining(double seconds) {
    const qint64 whole = wholeSecondsLeft(seconds);
    if (whole == m_seconds && !m_overtime)
        return;
    m_seconds = whole;
    m_overtime = false;
    setText(clockText(whole));
    setAccessibleName(tr("%1 seconds remaining").arg(whole));
}

void ClockDisplay::setOvertime(qint64 seconds) {
    if (seconds == m_seconds && m_overtime)
        return;
    m_seconds = seconds;
    m_overtime = true;
    setText(u"+"_s + clockText(seconds));
    setAccessibleName(tr("%1 seconds over").arg(seconds));
}

QColor ClockDisplay::textColour() const {
    return m_overtime ? Colors::overtime(palette().color(QPalette::Window)) : TabularLabel::textColour();
}
