#include "ui/widgets/RoundedRect.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// The shape as a path would draw it over `area`.
void paintPath(QPainter& painter, const QRectF& area, const RoundedRect::Style& style) {
    const qreal inset = style.outlineWidth / 2;
    QPainterPath path;
    path.addRoundedRect(area.adjusted(inset, inset, -inset, -inset), style.radius, style.radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, style.fill);
    if (style.outline.alpha() > 0)
        painter.strokePath(path, QPen(style.outline, style.outlineWidth));
    painter.restore();
}

// How far the corners reach into the area, in whole pixels.
int cornerSize(const RoundedRect::Style& style) {
    return int(std::ceil(style.radius + style.outlineWidth));
}

struct Prepared {
    RoundedRect::Style style;
    qreal pixelRatio;
    QPixmap corners; // the shape over a square of 2 * cornerSize + 1 pixels
};

const QPixmap& cornersFor(const RoundedRect::Style& style, qreal pixelRatio) {
    // A row or two of styles in use at a time (plain, current, the other scheme's).
    static QList<Prepared> prepared;
    for (const Prepared& entry : std::as_const(prepared))
        if (entry.style == style && entry.pixelRatio == pixelRatio)
            return entry.corners;
    if (prepared.size() >= 8)
        prepared.removeFirst();
    const int side = 2 * cornerSize(style) + 1;
    QPixmap corners(QSize(side, side) * pixelRatio);
    corners.setDevicePixelRatio(pixelRatio);
    corners.fill(Qt::transparent);
    QPainter painter(&corners);
    paintPath(painter, QRectF(0, 0, side, side), style);
    painter.end();
    prepared.append({style, pixelRatio, corners});
    return prepared.constLast().corners;
}

} // namespace

namespace RoundedRect {

void paint(QPainter& painter, const QRect& area, const Style& style) {
    const qreal pixelRatio = painter.device()->devicePixelRatio();
    const int k = cornerSize(style);
    // Copied pieces meet on whole device pixels only at a whole ratio, moved by whole pixels and scaled by
    // nothing but that ratio.
    const QTransform transform = painter.combinedTransform();
    const bool wholePixels =
        pixelRatio == std::round(pixelRatio) && transform.type() <= QTransform::TxScale &&
        transform.m11() == transform.m22() && (transform.m11() == 1 || transform.m11() == pixelRatio) &&
        transform.dx() == std::round(transform.dx()) && transform.dy() == std::round(transform.dy());
    if (!wholePixels || area.width() < 2 * k + 1 || area.height() < 2 * k + 1) {
        paintPath(painter, area, style);
        return;
    }
    const QPixmap& corners = cornersFor(style, pixelRatio);
    const auto piece = [&](int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                           int sourceHeight) {
        painter.drawPixmap(QRectF(area.x() + x, area.y() + y, width, height), corners,
                           QRectF(sourceX * pixelRatio, sourceY * pixelRatio, sourceWidth * pixelRatio,
                                  sourceHeight * pixelRatio));
    };
    const int w = area.width();
    const int h = area.height();
    const int middleWidth = w - 2 * k;
    const int middleHeight = h - 2 * k;
    const int far = k + 1; // where the far corners start in the prepared square
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    piece(0, 0, k, k, 0, 0, k, k);
    piece(w - k, 0, k, k, far, 0, k, k);
    piece(0, h - k, k, k, 0, far, k, k);
    piece(w - k, h - k, k, k, far, far, k, k);
    // The edges are the prepared square's middle row and column, stretched along their length.
    piece(k, 0, middleWidth, k, k, 0, 1, k);
    piece(k, h - k, middleWidth, k, k, far, 1, k);
    piece(0, k, k, middleHeight, 0, k, k, 1);
    piece(w - k, k, k, middleHeight, far, k, k, 1);
    painter.fillRect(QRect(area.x() + k, area.y() + k, middleWidth, middleHeight), style.fill);
    painter.restore();
}

} // namespace RoundedRect
