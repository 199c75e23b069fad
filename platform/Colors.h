#pragma once

#include <QColor>
#include <QPalette>

// The named colours, taken from a window's palette so that they follow its colour scheme.
namespace Colors {

QColor primary(const QPalette& palette);
// Primary at 80 %, or full primary when the user asked for increased contrast.
QColor secondary(const QPalette& palette, bool increasedContrast);
QColor accent(const QPalette& palette);
QColor withOpacity(QColor colour, double opacity);
// Primary at 8 % and 5 %.
QColor quaternaryFill(const QPalette& palette);
QColor quinaryFill(const QPalette& palette);
// The translucent backing of overlays: the window colour at 85 %.
QColor material(const QPalette& palette);

} // namespace Colors
