#pragma once

#include "library/Store.h"
#include "library/TakeLog.h"
#include "library/Takes.h"
#include "platform/AccessibilitySettings.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/SingleInstance.h"
#include "platform/SystemColorScheme.h"
#include "platform/UndoStack.h"
#include "remote/RemoteControl.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestLibrary.h"
#include "tests/ui/WindowServices.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowActions.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>

// A main window on a temporary library, driven by a fake clock, with the remote attached to a hand-over
// channel in a temporary runtime folder and to `bus` (none by default).
struct RemoteFixture : WindowServices {
    TestLibrary library;
    QTemporaryDir runtime;
    FakeClock clock{100};
    std::unique_ptr<Store> store;
    std::unique_ptr<Takes> takes;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SingleInstance> channel;
    std::unique_ptr<RemoteControl> remote;
    int raised = 0;
    int quits = 0;

    // Three sections of 10 s titled "Section 1" to "Section 3", in a script titled "Demo".
    explicit RemoteFixture(const QDBusConnection& bus = QDBusConnection(QStringLiteral("no bus"))) {
        store = std::make_unique<Store>(library.path(), false, clock.function());
        takes = std::make_unique<Takes>(*store, clock.function(), TakeLog::pathBeside(library.path()));
        window =
            std::make_unique<MainWindow>(*store, forWindow(*takes), QFileInfo(library.path()).absolutePath());
        channel = std::make_unique<SingleInstance>(library.path(), runtime.path());
        remote = std::make_unique<RemoteControl>(
            *store, window->actions(), *channel,
            MediaPlayer::Window{[this] { ++raised; }, [this] { ++quits; }}, bus);
        window->show();
        if (!QTest::qWaitFor([&] { return !store->loading(); }))
            qFatal("library did not load");
        if (!await(store->upsert(makeRecording(3))))
            qFatal("script not saved");
    }

    // Opens the delete confirmation, a sheet that disables every playback item.
    void openSheet() {
        window->actions().action(WindowCommands::Command::DeleteScript)->trigger();
        if (!window->presentations().busy())
            qFatal("no sheet opened");
    }
    void closeSheet() {
        if (QMessageBox* box = messageBoxes.current())
            box->reject();
    }
    // Runs the clock on by `seconds` and ticks.
    void advance(double seconds) {
        clock.advance(seconds);
        store->tick();
    }
};
