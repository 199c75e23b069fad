#include "core/RecordingJson.h"
#include "platform/MessageBoxes.h"
#include "platform/SingleInstance.h"
#include "remote/ObsConnection.h"
#include "remote/ObsLink.h"
#include "remote/RemoteClient.h"
#include "remote/RemoteControl.h"
#include "tests/app/AppFixture.h"
#include "tests/remote/BusClient.h"
#include "tests/remote/FakeObs.h"
#include "tests/support/FakeClock.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/stage/StageView.h"
#include "ui/stage/StageWindow.h"
#include "ui/timer/TimerPanel.h"
#include "ui/window/WindowActions.h"
#include "ui/window/WindowMenus.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Command = WindowCommands::Command;

namespace {

// Three sections of 10 s.
const QByteArray threeSections = RecordingJson::encodeList({makeRecording(3)});

enum class State {
    Rest,
    Running,
    Paused,
    Waiting,
    Complete,
    NoScript,
    Loading,
    Unreadable,
    Sheet,
    Settings,
    Stage
};

struct Row {
    const char* name;
    State state;
    QList<Command> enabled; // every other command is disabled
};

const QList<Command> library = {Command::NewScript,  Command::ImportMarkdown, Command::ExportScript,
                                Command::EditScript, Command::DeleteScript,   Command::ExportChapters,
                                Command::FormatHelp};

// A section of a started script: running, paused or waiting.
const QList<Command> started = {Command::StartPause, Command::PreviousSection, Command::NextSection,
                                Command::RetakeSection, Command::RestartScript};
// The stage view opens whenever the window's scene is in front and nothing is open in it.
const QList<Command> stage = {Command::StageView};

const QList<Row> rows = {
    {"at rest", State::Rest,
     library + stage + QList{Command::StartPause, Command::NextSection, Command::RestartScript}},
    {"running", State::Running, library + stage + started},
    {"paused", State::Paused, library + stage + started},
    {"waiting", State::Waiting, library + stage + started},
    {"complete", State::Complete,
     library + stage +
         QList{Command::StartPause, Command::PreviousSection, Command::RestartScript, Command::LastTake,
               Command::ExportRoughCut}},
    {"no script", State::NoScript,
     stage + QList{Command::NewScript, Command::ImportMarkdown, Command::FormatHelp}},
    {"loading", State::Loading, stage + QList{Command::FormatHelp}},
    {"unreadable library", State::Unreadable, stage + QList{Command::FormatHelp}},
    {"a sheet open", State::Sheet, {}},
    {"the settings window in front", State::Settings, {}},
    // Its own window, yet the main window's scene: the commands stay as they are behind it.
    {"the stage view in front", State::Stage, library + stage + started},
};

// The control of the panes that stands for each command; the exports and the retake have none.
QString buttonOf(Command command, const Store& store) {
    switch (command) {
    case Command::NewScript:
        return u"New script"_s;
    case Command::ImportMarkdown:
        return u"Import Markdown…"_s;
    case Command::ExportScript:
        return u"Export…"_s;
    case Command::EditScript:
        return u"Edit"_s;
    case Command::DeleteScript:
        return u"Delete script"_s;
    case Command::FormatHelp:
        return u"Script format && prompt"_s;
    case Command::StartPause:
        return store.actionLabel();
    case Command::PreviousSection:
        return u"Previous section"_s;
    case Command::NextSection:
        return u"Next section"_s;
    case Command::RestartScript:
        return u"Restart script"_s;
    case Command::LastTake:
        return u"Show take"_s;
    case Command::ExportChapters:
    case Command::ExportRoughCut:
    case Command::RetakeSection:
    case Command::StageView:
        break;
    }
    return {};
}

// The commands the remotes reach, with the media player's method (none for a retake or the stage view)
// and the command line's option.
struct Remote {
    Command command;
    QString method;
    RemoteCommand::Kind option;
};
const Remote remotes[] = {
    {Command::StartPause, u"PlayPause"_s, RemoteCommand::Kind::Toggle},
    {Command::PreviousSection, u"Previous"_s, RemoteCommand::Kind::Previous},
    {Command::NextSection, u"Next"_s, RemoteCommand::Kind::Next},
    {Command::RestartScript, u"Stop"_s, RemoteCommand::Kind::Restart},
    {Command::RetakeSection, {}, RemoteCommand::Kind::Retake},
    {Command::StageView, {}, RemoteCommand::Kind::Stage},
};

// The whole application in one state, with its remote on a private bus and a hand-over channel, and its
// OBS link to a fake OBS.
struct Routes {
    PrivateBus& bus;
    FakeClock clock{100};
    FakeObs obs;
    QTemporaryDir runtime;
    AppFixture f;
    SingleInstance channel{f.library.path(), runtime.path()};
    RemoteControl remote{
        f.store(), f.window().actions(), channel, {[] {}, [] {}}, bus.connect(named(u"pacewell"_s))};
    BusClient client{bus.connect(named(u"client"_s))};
    State state;

    Routes(PrivateBus& privateBus, State in)
        : bus(privateBus), f(
                               libraryFor(in), [this](Preferences& stored) { linkTo(stored); }, std::nullopt,
                               clock.function()),
          state(in) {
        obs.askPassword = false;
        channel.start();
        channel.listen();
        if (state != State::Loading)
            f.showLoaded();
        if (!QTest::qWaitFor([&] { return f.app->obsConnection().link().connected(); }, 5000))
            qFatal("no link to the fake OBS");
        if (!QTest::qWaitFor([&] { return client.property(u"PlaybackStatus"_s).isValid(); }, 5000))
            qFatal("no media player on the bus");
        enter();
    }
    // A connection name of its own for each fixture: the bus keeps earlier ones open.
    static QString named(const QString& who) {
        static int made = 0;
        return who + QString::number(++made);
    }
    static QByteArray libraryFor(State state) {
        return state == State::NoScript ? "[]" : state == State::Unreadable ? "{ not json" : threeSections;
    }
    void linkTo(Preferences& stored) const {
        stored.setValue(Preferences::Key::ObsEnabled, true);
        stored.setValue(Preferences::Key::ObsHost, u"127.0.0.1"_s);
        stored.setValue(Preferences::Key::ObsPort, obs.port());
    }

