#pragma once

#include <QWidget>

class Preferences;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class Screens;

// The settings of the stage view: its screen, its text size, mirroring for teleprompter glass, and the
// reading guide with its height. Each is stored the moment its control changes and redrawn when the
// preference or the connected screens change.
class StageSettings : public QWidget {
    Q_OBJECT
public:
    StageSettings(Preferences& preferences, Screens& screens, QWidget* parent = nullptr);

    QComboBox* screenPicker() const { return m_screen; }
    QSlider* textSizeSlider() const { return m_textSize; }
    QLabel* textSizeLabel() const { return m_textSizeLabel; }
    QCheckBox* mirrorSwitch() const { return m_mirror; }
    // Says the guide's height too: "Reading guide at 33 %".
    QCheckBox* guideSwitch() const { return m_guide; }
    QSlider* guideHeightSlider() const { return m_guideHeight; }

private:
    void build();
    void connectControls();
    void showScreens();
    void showPreferences();

    Preferences& m_preferences;
    Screens& m_screens;
    QComboBox* m_screen = nullptr;
    QSlider* m_textSize = nullptr;
    QLabel* m_textSizeLabel = nullptr;
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_guide = nullptr;
    QSlider* m_guideHeight = nullptr;
};
