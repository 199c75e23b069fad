/*
 * Checks the media player that the app offers on D-Bus by driving it from outside and looking at
 * the store inside. A client on a private bus calls methods, reads properties and collects
 * announced changes and seeks, while the fixture moves the clock and opens or closes the sheet in
 * the same process. The last tests put the real playerctl program in the client's place, once on a
 * loaded machine. A test skips itself when the bus or a program it needs is absent.
 */
#include "tests/remote/BusClient.h"
#include "tests/remote/RemoteFixture.h"

#include <QDBusObjectPath>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The player on a private bus, and a client beside it.
struct PlayerFixture {
    // Declared first, so destroyed last: the client goes, then the fixture, and only then the bus
    // both are connected to.
    PrivateBus bus;
    std::unique_ptr<RemoteFixture> f;
    std::unique_ptr<BusClient> client;

    // On false, `f` and `client` are still null, so a test has to skip before it dereferences
    // either.
    bool start() {
        if (!bus.running())
            return false;
        f = std::make_unique<RemoteFixture>(bus.connect(u"pacewell"_s));
        client = std::make_unique<BusClient>(bus.connect(u"client"_s));
        client->sync();
        return true;
    }
};

// Brings playback of the three 10 s sections into a named state, from whatever state it is in.
// Sheet is Paused with the delete confirmation open.
void enter(RemoteFixture& f, QString state) {
    // The table rows run on one fixture, so the row before may have left its sheet open.
    f.closeSheet();
    const bool sheet = state == u"Sheet"_s;
    // From here on Sheet takes the same path as Paused; only the last step tells them apart.
    if (sheet)
        state = u"Paused"_s;
    // Set on each call, not just for Waiting, so that one Waiting row does not leave auto-advance
    // off for the rows after it.
    f.store->setAutoAdvance(state != u"Waiting"_s);
    f.store->reset();
    if (state == u"Ready"_s)
        return;
    // Every state but Ready starts from the middle section, index 1, which leaves a section on
    // either side for Previous and Next to reach.
    f.store->jump(1);
    f.store->toggle();
    if (state == u"Running"_s)
        return;
    // Four seconds stop inside section 2. Thirty are more than the 20 s that sections 2 and 3 hold
    // together: with auto-advance the script completes, without it the countdown waits at the end
    // of section 2.
    f.advance(state == u"Paused"_s ? 4 : 30);
    if (state == u"Paused"_s)
        f.store->pause();
    if (sheet)
        f.openSheet();
}

} // namespace

TEST(MediaPlayer, EveryCommandActsAsTheWindowsControlsDoAndIsRefusedWhileASheetIsOpen) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    RemoteFixture& f = *p.f;
    struct Row {
        QString state; // as enter() sets it up
        QString method;
        QString after; // the stateLabel that follows
        int index;     // and the section it is at
    };
    // Next and Previous move and stop: from Running at index 1, Next gives Ready at 2. Play goes
    // on from where the script stands: Waiting at 1 runs section 2 of the index, and PlayPause on
    // a Complete script begins again at 0. Pause never starts anything, and under a sheet each row
    // stays Paused at 1.
    const QList<Row> rows = {
        {u"Ready"_s, u"Play"_s, u"Running"_s, 0},      {u"Ready"_s, u"Pause"_s, u"Ready"_s, 0},
        {u"Ready"_s, u"PlayPause"_s, u"Running"_s, 0}, {u"Ready"_s, u"Next"_s, u"Ready"_s, 1},
        {u"Ready"_s, u"Previous"_s, u"Ready"_s, 0},    {u"Running"_s, u"Play"_s, u"Running"_s, 1},
        {u"Running"_s, u"Pause"_s, u"Paused"_s, 1},    {u"Running"_s, u"PlayPause"_s, u"Paused"_s, 1},
        {u"Running"_s, u"Stop"_s, u"Ready"_s, 0},      {u"Running"_s, u"Next"_s, u"Ready"_s, 2},
        {u"Running"_s, u"Previous"_s, u"Ready"_s, 0},  {u"Paused"_s, u"Play"_s, u"Running"_s, 1},
        {u"Paused"_s, u"Pause"_s, u"Paused"_s, 1},     {u"Waiting"_s, u"Play"_s, u"Running"_s, 2},
        {u"Waiting"_s, u"Stop"_s, u"Ready"_s, 0},      {u"Complete"_s, u"PlayPause"_s, u"Running"_s, 0},
        {u"Sheet"_s, u"Play"_s, u"Paused"_s, 1},       {u"Sheet"_s, u"PlayPause"_s, u"Paused"_s, 1},
        {u"Sheet"_s, u"Stop"_s, u"Paused"_s, 1},       {u"Sheet"_s, u"Next"_s, u"Paused"_s, 1},
        {u"Sheet"_s, u"Previous"_s, u"Paused"_s, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString(row.state + u' ' + row.method).toStdString());
        enter(f, row.state);
        // The store is read straight after this call, with no sync between, so the player must
        // have acted by the time the call returns.
        p.client->callPlayer(row.method);
        EXPECT_EQ(f.store->stateLabel(), row.after);
        EXPECT_EQ(f.store->index(), row.index);
    }
}

