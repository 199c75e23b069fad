/*
 * Derives colours from palette roles, either by scaling opacity or by searching for a required
 * contrast. The searches in edge() and overtime() try candidates in order and take the first that
 * contrast() accepts, which in turn compares the luminance of two colours. Nothing is stored, so a
 * changed palette takes effect at the next call.
 */
#include "platform/Colors.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance, from 0 for black to 1 for white: each channel is first freed of its sRGB
// curve, then weighted by how bright the eye finds it. Alpha is ignored.
double luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A little above 4.5, so that a faint wash over the background cannot pull the text below it.
constexpr double overtimeContrast = 5.0;
constexpr int overtimeHue = 16;
constexpr int overtimeSaturation = 230;
constexpr double edgeStandard = 3.0;
constexpr double edgeIncreased = 4.5;
constexpr int edgeSteps = 100;

} // namespace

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

QColor mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QColor withOpacity(QColor colour, double opacity) {
    // Scales the alpha already there: 0.5 at an opacity of 0.8 becomes 0.4.
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

QColor quaternaryFill(const QPalette& palette) {
    return withOpacity(primary(palette), 0.08);
}

QColor quinaryFill(const QPalette& palette) {
    return withOpacity(primary(palette), 0.05);
}

double contrast(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    // The 0.05 keeps the ratio finite on black: white on black is 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double edgeContrast(bool increasedContrast) {
    return increasedContrast ? edgeIncreased : edgeStandard;
}

QColor edge(const QPalette& palette, double ratio) {
    const QColor window = palette.color(QPalette::Window);
    const QColor inside = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::WindowText);
    // The faintest mix that reads: an edge heavier than needed crowds the text it frames.
    for (int step = 1; step < edgeSteps; ++step) {
        const QColor colour = mixed(window, text, double(step) / edgeSteps);
        if (contrast(colour, window) >= ratio && contrast(colour, inside) >= ratio)
            return colour;
    }
    // No mix up to 99 % reached the ratio, so the full text colour is the strongest edge left.
    return text;
}

QColor overtime(const QColor& background) {
    // From a mid tone, darker on a light background and lighter on a dark one until it reads.
    const bool lightBackground = luminance(background) > 0.18;
    const int step = lightBackground ? -4 : 4;
    QColor colour = QColor::fromHsl(overtimeHue, overtimeSaturation, 128);
    for (int lightness = 128; lightness >= 0 && lightness <= 255; lightness += step) {
        colour = QColor::fromHsl(overtimeHue, overtimeSaturation, lightness);
        if (contrast(colour, background) >= overtimeContrast)
            break;
    }
    // If no step reached the contrast, this is the last one tried: lightness 0 or 252.
    return colour;
}

QColor material(const QPalette& palette) {
    return withOpacity(palette.color(QPalette::Window), 0.85);
}

} // namespace Colors
