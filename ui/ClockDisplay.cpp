#include "ui/ClockDisplay.h"

#include "platform/Typography.h"
#include "ui/ClockText.h"

#include <cmath>

ClockDisplay::ClockDisplay(QWidget* parent) : TabularLabel(0.5, parent) {
    setFont(Typography::rounded(pointSize, QFont::Light));
    setAlignment(Qt::AlignCenter);
    // The field starts at -1, so this call passes the equality check and fills in the text.
    setRemaining(0);
}

void ClockDisplay::setRemaining(double seconds) {
    // A section with 9.01 s left still shows 0:10: it reaches 0:00 exactly when it ends.
    const qint64 whole = seconds > 0 ? qint64(std::ceil(seconds)) : 0;
    if (whole == m_seconds)
        return;
    m_seconds = whole;
    setText(clockText(whole));
    setAccessibleName(tr("%1 seconds remaining").arg(whole));
}
