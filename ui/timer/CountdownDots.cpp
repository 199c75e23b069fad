/*
 * Draws a row of dots whose pattern and visibility come from setState(), sized by a diameter that
 * layout and painting both work from.
 */
#include "ui/timer/CountdownDots.h"

#include "platform/Colors.h"

#include <QPainter>

CountdownDots::CountdownDots(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Section ending soon"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hidden, it still takes its place, so nothing around it moves when the countdown starts.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setVisible(false);
}

QSize CountdownDots::sizeHint() const {
    // With a count of 3 and the default sizes: 3 * 20 + 2 * 20 = 100 wide, 24 high.
    return QSize(count * m_diameter + (count - 1) * m_spacing, m_rowHeight);
}

void CountdownDots::setDiameter(int diameter) {
    m_diameter = diameter;
    m_spacing = diameter;
    // Integer division: 20 gives 24, 8 gives 9, and a diameter below 5 adds nothing.
    m_rowHeight = diameter + diameter / 5;
    updateGeometry();
    update();
}

void CountdownDots::setMirrored(bool mirrored) {
    m_mirrored = mirrored;
    update();
}

void CountdownDots::setState(bool counting, const std::array<bool, count>& lit) {
    // A pattern that comes while not counting is ignored, so m_lit keeps the last one counted.
    if (counting && lit != m_lit) {
        m_lit = lit;
        update();
    }
    // isHidden() is the widget's own flag; isVisible() would also be false under a hidden parent.
    if (counting == isHidden())
        setVisible(counting);
}

void CountdownDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor primary = Colors::primary(palette());
    const qreal top = (height() - m_diameter) / 2.0;
    const qreal left = (width() - sizeHint().width()) / 2.0;
    for (int i = 0; i < count; ++i) {
        // Mirrored, the leading dot is on the right, as it reads through the glass.
        const int place = m_mirrored ? count - 1 - i : i;
        painter.setBrush(m_lit[i] ? primary : Colors::withOpacity(primary, unlitOpacity));
        painter.drawEllipse(QRectF(left + place * (m_diameter + m_spacing), top, m_diameter, m_diameter));
    }
}
