#pragma once

#include <QWidget>

class Preferences;
class QCheckBox;

// The settings for holding at zero: whether the clock counts the time past zero. Stored the moment the
// switch changes and redrawn when the preference changes anywhere else.
class OvertimeSettings : public QWidget {
    Q_OBJECT
public:
    explicit OvertimeSettings(Preferences& preferences, QWidget* parent = nullptr);

    QCheckBox* overtimeSwitch() const { return m_overtime; }

private:
    void showOvertime();

    Preferences& m_preferences;
    QCheckBox* m_overtime;
};
