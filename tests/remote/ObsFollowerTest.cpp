#include "remote/ObsFollower.h"
#include "core/Chapters.h"
#include "library/TakeRecorder.h"
#include "remote/ObsLink.h"
#include "remote/ObsStatusLine.h"
#include "remote/RemoteClient.h"
#include "tests/remote/BusClient.h"
#include "tests/remote/FakeObs.h"
#include "tests/remote/RemoteFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The remote fixture's window with takes recorded and the link to a fake OBS, followed.
struct Followed : RemoteFixture {
    FakeObs obs;
    ObsLink link;
    TakeRecorder takes{*store, clock.function()};
    ObsFollower::Options options;
    ObsFollower follower{
        link, *store, takes, clock.function(), window->actions(), [this] { return options; }};
    QSignalSpy notices{&follower, &ObsFollower::notice};
    QList<Take> ended;

    explicit Followed(bool alreadyRecording = false,
                      const QDBusConnection& bus = QDBusConnection(QStringLiteral("no bus")))
        : RemoteFixture(bus) {
        obs.now = clock.function();
        obs.recording = alreadyRecording;
        window->actions().setStartGate([this] { return follower.interceptStart(); });
        QObject::connect(&takes, &TakeRecorder::takeEnded, [this](const Take& take) { ended.append(take); });
        link.open({u"127.0.0.1"_s, obs.port(), FakeObs::examplePassword});
        if (!QTest::qWaitFor([&] { return link.connected() && link.recording() == alreadyRecording; }, 5000))
            qFatal("no link to the fake OBS");
    }
    // Sends a recording event and waits until the link has passed it on.
    void record(const QString& state, bool active, std::optional<QString> path = std::nullopt) {
        QSignalSpy seen(&link, &ObsLink::recordStateChanged);
        obs.recordEvent(state, active, path);
        if (!seen.wait(5000))
            qFatal("event not seen");
    }
    void trigger(WindowCommands::Command command) const { window->actions().action(command)->trigger(); }
    // Playback ▸ Start, or Pause.
    void play() const { trigger(WindowCommands::Command::StartPause); }
    // A notice came, or comes within a few seconds: the chapters are written off the UI thread.
    bool noticed() { return !notices.isEmpty() || notices.wait(5000); }
    QAbstractButton* startPause() const {
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->text() == store->actionLabel() && button->isVisible())
                return button;
        return nullptr;
    }
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A chapter as an FFmpeg metadata file gives it: title, start and end in milliseconds.
struct Mark {
    QString title;
    qint64 start = 0;
    qint64 end = 0;
    bool operator==(const Mark&) const = default;
};

void PrintTo(const Mark& m, std::ostream* out) {
    *out << m.title.toStdString() << " " << m.start << "-" << m.end;
}

QList<Mark> marksIn(const QByteArray& ffmetadata) {
    QList<Mark> marks;
    for (const QByteArray& line : ffmetadata.split('\n')) {
        if (line == "[CHAPTER]")
            marks.append(Mark{});
        else if (!marks.isEmpty() && line.startsWith("START="))
            marks.last().start = line.mid(6).toLongLong();
        else if (!marks.isEmpty() && line.startsWith("END="))
            marks.last().end = line.mid(4).toLongLong();
        else if (!marks.isEmpty() && line.startsWith("title="))
            marks.last().title = QString::fromUtf8(line.mid(6));
    }
    return marks;
}

// What the user and OBS do, at seconds since the fixture's start.
enum class Do {
    Record,
    ObsPause,
    ObsResume,
    ObsStopping,
    ObsStopped,
    Stall,
    Toggle,
    Tick,
    Next,
    Previous,
    Retake,
    Restart
};

struct Step {
    double at;
    Do what;
    double seconds = 0; // for a stall
};

