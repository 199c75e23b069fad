/*
 * Builds the heading's font at construction and again on each application font change, then passes
 * the event on so that QLabel still handles it.
 */
#include "ui/widgets/SheetHeading.h"

#include "platform/Typography.h"

#include <QEvent>

SheetHeading::SheetHeading(const QString& text, QWidget* parent) : QLabel(text, parent) {
    applyFont();
}

bool SheetHeading::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationFontChange)
        applyFont();
    return QLabel::event(event);
}

void SheetHeading::applyFont() {
    QFont font = Typography::font(TextStyle::Title2);
    font.setBold(true);
    setFont(font);
}
