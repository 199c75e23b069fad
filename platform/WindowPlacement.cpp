/*
 * Sizes and positions top-level windows in two layers: plain geometry on rectangles and margins,
 * and functions that read the live widgets and screens and feed it. centreOver() resizes before it
 * moves, because the centred position depends on the final size.
 */
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// What the window's layout needs, before the layout has set it as the minimum size.
QSize minimumOf(const QWidget* window) {
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

} // namespace

QMargins WindowPlacement::assumedFrame() {
    return {8, 40, 8, 8};
}

QSize WindowPlacement::fitted(QSize wanted, QSize minimum, const QRect& area, const QMargins& frame) {
    // With the assumed frame, an area of 1000×700 leaves room for 984×652. The minimum is applied
    // last, so it wins over the room.
    const QSize room = area.marginsRemoved(frame).size();
    return wanted.boundedTo(room).expandedTo(minimum);
}

QPoint WindowPlacement::centred(QSize frameSize, const QRect& over, const QRect& area) {
    QRect frame({}, frameSize);
    frame.moveCenter(over.center());
    // right() is the last pixel inside, hence the + 1: in an area from 0 to 1919 a frame 400 wide
    // stops at x = 1520.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

QRect WindowPlacement::freeArea(const QRect& geometry, const QRect& available) {
    constexpr int assumedPanel = 48;
    // A 1920×1080 screen reported as wholly free counts as 1920×1032.
    return available == geometry ? geometry.adjusted(0, 0, 0, -assumedPanel) : available;
}

QRect WindowPlacement::freeArea(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? freeArea(screen->geometry(), screen->availableGeometry()) : QRect();
}

QMargins WindowPlacement::frameOf(const QWidget* window, const QWidget* like) {
    for (const QWidget* shown : {window, like}) {
        const QWindow* handle = shown && shown->isVisible() ? shown->window()->windowHandle() : nullptr;
        // Margins of zero on all sides count as unknown, so the next candidate is tried.
        if (handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
    }
    return assumedFrame();
}

void WindowPlacement::fitToScreen(QWidget* window, const QWidget* on) {
    const QRect area = freeArea(on);
    if (area.isEmpty())
        return;
    window->resize(fitted(window->size(), minimumOf(window), area, frameOf(window, on)));
}

void WindowPlacement::centreOver(QWidget* window, const QWidget* over) {
    fitToScreen(window, over);
    const QMargins frame = frameOf(window, over);
    // A top-level widget's position is that of its frame.
    window->move(centred(window->size().grownBy(frame), over->frameGeometry(), freeArea(over)));
}
