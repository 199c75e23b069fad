#pragma once

#include "ui/window/PaneState.h"

#include <QWidget>
#include <functional>

class AccessibilitySettings;
class ClockDisplay;
class ClockPresenter;
class CountdownDots;
class Preferences;
class QAbstractButton;
class QLabel;
class QShortcut;
class ScriptProgress;
class SegmentedChoice;
class Store;

// The right-hand pane that the user watches while recording: the current section and its countdown,
// what comes next, the progress through the script, the end-of-section choice and the playback buttons.
// It keeps no state of its own: it shows the face of the Store that its presenter reads, and every button
// calls one Store operation. While counting, only what the passing time changes is repainted, and the
// panel wakes only when something it shows changes.
class TimerPanel : public QWidget {
    Q_OBJECT
public:
    // `preferences` holds the end-of-section choice and whether a hold counts its overtime; `contrast`
    // turns secondary text into primary.
    TimerPanel(Store& store, Preferences& preferences, const AccessibilitySettings& contrast,
               QWidget* parent = nullptr);

    // What the window allows: the buttons need a script to act on, and nothing works while a sheet,
    // dialog or file panel is open.
    void setPaneState(const PaneState& flags);
    // What the start/pause button and Space do; the Store's toggle unless the window routes it.
    void setStartPause(std::function<void()> action);
    // A small line under the hint about the link to a recorder; hidden while `line` is empty.
    void setLinkStatus(const QString& line);
    QLabel* linkStatus() const { return m_linkStatus; }
    // What the panel shows, read from the Store; a view beside it can share it, and its wakes.
    ClockPresenter& presenter() const { return *m_presenter; }

Q_SIGNALS:
    // "Show take", offered once a script has run to its end: the moment to look back, never mid-take.
    void takeRequested();

private:
    QLayout* buildHeader(const AccessibilitySettings& contrast);
    QLayout* buildControls(const AccessibilitySettings& contrast);
    QLayout* buildButtons();
    void follow();
    void showFace();
    void showButtons();

    Store& m_store;
    Preferences& m_preferences;
    PaneState m_paneState;
    QLabel* m_state = nullptr;
    QLabel* m_title = nullptr;
    ClockDisplay* m_clock = nullptr;
    CountdownDots* m_dots = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_nextUp = nullptr;
    ScriptProgress* m_progress = nullptr;
    SegmentedChoice* m_choice = nullptr;
    QAbstractButton* m_previous = nullptr;
    QAbstractButton* m_startPause = nullptr;
    QAbstractButton* m_next = nullptr;
    QAbstractButton* m_restart = nullptr;
    QAbstractButton* m_showTake = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_linkStatus = nullptr;
    std::function<void()> m_startPauseAction;
    QShortcut* m_space = nullptr;
    ClockPresenter* m_presenter;
};
