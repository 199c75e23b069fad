#pragma once

#include <QWidget>

class Preferences;
class QScrollArea;
class ReadingSettings;
class Store;
class SystemColorScheme;
class WindowAppearance;

// The settings window around the reading settings form. Each time it appears it pauses a running
// countdown, so a change of rule never lands in the middle of a section. It is as large as its sections,
// and scrolls them where the screen is shorter.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(Store& store, Preferences& preferences, SystemColorScheme& colorScheme,
                   QWidget* parent = nullptr);

    ReadingSettings* form() const { return m_form; }
    WindowAppearance* appearance() const { return m_appearance; }
    // Adds `section` below the reading settings; the window owns it.
    void addSection(QWidget* section);
    // Shows the window centred over `over` and inside its screen, or brings it to the front when it is
    // open.
    void present(const QWidget* over);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // As large as the sections, within the free area of the screen `on` is on.
    void fitTo(const QWidget* on);

    Store& m_store;
    QWidget* m_sections;
    QScrollArea* m_scroll;
    ReadingSettings* m_form;
    WindowAppearance* m_appearance;
};
