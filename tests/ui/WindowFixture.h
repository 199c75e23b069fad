/*
 * Gives a test a real main window over a library file whose bytes the test chooses. The
 * constructor writes that file before it makes the store, takes and window, and leaves the window
 * hidden. showWithScript() then shows it, waits out the load and stores a script, while
 * closePresentation() dismisses what a test has opened.
 */
#pragma once

#include "library/MonotonicClock.h"
#include "library/Store.h"
#include "library/TakeLog.h"
#include "library/Takes.h"
#include "platform/AccessibilitySettings.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/SystemColorScheme.h"
#include "platform/UndoStack.h"
#include "tests/support/TestLibrary.h"
#include "tests/ui/WindowServices.h"
#include "ui/editor/Editor.h"
#include "ui/window/MainWindow.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

// A main window on its own Store, with the desktop services it needs.
struct WindowFixture : WindowServices {
    TestLibrary library;
    // Declared in order of use: members are destroyed in reverse, so the window goes before the
    // takes and store it was built on, and the inherited services outlive them all.
    std::unique_ptr<Store> store;
    std::unique_ptr<Takes> takes;
    std::unique_ptr<MainWindow> window;

    explicit WindowFixture(const QByteArray& libraryJson) {
        library.writeBytes(libraryJson);
        store = std::make_unique<Store>(library.path(), false);
        takes = std::make_unique<Takes>(*store, &MonotonicClock::now, TakeLog::pathBeside(library.path()));
        window =
            std::make_unique<MainWindow>(*store, forWindow(*takes), QFileInfo(library.path()).absolutePath());
    }

    // Shows the window once the library has loaded, holding one two-section script.
    void showWithScript() {
        window->show();
        if (!QTest::qWaitFor([&] { return !store->loading(); }))
            qFatal("library did not load");
        awaitVoid(QFuture<void>(store->upsert(makeRecording(2))));
    }

    // Closes whichever presentation is open, as its Cancel or Escape would.
    void closePresentation() const {
        // One branch runs per call, and visible sheets are tried only when there is no editor,
        // file dialog or message box.
        if (Editor* editor = window->editor())
            editor->reject();
        else if (QFileDialog* panel = fileDialogs.current())
            panel->reject();
        else if (QMessageBox* box = messageBoxes.current())
            box->reject();
        else
            for (QDialog* sheet : window->findChildren<QDialog*>())
                if (sheet->isVisible())
                    sheet->reject();
        // ADD_FAILURE records the failure without stopping, so the calling test carries on.
        if (!QTest::qWaitFor([&] { return !window->presentations().busy(); }))
            ADD_FAILURE() << "the presentation did not close";
    }
};