// Runs `steps` on a fixture whose recording goes to `video`; OBS names that file on starting, as OBS 29 does.
void run(Followed& f, const QList<Step>& steps, const QString& video) {
    f.obs.startPath = video;
    for (const Step& step : steps) {
        f.clock.set(100 + step.at);
        switch (step.what) {
        case Do::Record:
            f.record(u"STARTING"_s, false);
            f.record(u"STARTED"_s, true, video);
            break;
        case Do::ObsPause:
            f.record(u"PAUSED"_s, false);
            break;
        case Do::ObsResume:
            f.record(u"RESUMED"_s, true);
            break;
        case Do::ObsStopping:
            f.record(u"STOPPING"_s, false);
            break;
        case Do::ObsStopped:
            f.record(u"STOPPED"_s, false, video);
            break;
        case Do::Stall:
            f.obs.stalled += step.seconds;
            break;
        case Do::Toggle:
            f.play();
            break;
        case Do::Tick:
            f.store->tick();
            break;
        case Do::Next:
            f.trigger(WindowCommands::Command::NextSection);
            break;
        case Do::Previous:
            f.trigger(WindowCommands::Command::PreviousSection);
            break;
        case Do::Retake:
            f.trigger(WindowCommands::Command::RetakeSection);
            break;
        case Do::Restart:
            f.trigger(WindowCommands::Command::RestartScript);
            break;
        }
    }
}

} // namespace

// The countdown does what the recording does, and stopping it ends the take with the video's path.
TEST(ObsFollower, FollowsEveryRecordingState) {
    Followed f;
    f.record(u"STARTING"_s, false);
    EXPECT_FALSE(f.store->running());
    f.record(u"STARTED"_s, true);
    EXPECT_TRUE(f.store->running());
    EXPECT_TRUE(f.takes.takeInProgress());
    f.advance(3);
    f.record(u"PAUSED"_s, true);
    EXPECT_FALSE(f.store->running());
    EXPECT_TRUE(f.store->started());
    f.record(u"RESUMED"_s, true);
    EXPECT_TRUE(f.store->running());
    f.advance(12);
    f.record(u"STOPPING"_s, true);
    EXPECT_TRUE(f.store->running());
    f.record(u"STOPPED"_s, false, u"/videos/take.mkv"_s);
    EXPECT_FALSE(f.store->running());
    EXPECT_EQ(f.store->index(), 0);
    EXPECT_FALSE(f.store->started());
    ASSERT_EQ(f.ended.size(), 1);
    EXPECT_EQ(f.ended[0].recordingPath, u"/videos/take.mkv"_s);
    EXPECT_EQ(f.ended[0].entries.size(), 2);
    EXPECT_TRUE(f.notices.isEmpty()); // no chapters asked for
}

// A recording that starts on a paused section, or while a sheet disables playback, starts nothing.
TEST(ObsFollower, StartsOnlyACuedScriptThatTheMenuCouldStart) {
    Followed f;
    f.store->toggle();
    f.advance(2);
    f.store->toggle();
    f.record(u"STARTED"_s, true);
    EXPECT_FALSE(f.store->running());
    f.record(u"STOPPED"_s, false, u"/v/a.mkv"_s);

    f.openSheet();
    f.record(u"STARTED"_s, true);
    EXPECT_FALSE(f.store->running());
    f.closeSheet();
}

// With the option on, Start asks OBS to record and the countdown begins once OBS says it records.
TEST(ObsFollower, StartsOBSFirstWhenAsked) {
    const struct {
        const char* name;
        std::function<void(Followed&)> start;
    } starts[] = {
        {"menu", [](Followed& f) { f.play(); }},
        {"button", [](Followed& f) { f.startPause()->click(); }},
    };
    for (const auto& s : starts) {
        Followed f;
        f.options.startWithRecording = true;
        ASSERT_TRUE(f.startPause()) << s.name;
        QSignalSpy running(f.store.get(), &Store::runningChanged);
        s.start(f);
        EXPECT_FALSE(f.store->running()) << s.name;
        ASSERT_TRUE(running.wait(5000)) << s.name;
        EXPECT_TRUE(f.store->running()) << s.name;
        EXPECT_TRUE(f.obs.waitForRequest(u"StartRecord"_s)) << s.name;
        // Pausing while recording is the countdown's own business.
        s.start(f);
        EXPECT_FALSE(f.store->running()) << s.name;
    }
}

