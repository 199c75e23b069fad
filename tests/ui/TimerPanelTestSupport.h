#pragma once

#include "tests/library/PlaybackStates.h"
#include "tests/ui/SheetTestSupport.h"
#include "tests/ui/WindowParts.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/CountdownDots.h"
#include "ui/timer/ScriptProgress.h"
#include "ui/timer/TimerPanel.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <initializer_list>
#include <memory>

// A timer panel on a Store with a fake clock (at 100) and no ticker, in a window of its own that stands in
// for the main window, with its actions.
struct PanelHarness : StoreHarness {
    QWidget window;
    WindowParts parts{*store, library.path(), clock.function(), &window};
    std::unique_ptr<Preferences>& preferences = parts.preferences;
    AccessibilitySettings& accessibility = parts.accessibility;
    TimerPanel* panel = new TimerPanel(*store, *preferences, accessibility, parts.actions, &window);

    PanelHarness() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        window.resize(600, 820);
        window.show();
    }

    ClockDisplay* clockDisplay() const { return panel->findChild<ClockDisplay*>(); }
    CountdownDots* dots() const { return panel->findChild<CountdownDots*>(); }
    QString figures() const { return panel->findChild<ScriptProgress*>()->figures(); }
    QProgressBar* bar() const { return widgetNamed<QProgressBar>(panel, QStringLiteral("Script progress")); }
    QAbstractButton* button(const QString& name) const { return buttonNamed(panel, name); }
    // The start/pause button, whatever it is labelled now.
    QAbstractButton* startPause() const { return button(store->actionLabel()); }
    int litDots() const {
        int lit = 0;
        for (const bool on : dots()->lit())
            lit += on ? 1 : 0;
        return lit;
    }
};
