/*
 * Covers its parent window with a tinted field and a centred badge holding an icon and the
 * invitation. One event filter serves two purposes: it watches the window to keep the overlay at
 * its size, and the badge to paint the badge's background. The overlay starts hidden.
 */
#include "ui/window/DropOverlay.h"

#include "platform/Colors.h"
#include "platform/SymbolIcon.h"
#include "platform/Typography.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int edgeInset = 8;
constexpr qreal fieldRadius = 16;
constexpr double fieldOpacity = 0.15;
constexpr int badgePadding = 24;
constexpr qreal badgeRadius = 12;

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& colour) {
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.fillPath(shape, colour);
}

} // namespace

DropOverlay::DropOverlay(QWidget* window) : QWidget(window), m_label(new QLabel), m_badge(new QWidget(this)) {
    // Mouse events pass through the overlay and its children to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAcceptDrops(false);
    auto* icon = new QLabel;
    // The icon is as tall as a line of the label's text style, measured once here.
    SymbolIcon::apply(icon, u"doc.badge.plus"_s, QFontMetrics(Typography::font(TextStyle::Title2)).height());
    m_label->setText(tr("Drop Markdown to preview script"));
    Typography::apply(m_label, TextStyle::Title2);
    auto* row = new QHBoxLayout(m_badge);
    row->setContentsMargins(badgePadding, badgePadding, badgePadding, badgePadding);
    row->addWidget(icon);
    row->addWidget(m_label);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(edgeInset, edgeInset, edgeInset, edgeInset);
    // Centre alignment keeps the badge at its preferred size; without it the layout would stretch
    // the badge over the whole field.
    layout->addWidget(m_badge, 0, Qt::AlignCenter);
    // The badge is a plain QWidget, so its painting is done from this filter instead of a
    // subclass.
    m_badge->installEventFilter(this);
    window->installEventFilter(this);
    setGeometry(window->rect());
    // A child not hidden explicitly would appear together with the window.
    hide();
}

bool DropOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == m_badge && event->type() == QEvent::Paint) {
        QPainter painter(m_badge);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRounded(painter, m_badge->rect(), badgeRadius, Colors::material(palette()));
    }
    // The event is not consumed, so the window and the badge still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

void DropOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The field is inset by the same margin as the layout: in an 800 by 600 window it measures 784
    // by 584, starting at (8, 8).
    fillRounded(painter, QRectF(rect()).adjusted(edgeInset, edgeInset, -edgeInset, -edgeInset), fieldRadius,
                Colors::withOpacity(Colors::accent(palette()), fieldOpacity));
}
