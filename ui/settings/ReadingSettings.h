#pragma once

#include <QWidget>

class AccessibilitySettings;
class Preferences;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

// The reading settings form: appearance, script text size and auto-advance, each stored the moment its
// control changes and redrawn when the preference changes anywhere else. It has no buttons.
class ReadingSettings : public QWidget {
    Q_OBJECT
public:
    static constexpr int formWidth = 420;

    explicit ReadingSettings(Preferences* preferences, QWidget* parent = nullptr);

    QComboBox* appearancePicker() const { return m_appearance; }
    QSlider* textSizeSlider() const { return m_textSize; }
    QLabel* textSizeLabel() const { return m_textSizeLabel; }
    QCheckBox* autoAdvanceSwitch() const { return m_autoAdvance; }
    QLabel* explanation() const { return m_explanation; }
    // "Script text size: 25 pt": the stored size with its fraction dropped.
    static QString textSizeText(double points);

private:
    void build();
    void connectControls();
    void showAppearance();
    void showTextSize();
    void showAutoAdvance();

    Preferences* m_preferences;
    QComboBox* m_appearance = nullptr;
    QSlider* m_textSize = nullptr;
    QLabel* m_textSizeLabel = nullptr;
    QCheckBox* m_autoAdvance = nullptr;
    QLabel* m_explanation = nullptr;
};
