#pragma once

#include <QTimer>
#include <QWidget>

class ClockDisplay;
class ClockPresenter;
class CountdownDots;
class Preferences;
class QBoxLayout;
class StageLine;
class StageProgress;
class StageText;
class TabularLabel;

// The stage view's window, shown full screen: on a dark background the state while the clock is not
// counting, the title line and the section counter; the current section's text in a large face (moving
// past the reading guide when it is on); the clock as large as the width allows, with the dots; what
// comes next and the script's progress. It shows its presenter's face and wakes only with it, at the
// steps it draws. Escape closes it; the main window's commands reach it through their keys.
class StageWindow : public QWidget {
    Q_OBJECT
public:
    StageWindow(ClockPresenter& presenter, Preferences& preferences, QWidget* parent = nullptr);

    StageLine* stateBadge() const { return m_state; }
    StageLine* title() const { return m_title; }
    StageLine* counter() const { return m_counter; }
    StageText* text() const { return m_text; }
    ClockDisplay* clock() const { return m_clock; }
    CountdownDots* dots() const { return m_dots; }
    StageLine* nextUp() const { return m_nextUp; }
    TabularLabel* figures() const { return m_figures; }
    StageProgress* progress() const { return m_progress; }
    bool mirrored() const { return m_mirrored; }

Q_SIGNALS:
    // The user closed the window: Escape, or the desktop's close.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void follow();
    void showFace();
    void showState();
    void showPreferences();
    void fitToSize();
    void balanceHeader();

    ClockPresenter& m_presenter;
    Preferences& m_preferences;
    QBoxLayout* m_header = nullptr;
    QBoxLayout* m_footer = nullptr;
    StageLine* m_state = nullptr;
    StageLine* m_title = nullptr;
    StageLine* m_counter = nullptr;
    StageText* m_text = nullptr;
    ClockDisplay* m_clock = nullptr;
    CountdownDots* m_dots = nullptr;
    StageLine* m_nextUp = nullptr;
    TabularLabel* m_figures = nullptr;
    StageProgress* m_progress = nullptr;
    bool m_mirrored = false;
    bool m_followingPointer = false;
    QTimer m_pointerRest; // the pointer hides once it has rested on the view a moment
};
