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
// The opaque colour `share` of the way from `from` to `to`.
QColor mixed(const QColor& from, const QColor& to, double share);
// Primary at 8 % and 5 %.
QColor quaternaryFill(const QPalette& palette);
QColor quinaryFill(const QPalette& palette);
// A warm red-orange for time past zero that reads at a contrast of at least 4.5:1 on `background`,
// light or dark.
QColor overtime(const QColor& background);
// The contrast ratio of two opaque colours, from 1 to 21.
double contrast(const QColor& a, const QColor& b);
// The contrast an edge or indicator of a control needs against what lies beside it: 3:1, 4.5:1 when the
// user asked for increased contrast.
double edgeContrast(bool increasedContrast);
// The edge of a control on the palette's window: primary mixed into the window colour until it reaches
// `ratio` against both the window and the control's inside (Base).
QColor edge(const QPalette& palette, double ratio);
// The translucent backing of overlays: the window colour at 85 %.
QColor material(const QPalette& palette);

} // namespace Colors
