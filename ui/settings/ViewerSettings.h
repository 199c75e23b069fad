#pragma once

#include <QHostAddress>
#include <QList>
#include <QWidget>
#include <functional>

class Preferences;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class ViewerService;

// The settings section of the clock on other devices: on or off, whether the page may control playback,
// the port, and, while it serves, the page's address with a QR code of it to scan, and a way to forget
// the devices paired so far.
class ViewerSettings : public QWidget {
    Q_OBJECT
public:
    // `addresses` lists this machine's addresses on its networks, best first.
    ViewerSettings(Preferences& preferences, ViewerService& service,
                   std::function<QList<QHostAddress>()> addresses, QWidget* parent = nullptr);

    QCheckBox* enabledSwitch() const { return m_enabled; }
    QCheckBox* controlSwitch() const { return m_control; }
    QSpinBox* portField() const { return m_port; }
    QLabel* statusLine() const { return m_status; }
    // One address as text, or a list to choose from when there are several.
    QLabel* addressLine() const { return m_address; }
    QComboBox* addressChoice() const { return m_choice; }
    QLabel* code() const { return m_code; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* forgetButton() const { return m_forget; }
    // The address shown now, empty while nothing is served.
    QString shownAddress() const;
    // Gives the first switch the keyboard focus, for the menu item that opens settings here.
    void focusFirst();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void connectControls();
    void showPreferences();
    void showStatus();
    void showAddresses();
    void showCode();

    Preferences& m_preferences;
    ViewerService& m_service;
    std::function<QList<QHostAddress>()> m_addresses;
    QCheckBox* m_enabled = nullptr;
    QCheckBox* m_control = nullptr;
    QSpinBox* m_port = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_address = nullptr;
    QComboBox* m_choice = nullptr;
    QLabel* m_code = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_forget = nullptr;
    QLabel* m_devices = nullptr;
};
