#pragma once

#include "library/ClockFace.h"

#include <QWidget>
#include <array>

// Three dots that light in a section's last seconds, the trailing one going out first. While there is
// no countdown the row keeps its place but is neither drawn nor exposed to assistive technologies.
class CountdownDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int count = ClockFace::dotCount;
    static constexpr int diameter = 20;
    static constexpr int spacing = 20;
    static constexpr int rowHeight = 24;
    static constexpr double unlitOpacity = 0.15;

    explicit CountdownDots(QWidget* parent = nullptr);

    // Repaints only when something shown changes; `lit` holds which dots are lit, leading dot first.
    void setState(bool counting, const std::array<bool, count>& lit);
    const std::array<bool, count>& lit() const { return m_lit; }

    QSize sizeHint() const override;
    // Dots of `diameter` pixels, as far apart, in a row a fifth higher; the panel's are 20.
    void setDiameter(int diameter);
    // Drawn mirrored left to right, for a view read through teleprompter glass.
    void setMirrored(bool mirrored);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<bool, count> m_lit{};
    int m_diameter = diameter;
    int m_spacing = spacing;
    int m_rowHeight = rowHeight;
    bool m_mirrored = false;
};
