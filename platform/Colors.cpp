#include "platform/Colors.h"

namespace Colors {

QColor primary(const QPalette& palette) {
    return palette.color(QPalette::WindowText);
}

QColor secondary(const QPalette& palette, bool increasedContrast) {
    return increasedContrast ? primary(palette) : withOpacity(primary(palette), 0.8);
}

QColor accent(const QPalette& palette) {
    return palette.color(QPalette::Highlight);
}

QColor withOpacity(QColor colour, double opacity) {
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

QColor quaternaryFill(const QPalette& palette) {
    return withOpacity(primary(palette), 0.08);
}

QColor quinaryFill(const QPalette& palette) {
    return withOpacity(primary(palette), 0.05);
}

QColor material(const QPalette& palette) {
    return withOpacity(palette.color(QPalette::Window), 0.85);
}

} // namespace Colors
