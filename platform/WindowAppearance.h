#pragma once

#include "platform/ColorScheme.h"

#include <QObject>
#include <QPointer>
#include <optional>

class Preferences;
class QWidget;
class SystemColorScheme;

// Keeps one window in the colour scheme its "appearance" asks for: "light" and "dark" force their
// palette, anything else follows the desktop's preference, or the platform's palette when it has none.
// A scheme the platform's palette is in already is shown in that palette.
// Owned by the window it styles.
class WindowAppearance : public QObject {
    Q_OBJECT
public:
    WindowAppearance(QWidget* window, Preferences* preferences, SystemColorScheme* system);

    // The scheme now in force; absent while the platform's own palette applies.
    std::optional<ColorScheme> scheme() const;
    // Lets a dialog, menu or message box take its parent window's palette, which top-level widgets
    // do not inherit otherwise.
    static void propagateTo(QWidget* childWindow);

private:
    void apply();

    QWidget* m_window;
    QPointer<Preferences> m_preferences;
    QPointer<SystemColorScheme> m_system;
};
