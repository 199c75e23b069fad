#pragma once

#include <QFont>

class QWidget;

// The named text styles, as sizes relative to the application font.
enum class TextStyle { Caption, Callout, Body, Headline, Title2 };

namespace Typography {

// `style` derived from `base` (the application font unless given).
QFont font(TextStyle style);
QFont font(TextStyle style, const QFont& base);
// The system's fixed-pitch font at the size of `style`.
QFont monospaced(TextStyle style);
// A font of fixed size in points, for the few texts whose size does not follow the application font.
QFont fixed(qreal points, QFont::Weight weight = QFont::Normal);
// A font of fixed size in points in a rounded face where the desktop has one, for large figures.
QFont rounded(qreal points, QFont::Weight weight = QFont::Normal);
// Gives `widget` the style now and again whenever the application font changes.
void apply(QWidget* widget, TextStyle style);
// The same, at `weight` instead of the style's own.
void apply(QWidget* widget, TextStyle style, QFont::Weight weight);

} // namespace Typography
