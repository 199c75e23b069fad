#include "ui/timer/TimerBackdrop.h"

#include "platform/Colors.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// `top` drawn over the opaque `bottom`, as one opaque colour.
QColor over(const QColor& top, const QColor& bottom) {
    const double alpha = qAlpha(top.rgba()) / 255.0;
    const auto mix = [&](double a, double b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())));
}

} // namespace

TimerBackdrop::TimerBackdrop(QWidget* content, QWidget* parent) : QWidget(parent) {
    // The wash is painted already blended with the window's colour, as one opaque fill of what changed:
    // Qt hands a translucent fill taller than about a hundred rows to its thread pool, which woke eight
    // threads for every repaint of the clock.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumWidth(minimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(content);
}

void TimerBackdrop::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor wash = Colors::withOpacity(Colors::primary(palette()), washOpacity);
    painter.fillRect(event->rect(), over(wash, palette().color(QPalette::Window)));
}
