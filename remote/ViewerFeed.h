#pragma once

#include "remote/ViewerSnapshot.h"

#include <QObject>
#include <functional>
#include <optional>

class Preferences;
class Store;

// What the viewer page shows, read from the Store, and a signal whenever the page could not have
// foreseen the change: a new section, a pause, a new title. The passing of time alone is not a change,
// since the page counts down by itself from the snapshot's remaining time and clock reading.
class ViewerFeed : public QObject {
    Q_OBJECT
public:
    // `now` is the clock the Store counts down on; `preferences` says whether a hold counts overtime.
    ViewerFeed(const Store& store, const Preferences& preferences, std::function<double()> now,
               QObject* parent = nullptr);

    // The snapshot as of the Store's latest change.
    ViewerSnapshot current() const;
    // The Store as the page shows it, at clock reading `at`, with `overtime` seconds past zero when a hold
    // counts them.
    static ViewerSnapshot snapshotOf(const Store& store, double at, std::optional<double> overtime);

Q_SIGNALS:
    void changed();

private:
    void noteChange();
    void announceIfUnforeseen();

    const Store& m_store;
    const Preferences& m_preferences;
    std::function<double()> m_now;
    double m_changedAt = 0;         // when the Store last changed, and so when its remaining time was true
    std::optional<double> m_zeroAt; // while holding at zero: when the section got there
    std::optional<ViewerSnapshot> m_announced;
    bool m_looking = false;
};
