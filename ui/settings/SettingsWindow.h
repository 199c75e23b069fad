#pragma once

#include <QWidget>

class Preferences;
class ReadingSettings;
class Store;
class SystemColorScheme;
class WindowAppearance;

// The settings window around the reading settings form. Each time it appears it pauses a running
// countdown, so a change of rule never lands in the middle of a section.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(Store& store, Preferences& preferences, SystemColorScheme& colorScheme,
                   QWidget* parent = nullptr);

    ReadingSettings* form() const { return m_form; }
    WindowAppearance* appearance() const { return m_appearance; }
    // Adds `section` below the reading settings; the window owns it.
    void addSection(QWidget* section);
    // Shows the window, or brings it to the front when it is open.
    void present();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Store& m_store;
    ReadingSettings* m_form;
    WindowAppearance* m_appearance;
};