TEST(MediaPlayer, PropertiesFollowThePlaybackStateAndTheWindowsActions) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    RemoteFixture& f = *p.f;
    struct Row {
        QString state;
        QString status;
        bool canPlay, canPrevious, canNext;
        qlonglong position; // µs into the current section
    };
    // MPRIS knows only Playing, Paused and Stopped, so Waiting is reported as Paused, and both
    // Ready and Complete as Stopped. Position stays at the section's end in the last two 10 s
    // cases: 10 s is 10'000'000 µs. A sheet closes the commands but keeps status and position as
    // they were.
    const QList<Row> rows = {
        {u"Ready"_s, u"Stopped"_s, true, false, true, 0},
        {u"Running"_s, u"Playing"_s, true, true, true, 0},
        {u"Paused"_s, u"Paused"_s, true, true, true, 4'000'000},
        {u"Waiting"_s, u"Paused"_s, true, true, true, 10'000'000},
        {u"Complete"_s, u"Stopped"_s, true, true, false, 10'000'000},
        {u"Sheet"_s, u"Paused"_s, false, false, false, 4'000'000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state.toStdString());
        enter(f, row.state);
        EXPECT_EQ(p.client->property(u"PlaybackStatus"_s).toString(), row.status);
        EXPECT_EQ(p.client->property(u"CanPlay"_s).toBool(), row.canPlay);
        // Compared with canPlay on purpose: the two flags agree in each of these states.
        EXPECT_EQ(p.client->property(u"CanPause"_s).toBool(), row.canPlay);
        EXPECT_EQ(p.client->property(u"CanGoPrevious"_s).toBool(), row.canPrevious);
        EXPECT_EQ(p.client->property(u"CanGoNext"_s).toBool(), row.canNext);
        EXPECT_EQ(p.client->property(u"Position"_s).toLongLong(), row.position);
        // These three hold in every row, even under a sheet, where only the flags for single
        // commands turn false.
        EXPECT_TRUE(p.client->property(u"CanControl"_s).toBool());
        EXPECT_FALSE(p.client->property(u"CanSeek"_s).toBool());
        EXPECT_EQ(p.client->property(u"Rate"_s).toDouble(), 1.0);
    }
}

TEST(MediaPlayer, MetadataDescribesTheCurrentSection) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    p.f->store->jump(1);
    const QVariantMap metadata = p.client->metadata();
    EXPECT_EQ(metadata.value(u"xesam:title"_s).toString(), u"Section 2"_s);
    EXPECT_EQ(metadata.value(u"xesam:album"_s).toString(), u"Demo"_s);
    EXPECT_EQ(metadata.value(u"mpris:length"_s).toLongLong(), 10'000'000);
    // Clients drop a player whose track id is not an object path.
    ASSERT_EQ(metadata.value(u"mpris:trackid"_s).metaType(), QMetaType::fromType<QDBusObjectPath>());
    // Kept as a string to compare after the jump: two sections of one script must not share a
    // track id.
    const QString section2 = metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>().path();
    p.f->store->jump(2);
    EXPECT_NE(p.client->metadata().value(u"mpris:trackid"_s).value<QDBusObjectPath>().path(), section2);
}

TEST(MediaPlayer, MetadataShowsTitlesOnOneLine) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    Recording script = makeRecording(1, 10, u"Demo\ntake 2"_s);
    // Each break becomes one space: the pair \r\n counts as one, U+2028 is a break too, and the
    // final newline leaves a trailing space that is not trimmed.
    script.cues[0].title = u"Intro\r\nand\u2028welcome\n"_s;
    ASSERT_TRUE(await(p.f->store->upsert(script)).has_value());
    const QVariantMap metadata = p.client->metadata();
    EXPECT_EQ(metadata.value(u"xesam:title"_s).toString(), u"Intro and welcome "_s);
    EXPECT_EQ(metadata.value(u"xesam:album"_s).toString(), u"Demo take 2"_s);
}

