/*
 * Draws a rounded track with a filled part measured in whole device pixels. resizeEvent sets the
 * number of steps from the width, filled() turns the progress into steps, and paintEvent records
 * what it drew so that setProgress can skip repaints that would change nothing.
 */
#include "ui/stage/StageProgress.h"

#include "platform/Colors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double trackOpacity = 0.18;

} // namespace

StageProgress::StageProgress(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Script progress"));
}

QSize StageProgress::sizeHint() const {
    return QSize(100, m_thickness);
}

void StageProgress::setThickness(int pixels) {
    m_thickness = pixels;
    updateGeometry();
}

void StageProgress::setMirrored(bool mirrored) {
    m_mirrored = mirrored;
    update();
}

// Rounds down, so the bar is full only at progress 1: with 301 steps, 0.5 fills 150.
int StageProgress::filled() const {
    return int(std::floor(std::clamp(m_progress, 0.0, 1.0) * m_steps));
}

void StageProgress::setProgress(double progress) {
    m_progress = progress;
    if (filled() != m_drawn)
        update();
}

void StageProgress::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int steps = int(std::lround(width() * devicePixelRatioF()));
    if (steps != m_steps) {
        m_steps = steps;
        Q_EMIT stepsChanged();
    }
}

void StageProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor primary = Colors::primary(palette());
    const qreal radius = height() / 2.0;
    painter.setBrush(Colors::withOpacity(primary, trackOpacity));
    painter.drawRoundedRect(rect(), radius, radius);
    // Recorded here, not in setProgress, so the comparison there is with the last painted state.
    m_drawn = filled();
    if (m_drawn == 0)
        return;
    // Back to logical units: 150 steps at a ratio of 2 are 75 wide.
    const qreal length = m_drawn / devicePixelRatioF();
    // Mirrored, the bar fills from the right, as it reads through the glass.
    const QRectF part(m_mirrored ? width() - length : 0, 0, length, height());
    painter.setBrush(primary);
    painter.drawRoundedRect(part, radius, radius);
}
