/*
 * Puts a tinted background behind one content widget; the colour is taken from the palette at each
 * repaint, so no stored colour has to be refreshed when the scheme changes.
 */
#include "ui/TimerPane.h"

#include "platform/Colors.h"

#include <QPainter>
#include <QVBoxLayout>

TimerPane::TimerPane(QWidget* content, QWidget* parent) : QWidget(parent) {
    setMinimumWidth(minimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(content);
}

void TimerPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colors::withOpacity(Colors::primary(palette()), washOpacity));
}
