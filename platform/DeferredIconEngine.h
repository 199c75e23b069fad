#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>

// An icon made only when it is first drawn or measured: for icons that a widget asks for as it is built
// but rarely shows, whose making reads image files.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    const QIcon& made();

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};
