#pragma once

#include <QWidget>

class AccessibilitySettings;
class QProgressBar;
class TabularLabel;
struct ClockFace;

// Where playback stands in the whole script: the elapsed and total time in figures, and a bar drawn in
// whole device pixels.
class ScriptProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal figuresPointSize = 15;

    ScriptProgress(const AccessibilitySettings& contrast, QWidget* parent = nullptr);

    // Repaints the figures and the bar only when what they show changes.
    void showFace(const ClockFace& face);
    // The steps the bar draws while it is on screen: its width in device pixels; 0 while hidden.
    int steps() const;

    QString figures() const;
    QProgressBar* bar() const { return m_bar; }

Q_SIGNALS:
    // steps() changed.
    void stepsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress();

    TabularLabel* m_figures;
    QProgressBar* m_bar;
    double m_progress = 0;
    int m_steps = 0;
};
