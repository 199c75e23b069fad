#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Paints a rounded rectangle's fill and outline the way an antialiased QPainterPath does, from a small
// image of its corners prepared once: corners and edges are copied, the inside filled without
// antialiasing. On the library pane, each row's antialiased background fill cost about a fifth of a
// text-size change (a path fill is rasterised, and spread over pooled threads, on every paint).
namespace RoundedRect {

struct Style {
    qreal radius;
    QColor fill;
    QColor outline; // not drawn when fully transparent
    qreal outlineWidth = 1;
    bool operator==(const Style&) const = default;
};

// Fills `area` (whole pixels of the painter's device) with the rounded rectangle inset by half the outline
// width, and strokes the outline along that inset shape.
void paint(QPainter& painter, const QRect& area, const Style& style);

} // namespace RoundedRect