    // Brings playback and the window back to the row's state.
    void enter() {
        Store& store = f.store();
        if (QMessageBox* box = f.app->messageBoxes().current(); box && state != State::Unreadable)
            box->reject();
        f.window().stage().setOpen(state == State::Stage);
        if (state == State::Loading || state == State::NoScript || state == State::Unreadable)
            return;
        store.setAutoAdvance(state != State::Waiting);
        store.reset();
        if (state == State::Rest)
            return;
        store.jump(1);
        if (state == State::Sheet)
            f.window().actions().action(Command::DeleteScript)->trigger();
        if (state == State::Settings) {
            f.app->showSettings();
            AppFixture::activate(f.app->settingsWindow());
        }
        if (state == State::Stage)
            AppFixture::activate(f.window().stage().window());
        if (state == State::Sheet || state == State::Settings)
            return;
        store.toggle();
        advance(state == State::Paused ? 4 : state == State::Running || state == State::Stage ? 1 : 30);
        if (state == State::Paused)
            store.pause();
        if (state == State::Complete) {
            advance(10);
            advance(10);
        }
    }
    void advance(double seconds) {
        clock.advance(seconds);
        f.store().tick();
    }
    // What a command can change: playback and whether the stage view is open.
    QString playback() const {
        return f.store().stateLabel() + u' ' + QString::number(f.store().index()) +
               (f.window().stage().isOpen() ? u" stage"_s : QString());
    }

    // The menu item of `command`, which must be the command's own action.
    bool menuItem(Command command) const {
        QAction* action = f.window().actions().action(command);
        if (f.app->menus()->item(action->text()) != action)
            qFatal("the menu does not hold the action %s", qPrintable(action->text()));
        return action->isEnabled();
    }
    std::optional<bool> paneButton(Command command) const {
        const QString name = buttonOf(command, f.store());
        if (name.isEmpty())
            return std::nullopt;
        QList<QAbstractButton*> found;
        for (const QWidget* pane : {f.window().findChild<QWidget*>(u"libraryPane"_s),
                                    static_cast<QWidget*>(f.window().timerPanel())})
            for (QAbstractButton* button : pane->findChildren<QAbstractButton*>())
                if (button->accessibleName() == name || button->text() == name)
                    found << button;
        if (found.size() != 1)
            qFatal("%lld buttons named %s", qlonglong(found.size()), qPrintable(name));
        return found.first()->isEnabled();
    }
    bool mediaPlayerRefuses(const QString& method) {
        return client.call(BusClient::player, method).type() == QDBusMessage::ErrorMessage;
    }
    bool commandLineRefuses(RemoteCommand::Kind kind) {
        const QString path = f.library.path(), folder = runtime.path();
        const RemoteClient::Outcome outcome = await(QtConcurrent::run(
            [=] { return RemoteClient::send(SingleInstance(path, folder), RemoteCommand{kind}); }));
        return outcome.exitStatus == 2;
    }
    // A recording that OBS starts on its own starts a cued script, as Start would.
    bool obsStartRefused() {
        const bool wasRunning = f.store().running();
        QSignalSpy seen(&f.app->obsConnection().link(), &ObsLink::recordStateChanged);
        obs.recordEvent(u"STARTED"_s, true);
        if (!seen.wait(5000))
            qFatal("event not seen");
        return wasRunning || !f.store().running();
    }
};

} // namespace

// For every command in every state of the window, the menu item, the pane's button, the media player, the
// command line and OBS give the same answer, because they all go through the one action.
TEST(CommandRoutes, EveryRouteAgreesWithTheMenuItemInEveryState) {
    PrivateBus bus;
    if (!bus.running())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Routes r(bus, row.state);
        for (const Command command : WindowActions::commands()) {
            SCOPED_TRACE(int(command));
            const bool enabled = row.enabled.contains(command);
            EXPECT_EQ(r.f.window().actions().action(command)->isEnabled(), enabled);
            if (command != Command::FormatHelp) {
                EXPECT_EQ(r.menuItem(command), enabled);
            }
            if (const std::optional<bool> button = r.paneButton(command)) {
                EXPECT_EQ(*button, enabled);
            }
        }
        // The help items have no condition; what they trigger does.
        EXPECT_TRUE(r.f.app->menus()->item(u"Pacewell Help"_s)->isEnabled());
        EXPECT_EQ(r.f.window().actions().action(Command::StartPause)->text(),
                  row.state == State::Settings ? u"Start"_s : r.f.store().actionLabel());

        for (const Remote& route : remotes) {
            SCOPED_TRACE(route.method.toStdString());
            const bool enabled = row.enabled.contains(route.command);
            const QString before = r.playback();
            if (!route.method.isEmpty()) {
                EXPECT_EQ(r.mediaPlayerRefuses(route.method), !enabled);
                if (!enabled) {
                    EXPECT_EQ(r.playback(), before);
                }
                r.enter();
            }
            EXPECT_EQ(r.commandLineRefuses(route.option), !enabled);
            if (!enabled) {
                EXPECT_EQ(r.playback(), before);
            }
            r.enter();
        }
        // Only a cued script has anything for a recording to start.
        if (r.f.store().cued()) {
            EXPECT_EQ(r.obsStartRefused(), !row.enabled.contains(Command::StartPause));
        }
    }
}
