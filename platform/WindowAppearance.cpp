#include "platform/WindowAppearance.h"

#include "platform/Palettes.h"
#include "platform/Preferences.h"
#include "platform/SystemColorScheme.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

WindowAppearance::WindowAppearance(QWidget* window, Preferences* preferences, SystemColorScheme* system)
    : QObject(window), m_window(window), m_preferences(preferences), m_system(system) {
    connect(preferences, &Preferences::appearanceChanged, this, &WindowAppearance::apply);
    if (system)
        connect(system, &SystemColorScheme::preferredChanged, this, &WindowAppearance::apply);
    apply();
}

std::optional<ColorScheme> WindowAppearance::scheme() const {
    if (const auto forced = forcedColorScheme(m_preferences ? m_preferences->appearance() : QString()))
        return forced;
    return m_system ? m_system->preferred() : std::nullopt;
}

void WindowAppearance::propagateTo(QWidget* childWindow) {
    childWindow->setAttribute(Qt::WA_WindowPropagation);
}

void WindowAppearance::apply() {
    const std::optional<ColorScheme> current = scheme();
    const QPalette& platform = QApplication::palette();
    // An empty palette hands the window back to the application's, which is the platform's: also when the
    // platform's already is in the scheme asked for, so that choosing it looks like the rest of the desktop.
    const bool own = current && Palettes::schemeOf(platform) != *current;
    m_window->setPalette(own ? Palettes::forScheme(*current, platform.color(QPalette::Highlight))
                             : QPalette());
    // Tooltips are not children of any window and take one palette for the whole program; every window
    // follows the same preference, so the last one applied speaks for all.
    QToolTip::setPalette(own ? m_window->palette() : platform);
}
