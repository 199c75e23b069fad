#pragma once

#include "ui/window/WindowCommands.h"

#include <QWidget>

class AccessibilitySettings;
class ClockDisplay;
class ClockPresenter;
class CountdownDots;
class Preferences;
class QAbstractButton;
class QLabel;
class ScriptProgress;
class SegmentedChoice;
class Store;

// The right-hand pane that the user watches while recording: the current section and its countdown,
// what comes next, the progress through the script, the end-of-section choice and the playback buttons.
// It shows the face of the Store that its presenter reads; each playback button triggers one of the
// window's actions and is enabled exactly when it is. While counting, only what the passing time changes
// is repainted, and the panel wakes only when something it shows changes.
class TimerPanel : public QWidget {
    Q_OBJECT
public:
    // `preferences` holds the end-of-section choice and whether a hold counts its overtime; `contrast`
    // turns secondary text into primary; `commands` are the window's, which the buttons trigger.
    TimerPanel(Store& store, Preferences& preferences, const AccessibilitySettings& contrast,
               const WindowCommands& commands, QWidget* parent = nullptr);

    // The end-of-section choice is open while nothing of the window is.
    void setChoiceEnabled(bool enabled);
    // A small line under the hint about the link to a recorder; hidden while `line` is empty.
    void setLinkStatus(const QString& line);
    QLabel* linkStatus() const { return m_linkStatus; }
    // What the panel shows, read from the Store; a view beside it can share it, and its wakes.
    ClockPresenter& presenter() const { return *m_presenter; }
    QAbstractButton* startPauseButton() const { return m_startPause; }

private:
    QLayout* buildHeader(const AccessibilitySettings& contrast);
    QLayout* buildControls(const AccessibilitySettings& contrast);
    QLayout* buildButtons();
    void follow(const WindowCommands& commands);
    void showFace();
    void showButtons();

    Store& m_store;
    Preferences& m_preferences;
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
    QAction* m_lastTake = nullptr;
    ClockPresenter* m_presenter;
};
