#pragma once

#include <QWidget>

// The script's progress on the stage view: a thin bar filled in whole device pixels, repainted only
// when its filled part grows or shrinks by one.
class StageProgress : public QWidget {
    Q_OBJECT
public:
    explicit StageProgress(QWidget* parent = nullptr);

    // The fraction played, 0 to 1.
    void setProgress(double progress);
    double progress() const { return m_progress; }
    // The steps the bar draws: its width in device pixels.
    int steps() const { return m_steps; }
    void setThickness(int pixels);
    void setMirrored(bool mirrored);

    QSize sizeHint() const override;

Q_SIGNALS:
    void stepsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int filled() const;

    double m_progress = 0;
    int m_steps = 0;
    int m_drawn = -1;
    int m_thickness = 6;
    bool m_mirrored = false;
};
