#pragma once

#include <QColor>
#include <QIconEngine>
#include <QString>

// Draws a monochrome SVG in one colour at any size, in another when disabled, so that the bundled icons
// read on light and dark palettes alike.
class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QString svgPath, QColor tint, QColor disabledTint);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QImage render(const QSize& pixels, QIcon::Mode mode) const;

    QString m_svgPath;
    QColor m_tint;
    QColor m_disabledTint;
};
