#pragma once

#include <QWidget>

class Preferences;
class QCheckBox;
class QLabel;
class QSpinBox;
class SpeakingPace;

// The speaking rate the editor's estimates use: the rate in use and where it comes from, and a way to
// set it by hand. Stored the moment a control changes and redrawn when the rate or the preference does.
class PaceSettings : public QWidget {
    Q_OBJECT
public:
    PaceSettings(Preferences& preferences, const SpeakingPace& pace, QWidget* parent = nullptr);

    QLabel* rateLine() const { return m_rate; }
    QCheckBox* byHandSwitch() const { return m_byHand; }
    QSpinBox* rateField() const { return m_wordsPerMinute; }

private:
    void build();
    void showRate();
    void showPreferences();

    Preferences& m_preferences;
    const SpeakingPace& m_pace;
    QLabel* m_rate = nullptr;
    QCheckBox* m_byHand = nullptr;
    QSpinBox* m_wordsPerMinute = nullptr;
};
