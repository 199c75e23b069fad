#pragma once

#include "app/PacewellApp.h"
#include "library/Store.h"
#include "tests/app/FakeSecretStore.h"
#include "tests/support/TestLibrary.h"
#include "ui/window/MainWindow.h"

#include <QTest>
#include <functional>
#include <memory>

// The whole application on a temporary library and temporary preferences, away from the desktop.
struct AppFixture {
    TestLibrary library;
    // What the fake secret store keeps; it outlives the application.
    QHash<QString, QString> secrets;
    int secretReads = 0;
    std::unique_ptr<PacewellApp> app;

    // `libraryJson` is written as the library file first, unless empty (the first-run example then);
    // `stored` sets preferences as an earlier run left them; `file` is named as on the command line;
    // `now` is the clock playback counts on (the system's when empty).
    explicit AppFixture(const QByteArray& libraryJson = {},
                        const std::function<void(Preferences&)>& stored = {},
                        std::optional<QString> file = std::nullopt, std::function<double()> now = {},
                        bool secretStore = true) {
        if (!libraryJson.isEmpty())
            library.writeBytes(libraryJson);
        auto preferences = Preferences::createTemporary();
        if (stored)
            stored(*preferences);
        app = std::make_unique<PacewellApp>(PacewellApp::Options{
            library.path(), std::move(preferences), false, std::move(file), std::move(now),
            std::make_unique<FakeSecretStore>(&secrets, &secretReads, secretStore)});
    }

    Store& store() const { return app->store(); }
    MainWindow& window() const { return *app->mainWindow(); }
    Preferences& preferences() const { return app->preferences(); }

    // Shows the main window in front and waits for the library to load.
    void showLoaded() const {
        app->show();
        activate(&window());
        if (!QTest::qWaitFor([&] { return !store().loading(); }, 10000))
            qFatal("library did not load");
    }
    static void activate(QWidget* window) {
        window->show();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("window did not become active");
    }
};