TEST(MediaPlayer, AnnouncesWhatChangedOnceAndNothingWhileASectionCounts) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    RemoteFixture& f = *p.f;
    // Drops whatever arrived while the fixture was starting, so that the counts below belong to
    // the toggle alone.
    p.client->changes.clear();
    p.client->seeks.clear();
    f.store->toggle();
    p.client->sync();
    ASSERT_EQ(p.client->changes.size(), 1);
    // The whole map is compared: starting the first section changes the status only, and Previous
    // stays closed there.
    EXPECT_EQ(p.client->changes.first(), (QVariantMap{{u"PlaybackStatus"_s, u"Playing"_s}}));

    // Counting down a section: ticks, but nothing to announce.
    p.client->changes.clear();
    // 100 ticks of 0.05 s make 5 s, half of the 10 s section, so no boundary is crossed.
    for (int i = 0; i < 100; ++i)
        f.advance(0.05);
    p.client->sync();
    EXPECT_TRUE(p.client->changes.isEmpty());

    // The next section begins: its metadata, and Previous is now open.
    f.advance(6);
    p.client->sync();
    ASSERT_EQ(p.client->changes.size(), 1);
    const QVariantMap change = p.client->changes.first();
    // A QVariantMap gives its keys sorted, hence the alphabetical order here. PlaybackStatus is
    // absent because it is still Playing.
    EXPECT_EQ(change.keys(), (QStringList{u"CanGoPrevious"_s, u"Metadata"_s}));
    EXPECT_TRUE(change.value(u"CanGoPrevious"_s).toBool());
    EXPECT_EQ(change.value(u"Metadata"_s).toMap().value(u"xesam:title"_s).toString(), u"Section 2"_s);
    // Running on into the next section is not a seek.
    EXPECT_TRUE(p.client->seeks.isEmpty());

    // A sheet opening closes every command at once.
    p.client->changes.clear();
    f.openSheet();
    p.client->sync();
    ASSERT_EQ(p.client->changes.size(), 1);
    // The sheet also pauses the running countdown, so status and flags arrive together in a single
    // message.
    EXPECT_EQ(p.client->changes.first(), (QVariantMap{{u"PlaybackStatus"_s, u"Paused"_s},
                                                      {u"CanPlay"_s, false},
                                                      {u"CanPause"_s, false},
                                                      {u"CanGoNext"_s, false},
                                                      {u"CanGoPrevious"_s, false}}));
}

TEST(MediaPlayer, AJumpOrRestartTellsClientsTheNewPosition) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    RemoteFixture& f = *p.f;
    f.store->toggle();
    f.advance(3);
    p.client->sync();
    p.client->seeks.clear();
    // Back to the start of the same section: nothing else tells clients the position went back.
    f.store->jump(0);
    p.client->sync();
    EXPECT_EQ(p.client->seeks, QList<qlonglong>{0});
    // The jump stopped the countdown, so it has to be started again before there is a position to
    // reset from.
    f.store->toggle();
    f.advance(3);
    f.store->pause();
    p.client->sync();
    f.store->reset();
    p.client->sync();
    // The list was not cleared after the jump: the second 0 comes from the reset, and starting and
    // pausing in between added nothing.
    EXPECT_EQ(p.client->seeks, (QList<qlonglong>{0, 0}));
}

TEST(MediaPlayer, RootInterfaceNamesPacewellRaisesAndQuitsAsTheMenuDoes) {
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    const QString root = BusClient::root;
    EXPECT_EQ(p.client->property(u"Identity"_s, root).toString(), u"Pacewell"_s);
    EXPECT_EQ(p.client->property(u"DesktopEntry"_s, root).toString(), u"app.pacewell.Pacewell"_s);
    EXPECT_TRUE(p.client->property(u"CanRaise"_s, root).toBool());
    p.client->call(root, u"Raise"_s);
    EXPECT_EQ(p.f->raised, 1);
    p.client->call(root, u"Quit"_s);
    // Unlike Raise, quitting need not have happened when the call returns, so it gets up to 5 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.f->quits == 1; }, 5000));
}

TEST(MediaPlayer, ATakenNameLeavesTheRemoteWorkingWithoutThePlayer) {
    PrivateBus bus;
    if (!bus.running())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    QDBusConnection other = bus.connect(u"other"_s);
    // The name must be taken before the fixture is built, since the fixture's player is the one
    // that has to find it in use.
    ASSERT_TRUE(other.registerService(MediaPlayer::serviceName));
    RemoteFixture f(bus.connect(u"pacewell"_s));
    EXPECT_FALSE(f.remote->player().publishOn(bus.connect(u"again"_s)));
    // The same remote still takes commands by its own route, without the bus name.
    EXPECT_FALSE(await(f.remote->run({RemoteCommand::Kind::Toggle})).refused);
    EXPECT_TRUE(f.store->running());
}

