/*
 * Checks that RoundedRect::paint gives the same picture as filling and stroking an antialiased
 * QPainterPath. One helper draws both on equal grey canvases, and the two images are then compared
 * pixel by pixel. The comparison runs over every combination of the listed pixel ratios, styles,
 * areas and moves, and a failure names the combination.
 */
#include "ui/widgets/RoundedRect.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// `size` is in logical units: at ratio 2 a 46x45 canvas has 92x90 device pixels. The opaque
// background makes translucent fills show up in the colour channels.
QImage painted(QSize size, qreal pixelRatio, const std::function<void(QPainter&)>& draw) {
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    draw(painter);
    return image;
}

// The shape as an antialiased path draws it.
void byPath(QPainter& painter, const QRect& area, const RoundedRect::Style& style) {
    // A pen is centred on its path, so moving the path in by half the outline width puts the
    // stroke's outer edge on the edge of `area`. The fill is inset too, even under a transparent
    // outline.
    const qreal inset = style.outlineWidth / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(area).adjusted(inset, inset, -inset, -inset), style.radius, style.radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, style.fill);
    if (style.outline.alpha() > 0)
        painter.strokePath(path, QPen(style.outline, style.outlineWidth));
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

TEST(RoundedRect, LooksLikeTheAntialiasedPath) {
    const RoundedRect::Style styles[] = {
        {14, QColor(0, 0, 0, 9), Qt::transparent, 1},
        {14, QColor(48, 140, 198, 31), QColor(0, 0, 0, 179), 1},
        {14, QColor(48, 140, 198, 31), QColor(0, 0, 0, 179), 2},
        {10, QColor(255, 255, 255, 13), Qt::transparent, 1},
    };
    const QRect areas[] = {{0, 0, 450, 190}, {3, 2, 33, 33}, {0, 0, 300, 40}, {1, 1, 20, 20}};
    for (const qreal pixelRatio : {1.0, 2.0})
        for (const auto& style : styles)
            for (const QRect& area : areas)
                for (const QPointF moved : {QPointF(0, 0), QPointF(7, 5), QPointF(0.5, 0.25)}) {
                    // The 10 spare units hold the largest move: the 33x33 area at 3,2 gets a 46x45
                    // canvas, and moved by 7,5 it ends at 43,40.
                    const QSize size = area.size() + QSize(area.x() + 10, area.y() + 10);
                    const auto draw = [&](auto paint) {
                        return painted(size, pixelRatio, [&](QPainter& painter) {
                            painter.translate(moved);
                            paint(painter);
                        });
                    };
                    const QImage expected = draw([&](QPainter& p) { byPath(p, area, style); });
                    const QImage actual = draw([&](QPainter& p) { RoundedRect::paint(p, area, style); });
                    EXPECT_LE(largestDifference(expected, actual), 2)
                        << "ratio " << pixelRatio << ", radius " << style.radius << ", outline "
                        << style.outlineWidth << ", area " << area.width() << "x" << area.height()
                        << ", moved " << moved.x() << "," << moved.y();
                }
}