// A second Start while OBS has not answered the first asks nothing more of OBS.
TEST(ObsFollower, AStartThatWaitsForOBSIsAskedOnce) {
    Followed f;
    f.options.startWithRecording = true;
    f.play();
    f.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.store->running(); }, 5000));
    EXPECT_EQ(std::ranges::count_if(f.obs.requests,
                                    [](const QJsonObject& r) {
                                        return r.value(u"requestType").toString() == u"StartRecord"_s;
                                    }),
              1);
}

TEST(ObsFollower, ARefusedStartSaysWhyAndStartsNothing) {
    Followed f;
    f.options.startWithRecording = true;
    f.obs.refuseStart = u"Not enough free disk space."_s;
    f.play();
    ASSERT_TRUE(f.noticed());
    EXPECT_EQ(f.notices[0][0].toString(), u"OBS did not start recording: Not enough free disk space."_s);
    EXPECT_FALSE(f.store->running());

    f.link.close();
    f.play();
    ASSERT_EQ(f.notices.size(), 2);
    EXPECT_EQ(f.notices[1][0].toString(), u"OBS is not connected, so nothing was started."_s);
    EXPECT_FALSE(f.store->running());
}

// A start from outside the window that OBS must begin answers only once OBS has: the command line and the
// media player report a refusal in the window's sentence, and nothing that did nothing reports success.
TEST(ObsFollower, AStartFromOutsideReportsWhatOBSSaid) {
    PrivateBus bus;
    if (!bus.running())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    const struct {
        const char* name;
        std::function<void(Followed&)> prepare;
        QString refusal; // empty: OBS records and the countdown starts
    } cases[] = {
        {"not connected", [](Followed& f) { f.link.close(); },
         u"OBS is not connected, so nothing was started."_s},
        {"refused", [](Followed& f) { f.obs.refuseStart = u"Not enough free disk space."_s; },
         u"OBS did not start recording: Not enough free disk space."_s},
        {"accepted", [](Followed&) {}, {}},
    };
    int connections = 0;
    for (const auto& c : cases) {
        for (const QString& route : {u"--toggle"_s, u"Play"_s, u"PlayPause"_s}) {
            SCOPED_TRACE(std::string(c.name) + " " + route.toStdString());
            Followed f(false, bus.connect(u"pacewell%1"_s.arg(++connections)));
            BusClient client(bus.connect(u"client%1"_s.arg(connections)));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return client.property(u"PlaybackStatus"_s).isValid(); }, 5000));
            f.channel->start();
            f.channel->listen();
            f.options.startWithRecording = true;
            c.prepare(f);
            QString refusal;
            if (route.startsWith(u"--"_s)) {
                const QString path = f.library.path(), folder = f.runtime.path();
                const RemoteClient::Outcome outcome = await(QtConcurrent::run([=] {
                    return RemoteClient::send(SingleInstance(path, folder), {RemoteCommand::Kind::Toggle});
                }));
                EXPECT_EQ(outcome.exitStatus, c.refusal.isEmpty() ? 0 : 2);
                refusal = outcome.error;
            } else {
                const QDBusMessage reply = client.call(BusClient::player, route);
                if (reply.type() == QDBusMessage::ErrorMessage)
                    refusal = reply.errorMessage();
            }
            EXPECT_EQ(refusal, c.refusal);
            EXPECT_EQ(f.store->running(), c.refusal.isEmpty());
        }
    }
}

