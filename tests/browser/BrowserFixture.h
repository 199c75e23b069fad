#pragma once

#include "library/MonotonicClock.h"
#include "library/Store.h"
#include "library/TakeLog.h"
#include "library/Takes.h"
#include "tests/browser/HeadlessChromium.h"
#include "tests/remote/ViewerFixture.h"
#include "tests/support/TestLibrary.h"
#include "tests/ui/WindowServices.h"

#include <QFileInfo>
#include <QTcpServer>
#include <memory>

// A main window counting on the real clock with its own ticker, as the program does, its viewer page
// served on a fixed loopback port, and a headless browser to open the page in.
struct BrowserFixture : WindowServices {
    TestLibrary library;
    std::unique_ptr<Store> store;
    std::unique_ptr<Takes> takes;
    std::unique_ptr<MainWindow> window;
    ViewerParts viewer;
    std::unique_ptr<HeadlessChromium> browser;

    BrowserFixture(const Recording& script, bool control) {
        store = std::make_unique<Store>(library.path(), true, &MonotonicClock::now);
        takes = std::make_unique<Takes>(*store, &MonotonicClock::now, TakeLog::pathBeside(library.path()));
        window =
            std::make_unique<MainWindow>(*store, forWindow(*takes), QFileInfo(library.path()).absolutePath());
        window->show();
        if (!QTest::qWaitFor([&] { return !store->loading(); }, 10000) || !await(store->upsert(script)))
            qFatal("the script was not saved");
        // A port of its own that stays the same when the server restarts, as the user's setting does.
        preferences->setValue(Preferences::Key::ViewerPort, freePort());
        preferences->setValue(Preferences::Key::ViewerControl, control);
        preferences->setValue(Preferences::Key::ViewerEnabled, true);
        viewer.attach(*store, *window, *preferences, {});
        if (!viewer.serving())
            qFatal("the viewer did not start");
    }

    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::Any, 0);
        return probe.serverPort();
    }
    // Opens the page and waits for its first state.
    bool openPage(QSize size = {390, 844}) {
        browser = std::make_unique<HeadlessChromium>(viewer.page(), size);
        return browser->started() &&
               browser->waitFor(QStringLiteral("document.getElementById('title').textContent !== ''"));
    }
    // The text the element with `id` shows now.
    QString text(const QString& id) const {
        return browser->evaluate(QStringLiteral("document.getElementById('%1').textContent").arg(id))
            .value_or(QJsonValue())
            .toString();
    }
    // Waits until the element with `id` shows `expected`.
    bool shows(const QString& id, const QString& expected, int timeout = 5000) const {
        return QTest::qWaitFor([&] { return text(id) == expected; }, timeout);
    }
};
