/*
 * Wraps a function that makes an icon and forwards each drawing or measuring call to that icon
 * through made(), which runs the function on first use and keeps the result.
 */
#include "platform/DeferredIconEngine.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

const QIcon& DeferredIconEngine::made() {
    // The flag is set before the call and apart from the icon, so a maker that returns a null icon
    // is not run again.
    if (!std::exchange(m_made, true))
        m_icon = m_make();
    return m_icon;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return made().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    return made().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return made().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return made().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName() {
    return made().name();
}

// Makes the icon too, since only the result tells whether it is empty.
bool DeferredIconEngine::isNull() {
    return made().isNull();
}

QIconEngine* DeferredIconEngine::clone() const {
    auto* copy = new DeferredIconEngine(m_make);
    // A clone taken after the making shares the finished icon; one taken before makes its own when
    // first used.
    copy->m_icon = m_icon;
    copy->m_made = m_made;
    return copy;
}

QString DeferredIconEngine::key() const {
    return u"DeferredIconEngine"_s;
}