namespace {

// playerctl on the fixture's bus; each run waits, with the event loop running so that the player answers.
struct Playerctl {
    QString program = QStandardPaths::findExecutable(u"playerctl"_s);
    // Has to be set from the private bus before the first run.
    QString busAddress;

    struct Run {
        int status = -1;
        QString output;
        QString error;
    };
    Run operator()(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the bus address differs from the user's environment, so playerctl finds this test's
        // player and not one on the desktop's session.
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
        process.setProcessEnvironment(environment);
        process.start(program, QStringList{u"--player=pacewell"_s} + arguments);
        // A run that hangs for 30 s aborts the whole test program, not just this test.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000))
            qFatal("playerctl did not finish");
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }
};

// Every processor busy for at most `seconds`, ended with the test.
struct CpuLoad {
    QProcess stress;
    explicit CpuLoad(int seconds) {
        // Two workers for each thread the machine can run, for example 16 on 8 threads, so that
        // the test's own processes must compete for time.
        const int workers = 2 * std::max(1, QThread::idealThreadCount());
        // The timeout ends the load even if the destructor never runs, as after a qFatal.
        stress.start(
            QStandardPaths::findExecutable(u"stress-ng"_s),
            {u"--cpu"_s, QString::number(workers), u"--timeout"_s, u"%1s"_s.arg(seconds), u"--quiet"_s});
        stress.waitForStarted();
    }
    ~CpuLoad() {
        // The wait follows the kill so that the QProcess is not destroyed while its program still
        // runs.
        stress.kill();
        stress.waitForFinished();
    }
    bool running() const { return stress.state() == QProcess::Running; }
};

} // namespace

TEST(MediaPlayer, PlayerctlDrivesPlaybackAndReadsIt) {
    Playerctl run;
    if (run.program.isEmpty())
        GTEST_SKIP() << "playerctl is not installed";
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    // Known only once the fixture's bus is up, and needed by every run below.
    run.busAddress = p.bus.address();
    RemoteFixture& f = *p.f;
    EXPECT_EQ(run({u"status"_s}).output, u"Stopped"_s);
    run({u"play-pause"_s});
    EXPECT_TRUE(f.store->running());
    EXPECT_EQ(run({u"status"_s}).output, u"Playing"_s);
    run({u"next"_s});
    EXPECT_EQ(f.store->index(), 1);
    EXPECT_EQ(run({u"metadata"_s, u"title"_s}).output, u"Section 2"_s);
    run({u"previous"_s});
    EXPECT_EQ(f.store->index(), 0);
    EXPECT_EQ(run({u"metadata"_s, u"album"_s}).output, u"Demo"_s);
}

// With every processor busy, each command right after reading the title still reaches the player and does
// what it says: nothing answers "No player could handle this command".
TEST(MediaPlayer, PlayerctlCommandsReachThePlayerOnABusyMachine) {
    Playerctl run;
    if (run.program.isEmpty() || QStandardPaths::findExecutable(u"stress-ng"_s).isEmpty())
        GTEST_SKIP() << "playerctl and stress-ng are needed";
    PlayerFixture p;
    if (!p.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    run.busAddress = p.bus.address();
    RemoteFixture& f = *p.f;
    // Declared after the fixture, so the load ends before the player and its bus are torn down.
    const CpuLoad load(40);
    ASSERT_TRUE(load.running());
    // Checks exit status and error text alike, then hands back the output, which callers compare
    // or ignore.
    const auto expectDone = [&](const QStringList& arguments) {
        const Playerctl::Run done = run(arguments);
        EXPECT_EQ(done.status, 0) << arguments.join(u' ').toStdString() << ": " << done.error.toStdString();
        EXPECT_TRUE(done.error.isEmpty()) << done.error.toStdString();
        return done.output;
    };
    // Each round leaves the script Ready at index 0, where the next one begins. A round is 3 × 4
    // commands, two nexts and a stop: 15, or 60 in all.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (int section = 0; section < 3; ++section) {
            EXPECT_EQ(expectDone({u"metadata"_s, u"title"_s}), u"Section %1"_s.arg(section + 1));
            expectDone({u"play-pause"_s});
            EXPECT_TRUE(f.store->running());
            EXPECT_EQ(expectDone({u"status"_s}), u"Playing"_s);
            expectDone({u"play-pause"_s});
            EXPECT_EQ(f.store->stateLabel(), u"Paused"_s);
            // Two nexts for three sections, so the round ends its loop at index 2, and stop then
            // has some way to go back.
            if (section < 2)
                expectDone({u"next"_s});
        }
        EXPECT_EQ(f.store->index(), 2);
        expectDone({u"stop"_s});
        EXPECT_EQ(f.store->index(), 0);
        EXPECT_EQ(f.store->stateLabel(), u"Ready"_s);
    }
}
