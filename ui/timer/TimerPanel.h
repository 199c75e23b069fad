#pragma once

#include "ui/window/WindowCommands.h"

#include <QWidget>
#include <functional>
#include <optional>

class AccessibilitySettings;
class ClockDisplay;
class CountdownDots;
class Preferences;
class QAbstractButton;
class QLabel;
class QTimer;
class ScriptProgress;
class SegmentedChoice;
class Store;

// The right-hand pane that the user watches while recording: the current section and its countdown,
// what comes next, the progress through the script, the end-of-section choice and the playback buttons.
// It shows the Store; each playback button triggers one of the window's actions and is enabled exactly
// when it is. Its one state of its own is when a hold reached zero, for the overtime it counts.
// While counting, only what the passing time changes is repainted.
class TimerPanel : public QWidget {
    Q_OBJECT
public:
    // `preferences` holds the end-of-section choice and whether a hold counts its overtime; `contrast`
    // turns secondary text into primary; `now` is the clock the Store counts down on; `commands` are the
    // window's, which the buttons trigger.
    TimerPanel(Store& store, Preferences& preferences, const AccessibilitySettings& contrast,
               std::function<double()> now, const WindowCommands& commands, QWidget* parent = nullptr);

    // The end-of-section choice is open while nothing of the window is.
    void setChoiceEnabled(bool enabled);
    // A small line under the hint about the link to a recorder; hidden while `line` is empty.
    void setLinkStatus(const QString& line);
    QLabel* linkStatus() const { return m_linkStatus; }
    QAbstractButton* startPauseButton() const { return m_startPause; }

private:
    QLayout* buildHeader(const AccessibilitySettings& contrast);
    QLayout* buildControls(const AccessibilitySettings& contrast);
    QLayout* buildButtons();
    void follow(const WindowCommands& commands);
    void showState();
    void showTime();
    void showButtons();
    bool showsOvertime() const;
    void followOvertime();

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
    std::function<double()> m_now;
    std::optional<double> m_zeroAt; // while holding at zero: when the section got there
    QTimer* m_overtimeTick = nullptr;
};
