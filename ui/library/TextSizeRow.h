#pragma once

#include <QWidget>

class AccessibilitySettings;
class Preferences;
class TabularLabel;
class TextSizeSlider;

// "Text size" with its slider and the size in points; moving the slider stores the size at once.
class TextSizeRow : public QWidget {
    Q_OBJECT
public:
    TextSizeRow(Preferences& preferences, const AccessibilitySettings& contrast, QWidget* parent = nullptr);

    TextSizeSlider* slider() const { return m_slider; }

private:
    void showStored();

    Preferences& m_preferences;
    TextSizeSlider* m_slider;
    TabularLabel* m_points;
};