// The chapters land beside the video under its name, never over a file already there, and hold the
// take's chapters exactly.
TEST(ObsFollower, SavesChaptersBesideTheVideo) {
    Followed f;
    f.options.saveChapters = true;
    QTemporaryDir videos;
    const QString video = videos.filePath(u"2024-05-06 10-00-00.mkv"_s);
    QFile kept(videos.filePath(u"2024-05-06 10-00-00.chapters.txt"_s));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("mine") == 4);
    kept.close();
    for (const QString& number : {u" 2"_s, u" 3"_s}) {
        f.notices.clear();
        f.record(u"STARTED"_s, true);
        f.advance(12);
        f.advance(10);
        f.record(u"STOPPING"_s, false);
        f.record(u"STOPPED"_s, false, video);
        ASSERT_TRUE(f.noticed());
        ASSERT_FALSE(f.ended.isEmpty());
        const Take& take = f.ended.last();
        const QString stem = videos.filePath(u"2024-05-06 10-00-00"_s + number);
        const QList<Chapter> chapters{
            {0, 10, u"Section 1"_s}, {10, 20, u"Section 2"_s}, {20, 22, u"Section 3"_s}};
        EXPECT_EQ(contents(stem + u".chapters.txt"_s), Chapters::youtube(chapters).toUtf8());
        EXPECT_EQ(contents(stem + u".ffmetadata"_s).toStdString(),
                  Chapters::ffmetadata(chapters, take.scriptTitle).toStdString());
        EXPECT_EQ(
            f.notices.last()[0].toString(),
            u"Saved the chapters beside “2024-05-06 10-00-00.mkv” as “2024-05-06 10-00-00%1.chapters.txt” "
            u"and “2024-05-06 10-00-00%1.ffmetadata”."_s.arg(number));
    }
    EXPECT_EQ(contents(kept.fileName()), "mine");
    EXPECT_EQ(QDir(videos.path()).entryList(QDir::Files | QDir::Hidden).size(), 5); // no temporary left

    // A folder that is not there gets one sentence, not files elsewhere.
    f.notices.clear();
    f.record(u"STARTED"_s, true);
    f.advance(5);
    f.record(u"STOPPING"_s, false);
    f.record(u"STOPPED"_s, false, videos.filePath(u"gone/take.mkv"_s));
    ASSERT_TRUE(f.noticed());
    EXPECT_TRUE(f.notices.last()[0].toString().contains(u"gone"_s))
        << qPrintable(f.notices.last()[0].toString());
}

// Joining a recording halfway, OBS's counter says where the video is; a take that completes before the
// recording stops still gets its chapters and the video's path once OBS names it.
TEST(ObsFollower, ChaptersATakeThatEndedBeforeTheRecordingStopped) {
    Followed f(true); // OBS has recorded since 0: its counter reads 100 - 1.2 s when the link comes at 100
    f.options.saveChapters = true;
    QTemporaryDir videos;
    f.play(); // OBS already records: no StartRecord, the countdown starts
    EXPECT_TRUE(f.store->running());
    f.advance(10);
    f.advance(10);
    f.advance(10);
    ASSERT_EQ(f.ended.size(), 1);
    EXPECT_EQ(f.ended[0].end, TakeEnd::Completed);
    f.clock.set(135);
    f.record(u"STOPPING"_s, false);
    f.record(u"STOPPED"_s, false, videos.filePath(u"late.mkv"_s));
    ASSERT_TRUE(f.noticed());
    EXPECT_EQ(marksIn(contents(videos.filePath(u"late.ffmetadata"_s))),
              (QList<Mark>{{u"Section 1"_s, 98800, 108800},
                           {u"Section 2"_s, 108800, 118800},
                           {u"Section 3"_s, 118800, 133800}}));
    // Everything sent before the stop has reached the server by now: no start was asked for.
    EXPECT_TRUE(std::ranges::none_of(f.obs.requests, [](const QJsonObject& r) {
        return r.value(u"requestType").toString() == u"StartRecord"_s;
    }));
}

