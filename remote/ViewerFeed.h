#pragma once

#include "remote/ViewerSnapshot.h"

#include <QObject>
#include <optional>

class ClockPresenter;
struct ClockFace;
class Store;

// What the viewer page shows, read from the clock's face that the window's views show, and a signal
// whenever the page could not have foreseen the change: a new section, a pause, a new title. The passing
// of time alone is not a change, since the page counts down by itself from the snapshot's remaining time
// and clock reading.
class ViewerFeed : public QObject {
    Q_OBJECT
public:
    // `presenter` is the one the window's clock shows; `store` says what the face does not (whether a
    // section moves on at zero, its countdown window).
    ViewerFeed(const ClockPresenter& presenter, const Store& store, QObject* parent = nullptr);

    // The snapshot as of the face's latest change.
    ViewerSnapshot current() const;
    // The page's snapshot of `face`, read from `store`.
    static ViewerSnapshot snapshotOf(const ClockFace& face, const Store& store);

Q_SIGNALS:
    void changed();

private:
    void noteChange();
    void announceIfUnforeseen();

    const ClockPresenter& m_presenter;
    const Store& m_store;
    std::optional<ViewerSnapshot> m_announced;
    bool m_looking = false;
};
