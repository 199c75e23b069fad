/*
 * Rasterises an SVG afresh for each request and recolours it in one routine, render(), which the
 * painting and pixmap methods call with a size in pixels. Callers that know a device pixel ratio
 * scale the size up first and mark the result with it afterwards. The icon state plays no part,
 * and among the modes only disabled changes the colour.
 */
#include "platform/TintedIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

using namespace Qt::Literals::StringLiterals;

TintedIconEngine::TintedIconEngine(QString svgPath, QColor tint, QColor disabledTint)
    : m_svgPath(std::move(svgPath)), m_tint(std::move(tint)), m_disabledTint(std::move(disabledTint)) {}

void TintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    // At ratio 2 a 16×16 rect is rendered as 32×32 pixels, so edges stay sharp; a painter without
    // a device counts as ratio 1.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage image = render(rect.size() * scale, mode);
    image.setDevicePixelRatio(scale);
    painter->drawImage(rect, image);
}

QPixmap TintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    return QPixmap::fromImage(render(size, mode));
}

QPixmap TintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) {
    QPixmap result = QPixmap::fromImage(render(size * scale, mode));
    result.setDevicePixelRatio(scale);
    return result;
}

QIconEngine* TintedIconEngine::clone() const {
    return new TintedIconEngine(m_svgPath, m_tint, m_disabledTint);
}

QString TintedIconEngine::key() const {
    return u"TintedIconEngine"_s;
}

QImage TintedIconEngine::render(const QSize& pixels, QIcon::Mode mode) const {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An image without pixels cannot be painted on, so it goes back before a painter is opened.
    if (pixels.isEmpty())
        return image;
    QPainter painter(&image);
    QSvgRenderer(m_svgPath).render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // Keep the drawing's shape and coverage, take the colour from the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), mode == QIcon::Disabled ? m_disabledTint : m_tint);
    return image;
}