// The chapters beside the video are on the file's own timeline, whatever paused the countdown but not the
// recorder, however late OBS's frame counter runs. Times worked out by hand from the steps: the file's time
// runs from STARTED, stands while OBS pauses and ends at STOPPING. Sections of 10 s.
TEST(ObsFollower, ChaptersOnTheVideosTimelineTable) {
    const struct {
        const char* name;
        QList<Step> steps;
        QList<Mark> chapters;
    } cases[] = {
        {"straight through",
         {{0, Do::Record}, {10.5, Do::Tick}, {20.5, Do::Tick}, {25, Do::ObsStopping}, {26.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 10000}, {u"Section 2"_s, 10000, 20000}, {u"Section 3"_s, 20000, 25000}}},
        {"paused in Pacewell only for 8 s: the video holds the pause",
         {{0, Do::Record},
          {4, Do::Toggle},
          {12, Do::Toggle},
          {18.5, Do::Tick},
          {25, Do::ObsStopping},
          {26.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 18000}, {u"Section 2"_s, 18000, 25000}}},
        {"paused in OBS for 8 s: the video does not",
         {{0, Do::Record},
          {4, Do::ObsPause},
          {12, Do::ObsResume},
          {18.5, Do::Tick},
          {25, Do::ObsStopping},
          {26.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 10000}, {u"Section 2"_s, 10000, 17000}}},
        {"a restart after a flub while OBS kept going: the second take's chapters",
         {{0, Do::Record},
          {4, Do::Restart},
          {6, Do::Toggle},
          {16.5, Do::Tick},
          {20, Do::ObsStopping},
          {21.2, Do::ObsStopped}},
         {{u"Section 1"_s, 6000, 16000}, {u"Section 2"_s, 16000, 20000}}},
        {"back to section 2 from section 3: its last stay",
         {{0, Do::Record},
          {10.5, Do::Tick},
          {20.5, Do::Tick},
          {23, Do::Previous},
          {24, Do::Toggle},
          {34.5, Do::Tick},
          {40, Do::ObsStopping},
          {41.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 23000}, {u"Section 2"_s, 23000, 34000}, {u"Section 3"_s, 34000, 40000}}},
        {"Next while paused: the section begins when it is shown",
         {{0, Do::Record},
          {4, Do::Toggle},
          {6, Do::Next},
          {8, Do::Toggle},
          {18.5, Do::Tick},
          {22, Do::ObsStopping},
          {23.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 6000}, {u"Section 2"_s, 6000, 18000}, {u"Section 3"_s, 18000, 22000}}},
        {"the countdown started 5 s before the recording",
         {{0, Do::Toggle},
          {5, Do::Record},
          {10.5, Do::Tick},
          {20.5, Do::Tick},
          {24, Do::ObsStopping},
          {25.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 5000}, {u"Section 2"_s, 5000, 15000}, {u"Section 3"_s, 15000, 19000}}},
        {"the recording started in the middle of section 2",
         {{0, Do::Toggle},
          {10.5, Do::Tick},
          {13, Do::Record},
          {20.5, Do::Tick},
          {26, Do::ObsStopping},
          {27.2, Do::ObsStopped}},
         {{u"Section 2"_s, 0, 7000}, {u"Section 3"_s, 7000, 13000}}},
        {"the recording stopped in section 2, section 3 began before OBS named the file",
         {{0, Do::Record}, {10.5, Do::Tick}, {15, Do::ObsStopping}, {20.5, Do::Tick}, {21.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 10000}, {u"Section 2"_s, 10000, 15000}}},
        {"OBS stalled for 2 s: its counter falls behind, the file does not",
         {{0, Do::Record},
          {3, Do::Stall, 2},
          {10.5, Do::Tick},
          {20.5, Do::Tick},
          {25, Do::ObsStopping},
          {26.2, Do::ObsStopped}},
         {{u"Section 1"_s, 0, 10000}, {u"Section 2"_s, 10000, 20000}, {u"Section 3"_s, 20000, 25000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Followed f;
        f.options.saveChapters = true;
        QTemporaryDir videos;
        const QString video = videos.filePath(u"take.mkv"_s);
        run(f, c.steps, video);
        ASSERT_TRUE(f.noticed());
        EXPECT_EQ(marksIn(contents(videos.filePath(u"take.ffmetadata"_s))), c.chapters);
        // The take file keeps the same places.
        ASSERT_FALSE(f.ended.isEmpty());
        const Take& take = f.ended.last();
        EXPECT_EQ(take.recordingPath, video);
        QList<Mark> stored;
        for (const Chapter& chapter : Chapters::ofTake(take))
            stored.append(
                {chapter.title, std::llround(chapter.start * 1000), std::llround(chapter.end * 1000)});
        EXPECT_EQ(stored, c.chapters);
    }
}

// Every attempt over retakes lies where the video shows it, times worked out by hand (sections of 10 s): a
// pause in OBS stands the video still and pauses the countdown with it; a retake while OBS is paused starts
// the countdown, and what it counts before OBS resumes is not in the video. The chapters beside the video
// start where each section's kept attempt does.
TEST(ObsFollower, AttemptsOnTheVideosTimelineTable) {
    const struct {
        const char* name;
        QList<Step> steps;
        QList<VideoSpan> attempts; // every entry's place in the video
        QList<QList<qsizetype>> perSection;
        QList<Mark> chapters;
    } cases[] = {
        {"a retake while OBS records",
         {{0, Do::Record},
          {4, Do::Retake},
          {14.5, Do::Tick},
          {24.5, Do::Tick},
          {30, Do::ObsStopping},
          {31.2, Do::ObsStopped}},
         {{0, 4}, {4, 14}, {14, 24}, {24, 30}},
         {{0, 1}, {2}, {3}},
         {{u"Section 1"_s, 4000, 14000}, {u"Section 2"_s, 14000, 24000}, {u"Section 3"_s, 24000, 30000}}},
        {"a retake after a pause in OBS only",
         {{0, Do::Record},
          {4, Do::ObsPause},
          {8, Do::ObsResume},
          {10, Do::Retake},
          {20.5, Do::Tick},
          {25, Do::ObsStopping},
          {26.2, Do::ObsStopped}},
         {{0, 6}, {6, 16}, {16, 21}},
         {{0, 1}, {2}, {}},
         {{u"Section 1"_s, 6000, 16000}, {u"Section 2"_s, 16000, 21000}}},
        {"a retake during a pause in OBS",
         {{0, Do::Record},
          {4, Do::ObsPause},
          {6, Do::Retake},
          {9, Do::ObsResume},
          {16.5, Do::Tick},
          {20, Do::ObsStopping},
          {21.2, Do::ObsStopped}},
         {{0, 4}, {4, 11}, {11, 15}},
         {{0, 1}, {2}, {}},
         {{u"Section 1"_s, 4000, 11000}, {u"Section 2"_s, 11000, 15000}}},
        {"retakes in the second section after going back to it",
         {{0, Do::Record},
          {10.5, Do::Tick},
          {13, Do::Next},
          {14, Do::Toggle},
          {16, Do::Previous},
          {17, Do::Toggle},
          {19, Do::Retake},
          {29.5, Do::Tick},
          {32, Do::ObsStopping},
          {33.2, Do::ObsStopped}},
         {{0, 10}, {10, 13}, {13, 16}, {16, 19}, {19, 29}, {29, 32}},
         {{0}, {1, 3, 4}, {2, 5}},
         {{u"Section 1"_s, 0, 19000}, {u"Section 2"_s, 19000, 29000}, {u"Section 3"_s, 29000, 32000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Followed f;
        f.options.saveChapters = true;
        QTemporaryDir videos;
        const QString video = videos.filePath(u"take.mkv"_s);
        run(f, c.steps, video);
        ASSERT_TRUE(f.noticed());
        ASSERT_FALSE(f.ended.isEmpty());
        const Take& take = f.ended.last();
        QList<VideoSpan> places;
        for (const TakeEntry& entry : take.entries)
            places.append(entry.video.value_or(VideoSpan{-1, -1}));
        EXPECT_EQ(places, c.attempts);
        for (int section = 0; section < 3; ++section)
            EXPECT_EQ(take.attempts(section), c.perSection.at(section)) << section;
        EXPECT_EQ(marksIn(contents(videos.filePath(u"take.ffmetadata"_s))), c.chapters);
    }
}

// When OBS goes away mid-recording the countdown stops where it is and the take ends as interrupted, with
// the partial video's path: the link drops, or OBS ends the recording without being asked.
TEST(ObsFollower, ARecorderThatGoesAwayInterruptsTheTake) {
    const struct {
        const char* name;
        std::function<void(Followed&)> goAway;
        QString sentence;
    } cases[] = {
        {"the link drops", [](Followed& f) { f.obs.client->abort(); },
         u"The link to OBS was lost while it recorded, so the countdown was paused and the take ended."_s},
        {"OBS stops by itself", [](Followed& f) { f.record(u"STOPPED"_s, false, u"/videos/take.mkv"_s); },
         u"OBS stopped recording by itself, so the countdown was paused and the take ended."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Followed f;
        QSignalSpy interrupted(&f.follower, &ObsFollower::interrupted);
        run(f, {{0, Do::Record}, {10.5, Do::Tick}}, u"/videos/take.mkv"_s);
        f.clock.set(113);
        c.goAway(f);
        ASSERT_TRUE(interrupted.count() == 1 || interrupted.wait(5000));
        EXPECT_EQ(interrupted[0][0].toString(), c.sentence);
        EXPECT_FALSE(f.store->running());
        EXPECT_TRUE(f.store->started());
        EXPECT_EQ(f.store->index(), 1);
        ASSERT_EQ(f.ended.size(), 1);
        const Take& take = f.ended[0];
        EXPECT_EQ(take.end, TakeEnd::Interrupted);
        EXPECT_EQ(take.recordingPath, u"/videos/take.mkv"_s);
        ASSERT_EQ(take.entries.size(), 2);
        EXPECT_EQ(take.entries[0].video, (VideoSpan{0, 10}));
        EXPECT_EQ(take.entries[1].video, (VideoSpan{10, 13}));
        // The countdown does not run on to its end meanwhile.
        f.clock.set(200);
        f.store->tick();
        EXPECT_FALSE(f.store->finished());
    }
}

// Where OBS can mark chapters in its file, each section start becomes a named chapter while it records.
TEST(ObsFollower, MarksEachSectionInTheFileWhereOBSCan) {
    Followed f;
    f.obs.canMarkChapters = true;
    f.link.close();
    f.link.open({u"127.0.0.1"_s, f.obs.port(), FakeObs::examplePassword});
    ASSERT_TRUE(f.obs.waitForRequest(u"GetVersion"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.link.canMarkChapters(); }, 5000));
    run(f,
        {{0, Do::Record},
         {10.5, Do::Tick},
         {12, Do::ObsPause},
         {13, Do::Next},
         {14, Do::ObsResume},
         {15, Do::Toggle}},
        u"/v/a.mp4"_s);
    f.link.startRecording(); // a marker: every request before it has arrived once it has
    ASSERT_TRUE(f.obs.waitForRequest(u"StartRecord"_s));
    QStringList names;
    for (const QJsonObject& request : f.obs.requests)
        if (request.value(u"requestType").toString() == u"CreateRecordChapter"_s)
            names.append(request.value(u"requestData").toObject().value(u"chapterName").toString());
    // Section 3 was entered while OBS was paused: the file has no place for it then.
    EXPECT_EQ(names, (QStringList{u"Section 1"_s, u"Section 2"_s}));
}

// A notice holds the status line for a while, then the link's status is back; a sentence about an
// interrupted take stays until the next recording starts, whatever the link says meanwhile.
TEST(ObsStatusLine, ANoticeHoldsTheLineForAWhile) {
    Followed f;
    f.link.setRetryDelays(20ms, 80ms);
    f.options.saveChapters = true;
    ObsStatusLine line(f.link, f.follower, 150ms);
    QSignalSpy changed(&line, &ObsStatusLine::textChanged);
    EXPECT_EQ(line.text(), u"Connected to OBS"_s);
    QTemporaryDir videos;
    run(f, {{0, Do::Record}, {5, Do::ObsStopping}, {6, Do::ObsStopped}}, videos.filePath(u"a.mkv"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return line.text().startsWith(u"Saved the chapters beside"_s); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.text() == u"Connected to OBS"_s; }, 5000));
    EXPECT_EQ(changed.size(), 2);

    run(f, {{10, Do::Record}}, videos.filePath(u"b.mkv"_s));
    f.obs.client->abort();
    const QString lost =
        u"The link to OBS was lost while it recorded, so the countdown was paused and the take ended."_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.text() == lost; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.link.connected(); }, 5000));
    changed.clear();
    EXPECT_FALSE(changed.wait(400)) << "past the notice's time, the sentence stays";
    EXPECT_EQ(line.text(), lost);
    f.record(u"STARTED"_s, true);
    EXPECT_EQ(line.text(), u"Connected to OBS"_s);
}
