#pragma once

#include "core/RecordingJson.h"
#include "library/ClockPresenter.h"
#include "library/MonotonicClock.h"
#include "library/TakeLog.h"
#include "library/Takes.h"
#include "platform/Screens.h"
#include "tests/library/PlaybackStates.h"
#include "tests/ui/SheetTestSupport.h"
#include "tests/ui/WindowServices.h"
#include "ui/stage/StageView.h"
#include "ui/stage/StageWindow.h"
#include "ui/window/WindowActions.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

// The tests run on three offscreen screens (tests/data/stage-screens.json): Desk, where the main window
// stands, then Stage and Side.
inline QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    qFatal("no screen named %s: run with the offscreen platform's stage-screens.json", qPrintable(name));
    return nullptr;
}

// The desktop's screens as a test says they are: a screen it leaves out has been disconnected.
class FakeScreens : public Screens {
public:
    QList<QScreen*> all() const override { return m_shown; }
    void show(const QList<QScreen*>& screens) {
        m_shown = screens;
        Q_EMIT changed();
    }

private:
    QList<QScreen*> m_shown = QGuiApplication::screens();
};

// A stage window on a Store with a fake clock (at 100) and no ticker, at a screen's size, beside no
// main window. The presenter is made first, so that it follows the Store through every step.
struct StageHarness : StoreHarness {
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    ClockPresenter presenter{*store};
    std::unique_ptr<StageWindow> window;

    explicit StageHarness(const std::function<void(Preferences&)>& stored = {}) {
        if (stored)
            stored(*preferences);
        window = std::make_unique<StageWindow>(presenter, *preferences);
        window->setGeometry(QRect(QPoint(1280, 0), QSize(1280, 720)));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the stage window did not show");
    }
};

// The main window on a Store without a ticker, standing on Desk, with its stage view on screens a test
// can connect and disconnect.
struct StageViewFixture : WindowServices {
    TestLibrary library;
    FakeClock clock{100};
    std::unique_ptr<Store> store;
    std::unique_ptr<Takes> takes;
    std::unique_ptr<MainWindow> window;
    FakeScreens* fakeScreens = new FakeScreens;

    explicit StageViewFixture(const std::function<void(Preferences&)>& stored = {}) {
        screens.reset(fakeScreens);
        // In this order, whatever order the platform lists them in.
        fakeScreens->show({screenNamed(QStringLiteral("Desk")), screenNamed(QStringLiteral("Stage")),
                           screenNamed(QStringLiteral("Side"))});
        if (stored)
            stored(*preferences);
        library.writeBytes(RecordingJson::encodeList({introOutro()}));
        store = std::make_unique<Store>(library.path(), false, clock.function());
        takes = std::make_unique<Takes>(*store, clock.function(), TakeLog::pathBeside(library.path()));
        window =
            std::make_unique<MainWindow>(*store, forWindow(*takes), QFileInfo(library.path()).absolutePath());
        window->setScreen(screenNamed(QStringLiteral("Desk")));
        window->move(100, 100);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window did not become active");
        if (!QTest::qWaitFor([&] { return !store->loading(); }))
            qFatal("library did not load");
    }

    StageView& stage() const { return window->stage(); }
    QAction* command() const { return window->actions().action(WindowCommands::Command::StageView); }
    // The name of the screen the stage view stands on, as shown; empty while it is closed.
    QString stageScreen() const {
        StageWindow* shown = stage().window();
        if (!shown || !shown->isVisible())
            return {};
        // Full screen, and wholly on that one screen.
        EXPECT_EQ(shown->geometry(), shown->screen()->geometry());
        EXPECT_TRUE(shown->isFullScreen());
        return shown->screen()->name();
    }
    // Opens the stage view through its command, as its menu item does.
    void open() const {
        ASSERT_TRUE(command()->isEnabled());
        command()->trigger();
        ASSERT_TRUE(stage().isOpen());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stage().window()));
    }
};
