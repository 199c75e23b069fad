#include "remote/ObsFollower.h"
#include "core/Chapters.h"
#include "library/TakeRecorder.h"
#include "remote/ObsLink.h"
#include "tests/remote/FakeObs.h"
#include "tests/remote/RemoteFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The remote fixture's window with takes recorded and the link to a fake OBS, followed.
struct Followed : RemoteFixture {
    FakeObs obs;
    ObsLink link;
    TakeRecorder takes{*store, clock.function()};
    ObsFollower::Options options;
    ObsFollower follower{link, *store, takes, [this] { return window->scriptActions(); },
                         [this] { return options; }};
    QSignalSpy notices{&follower, &ObsFollower::notice};
    QList<Take> ended;

    explicit Followed(bool alreadyRecording = false) {
        obs.recording = alreadyRecording;
        window->setStartGate([this] { return follower.interceptStart(); });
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
        {"menu", [](Followed& f) { f.window->scriptActions().play(); }},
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

TEST(ObsFollower, ARefusedStartSaysWhyAndStartsNothing) {
    Followed f;
    f.options.startWithRecording = true;
    f.obs.refuseStart = u"Not enough free disk space."_s;
    f.window->scriptActions().play();
    ASSERT_TRUE(f.notices.wait(5000));
    EXPECT_EQ(f.notices[0][0].toString(), u"OBS did not start recording: Not enough free disk space."_s);
    EXPECT_FALSE(f.store->running());

    f.link.close();
    f.window->scriptActions().play();
    ASSERT_EQ(f.notices.size(), 2);
    EXPECT_EQ(f.notices[1][0].toString(), u"OBS is not connected, so nothing was started."_s);
    EXPECT_FALSE(f.store->running());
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
        f.record(u"STARTED"_s, true);
        f.advance(12);
        f.advance(10);
        f.record(u"STOPPED"_s, false, video);
        ASSERT_FALSE(f.ended.isEmpty());
        const Take& take = f.ended.last();
        const QString stem = videos.filePath(u"2024-05-06 10-00-00"_s + number);
        const QList<Chapter> chapters = Chapters::fromTake(take);
        EXPECT_EQ(chapters.size(), 3);
        EXPECT_EQ(contents(stem + u".chapters.txt"_s), Chapters::youtube(chapters).toUtf8());
        EXPECT_EQ(contents(stem + u".ffmetadata"_s),
                  Chapters::ffmetadata(chapters, take.scriptTitle).toUtf8());
        ASSERT_FALSE(f.notices.isEmpty());
        EXPECT_EQ(
            f.notices.last()[0].toString(),
            u"Saved the chapters beside “2024-05-06 10-00-00.mkv” as “2024-05-06 10-00-00%1.chapters.txt” "
            u"and “2024-05-06 10-00-00%1.ffmetadata”."_s.arg(number));
    }
    EXPECT_EQ(contents(kept.fileName()), "mine");
    EXPECT_EQ(QDir(videos.path()).entryList(QDir::Files | QDir::Hidden).size(), 5); // no temporary left

    // A folder that is not there gets one sentence, not files elsewhere.
    f.record(u"STARTED"_s, true);
    f.advance(5);
    f.record(u"STOPPED"_s, false, videos.filePath(u"gone/take.mkv"_s));
    EXPECT_TRUE(f.notices.last()[0].toString().contains(u"gone"_s))
        << qPrintable(f.notices.last()[0].toString());
}

// Joining a recording halfway, a take that completes before the recording stops still gets its chapters
// and the video's path once OBS names it.
TEST(ObsFollower, ChaptersATakeThatEndedBeforeTheRecordingStopped) {
    Followed f(true);
    f.options.saveChapters = true;
    QTemporaryDir videos;
    f.window->scriptActions().play(); // OBS already records: no StartRecord, the countdown starts
    EXPECT_TRUE(f.store->running());
    f.advance(10);
    f.advance(10);
    f.advance(10);
    ASSERT_EQ(f.ended.size(), 1);
    EXPECT_EQ(f.ended[0].end, TakeEnd::Completed);
    f.record(u"STOPPED"_s, false, videos.filePath(u"late.mkv"_s));
    EXPECT_EQ(contents(videos.filePath(u"late.chapters.txt"_s)),
              Chapters::youtube(Chapters::fromTake(f.ended[0])).toUtf8());
    // Everything sent before the stop has reached the server by now: no start was asked for.
    EXPECT_TRUE(std::ranges::none_of(f.obs.requests, [](const QJsonObject& r) {
        return r.value(u"requestType").toString() == u"StartRecord"_s;
    }));
}
