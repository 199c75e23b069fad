#pragma once

#include "library/ClockFace.h"

#include <QList>
#include <QObject>
#include <optional>

class Store;
class WakeTimer;

// Keeps the face of the Store that the clock views show, and wakes only when something they show
// changes: the clock's next second (aimed at the boundary itself), a dot, a second of overtime, the
// section's end, and the next step of a progress bar or reading position at the resolution its view
// draws. At each wake it brings the Store up to date first. Nothing wakes while nothing moves. One
// presenter can serve several views, so that they share its wakes.
class ClockPresenter : public QObject {
    Q_OBJECT

public:
    explicit ClockPresenter(Store& store, QObject* parent = nullptr);

    const ClockFace& face() const { return m_face; }
    // Whether a hold counts its overtime past zero (off: it shows 0:00).
    void setCountOvertime(bool count);
    // How finely `view` draws progress and reading position; an empty resolution, or the view's end,
    // takes it out of the wakes.
    void setResolution(const QObject* view, ClockFace::Resolution resolution);
    // When the presenter wakes next, on the Store's clock; absent while nothing it shows moves.
    std::optional<double> nextWake() const;

Q_SIGNALS:
    // The face changed; read it with face().
    void faceChanged();

private:
    struct View {
        const QObject* view;
        ClockFace::Resolution resolution;
    };

    void read();
    void wake();
    void aim();

    Store& m_store;
    bool m_countOvertime = false;
    std::optional<double> m_heldSince; // while holding at zero: when the hold was first seen
    QList<View> m_views;
    ClockFace m_face;
    WakeTimer* m_timer;
    int m_reads = 0;
};
