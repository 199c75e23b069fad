#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where windows open: inside the free area of their screen (the screen less the desktop's panels), and a
// window that belongs to another centred over it.
namespace WindowPlacement {

// The title bar and borders a window manager adds around a window that has not been shown yet, whose
// frame it does not know: about what common desktops draw, a little more rather than less.
QMargins assumedFrame();
// `wanted`, made smaller where `area` cannot hold it with `frame` around it, and never below `minimum`.
QSize fitted(QSize wanted, QSize minimum, const QRect& area, const QMargins& frame);
// The top-left corner of a frame of `frameSize` centred over `over` and moved inside `area`; a frame
// larger than the area keeps its top-left corner in it.
QPoint centred(QSize frameSize, const QRect& over, const QRect& area);

// The free area of a screen of `geometry` whose desktop reports `available` as free. A desktop that
// reports nothing (Wayland never does, nor a window manager without panels) may still draw a panel, so
// room for one as tall as common desktops' is kept.
QRect freeArea(const QRect& geometry, const QRect& available);
// The free area of the screen that `widget`'s window is on.
QRect freeArea(const QWidget* widget);
// The frame around the top-level `window`: its own once it is shown; before, that of the shown window
// `like`, which the same window manager decorates; otherwise assumedFrame().
QMargins frameOf(const QWidget* window, const QWidget* like = nullptr);
// Makes the top-level `window` no larger than the free area of the screen `on` is on can show.
void fitToScreen(QWidget* window, const QWidget* on);
// Fits the top-level `window` to the screen `over` is on and moves it centred over `over`.
void centreOver(QWidget* window, const QWidget* over);

} // namespace WindowPlacement
