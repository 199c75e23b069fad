#pragma once

#include "platform/ColorScheme.h"

#include <QColor>
#include <QPalette>

// Complete light and dark palettes for the Fusion style; every role of every group is set, so that a
// window given one does not mix in the desktop's colours.
namespace Palettes {

// The palette of `scheme`, keeping `accent` (the desktop's highlight) as its highlight colour.
QPalette forScheme(ColorScheme scheme, const QColor& accent);
// The scheme `palette` is in: dark when its text is lighter than its window.
ColorScheme schemeOf(const QPalette& palette);

} // namespace Palettes
