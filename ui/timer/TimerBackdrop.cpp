#include "ui/timer/TimerBackdrop.h"

#include "platform/Colors.h"

#include <QPainter>
#include <QVBoxLayout>

TimerBackdrop::TimerBackdrop(QWidget* content, QWidget* parent) : QWidget(parent) {
    setMinimumWidth(minimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(content);
}

void TimerBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colors::withOpacity(Colors::primary(palette()), washOpacity));
}
