#pragma once

#include <QWidget>

class ObsConnection;
class Preferences;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The OBS link's section of the settings: on or off, where OBS listens, its password, and what a
// recording does. Switches are stored at once; the address and the password when their field is left.
class ObsSettings : public QWidget {
    Q_OBJECT
public:
    ObsSettings(Preferences& preferences, ObsConnection& connection, QWidget* parent = nullptr);

    QCheckBox* enabledSwitch() const { return m_enabled; }
    QLineEdit* hostField() const { return m_host; }
    QSpinBox* portField() const { return m_port; }
    QLineEdit* passwordField() const { return m_password; }
    QCheckBox* startRecordingSwitch() const { return m_startRecording; }
    QCheckBox* saveChaptersSwitch() const { return m_saveChapters; }
    QLabel* statusLine() const { return m_status; }
    QLabel* passwordNotice() const { return m_passwordNotice; }

private:
    void build();
    void connectControls();
    void showPreferences();
    void showStatus();

    Preferences& m_preferences;
    ObsConnection& m_connection;
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_startRecording = nullptr;
    QCheckBox* m_saveChapters = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_passwordNotice = nullptr;
};
