#pragma once

#include "platform/Preferences.h"

#include <QSlider>

// The script text size slider, 18 to 40 points in whole steps. Assistive technologies read its value as
// "<n> points".
class TextSizeSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int smallest = int(Preferences::smallestScriptTextSize);
    static constexpr int largest = int(Preferences::largestScriptTextSize);

    explicit TextSizeSlider(QWidget* parent = nullptr);

    // The spoken value for a size: whole points, the fraction dropped.
    static QString spokenValue(int points);
};
