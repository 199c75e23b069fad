#pragma once

#include <QWidget>

class AccessibilitySettings;
class QProgressBar;
class TabularLabel;

// Where playback stands in the whole script: the elapsed and total time in figures, and a bar.
class ScriptProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal figuresPointSize = 15;

    ScriptProgress(const AccessibilitySettings& contrast, QWidget* parent = nullptr);

    // Repaints the figures only when the whole seconds change and the bar only when its drawn length
    // does; a negative or undefined `elapsed` counts as 0.
    void setProgress(double elapsed, qint64 total);

    QString figures() const;
    QProgressBar* bar() const { return m_bar; }

private:
    int drawnLength(int value) const;

    TabularLabel* m_figures;
    QProgressBar* m_bar;
};
