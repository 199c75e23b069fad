#include "library/TakeRecorder.h"
#include "core/VideoTimeline.h"
#include "library/Store.h"
#include "tests/library/StoreHarness.h"
#include "tests/support/TakeSamples.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed date in UTC, so the start date can be compared exactly. It is independent of the fake
// clock, which only measures offsets.
const QDateTime wallStart = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

// A Store on sections of 10, 20 and 30 seconds (and a second script to switch to), recorded from the
// clock at 100; every step sets the clock to 100 + `at` first.
struct Recorded : StoreHarness {
    Recording other = makeRecording(2, 10, u"Other"_s);
    // The base class has built the store and the clock by the time this member is initialised, and
    // members are destroyed before the base, so the recorder never outlives the store it refers
    // to.
    TakeRecorder recorder{*store, clock.function(), [] { return wallStart; }};
    QList<Take> takes;

    Recorded() {
        loadWith({scriptOf({10, 20, 30}), other});
        QObject::connect(&recorder, &TakeRecorder::takeEnded,
                         [this](const Take& take) { takes.append(take); });
    }
    // With a take started at offset 0, these offsets are also the times expected in its entries.
    void at(double offset) { clock.set(100 + offset); }
};

enum class Act { Toggle, Tick, Jump, Retake, Reset, ChooseOther, EndTake };

struct Step {
    // Seconds after 100, counted from the same origin for every step of a run, not from the step
    // before.
    double at;
    Act act;
    // Read by Jump alone; the default lets the other steps leave it out.
    int section = 0;
};

void run(Recorded& r, const Step& step) {
    r.at(step.at);
    switch (step.act) {
    case Act::Toggle:
        r.store->toggle();
        break;
    case Act::Tick:
        r.store->tick();
        break;
    case Act::Jump:
        r.store->jump(step.section);
        break;
    case Act::Retake:
        r.store->retake();
        break;
    case Act::Reset:
        r.store->reset();
        break;
    case Act::ChooseOther:
        r.store->choose(r.other.id);
        break;
    case Act::EndTake:
        r.recorder.endTake();
        break;
    }
}

using namespace TakeExits;

} // namespace

// Each run as the user drives it, against offsets worked out by hand from the section lengths. Ticks come
// a little late on purpose: a section still ends on its deadline, not at the tick that noticed it.
TEST(TakeRecorder, RecordsWhatHappenedTable) {
    struct Case {
        const char* name;
        bool autoAdvance;
        QList<Step> steps;
        QList<TakeEntry> entries; // section, entered, paused, waiting, left, exit
        TakeEnd end;
    };
    const Case cases[] = {
        {"straight run with auto advance",
         true,
         {{0, Act::Toggle}, {10.25, Act::Tick}, {30.5, Act::Tick}, {60.25, Act::Tick}},
         {{0, 0, 0, 0, 10, Auto}, {1, 10, 0, 0, 30, Auto}, {2, 30, 0, 0, 60, Auto}},
         TakeEnd::Completed},
        {"held at zero, then Next and Finish",
         false,
         {{0, Act::Toggle},
          {12, Act::Tick},
          {15, Act::Toggle},
          {35.5, Act::Tick},
          {36, Act::Toggle},
          {66, Act::Tick},
          {70, Act::Toggle}},
         {{0, 0, 0, 5, 15, Next}, {1, 15, 0, 1, 36, Next}, {2, 36, 0, 4, 70, Next}},
         TakeEnd::Completed},
        {"pause and resume",
         true,
         {{0, Act::Toggle},
          {4, Act::Toggle},
          {9, Act::Toggle},
          {15, Act::Tick},
          {35, Act::Tick},
          {65, Act::Tick}},
         {{0, 0, 5, 0, 15, Auto}, {1, 15, 0, 0, 35, Auto}, {2, 35, 0, 0, 65, Auto}},
         TakeEnd::Completed},
        {"pause after a missed tick lands in the section the clock is in",
         true,
         {{0, Act::Toggle}, {12, Act::Toggle}, {20, Act::Toggle}, {38, Act::Tick}, {68, Act::Tick}},
         {{0, 0, 0, 0, 10, Auto}, {1, 10, 8, 0, 38, Auto}, {2, 38, 0, 0, 68, Auto}},
         TakeEnd::Completed},
        {"jump back, then start again",
         true,
         {{0, Act::Toggle},
          {10.5, Act::Tick},
          {31, Act::Tick},
          {33, Act::Jump, 1},
          {35, Act::Toggle},
          {55, Act::Tick},
          {85, Act::Tick}},
         {{0, 0, 0, 0, 10, Auto},
          {1, 10, 0, 0, 30, Auto},
          {2, 30, 0, 0, 33, Jump},
          {1, 33, 2, 0, 55, Auto},
          {2, 55, 0, 0, 85, Auto}},
         TakeEnd::Completed},
        {"restart mid-take",
         true,
         {{0, Act::Toggle}, {12, Act::Tick}, {14, Act::Reset}},
         {{0, 0, 0, 0, 10, Auto}, {1, 10, 0, 0, 14, Over}},
         TakeEnd::Restarted},
        {"another script chosen",
         true,
         {{0, Act::Toggle}, {5, Act::Toggle}, {7, Act::ChooseOther}},
         {{0, 0, 2, 0, 7, Over}},
         TakeEnd::OtherScript},
        {"a stall of several sections: one late tick",
         true,
         {{0, Act::Toggle}, {45, Act::Tick}, {61, Act::Tick}},
         {{0, 0, 0, 0, 10, Auto}, {1, 10, 0, 0, 30, Auto}, {2, 30, 0, 0, 60, Auto}},
         TakeEnd::Completed},
        {"a stall past the end",
         true,
         {{0, Act::Toggle}, {200, Act::Tick}},
         {{0, 0, 0, 0, 10, Auto}, {1, 10, 0, 0, 30, Auto}, {2, 30, 0, 0, 60, Auto}},
         TakeEnd::Completed},
        {"the program quits while held",
         false,
         {{0, Act::Toggle}, {11, Act::Tick}, {13, Act::EndTake}},
         {{0, 0, 0, 3, 13, Over}},
         TakeEnd::Quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded r;
        r.store->setAutoAdvance(c.autoAdvance);
        for (const Step& step : c.steps)
            run(r, step);
        ASSERT_EQ(r.takes.size(), 1);
        const Take& take = r.takes.first();
        EXPECT_EQ(take.entries, c.entries);
        EXPECT_EQ(take.end, c.end);
        EXPECT_FALSE(r.recorder.takeInProgress());
    }
}

// Every attempt at a section over retakes, against offsets worked out by hand: a retake ends the attempt
// where it was pressed (its pause or hold with it) and starts the section again from its full length,
// running. Sections of 10, 20 and 30 s.
TEST(TakeRecorder, RecordsEveryAttemptOverRetakesTable) {
    struct Case {
        const char* name;
        bool autoAdvance;
        QList<Step> steps;
        QList<TakeEntry> entries;
        TakeEnd end;
        QList<QList<qsizetype>> attempts; // of each section
    };
    const Case cases[] = {
        {"while running",
         true,
         {{0, Act::Toggle}, {4, Act::Retake}, {14.5, Act::Tick}, {34.25, Act::Tick}, {64.5, Act::Tick}},
         {{0, 0, 0, 0, 4, Again}, {0, 4, 0, 0, 14, Auto}, {1, 14, 0, 0, 34, Auto}, {2, 34, 0, 0, 64, Auto}},
         TakeEnd::Completed,
         {{0, 1}, {2}, {3}}},
        {"while paused, and twice in the second section",
         true,
         {{0, Act::Toggle},
          {3, Act::Toggle},
          {8, Act::Retake},
          {18.5, Act::Tick},
          {20, Act::Retake},
          {21, Act::Retake},
          {41.5, Act::Tick},
          {71.5, Act::Tick}},
         {{0, 0, 5, 0, 8, Again},
          {0, 8, 0, 0, 18, Auto},
          {1, 18, 0, 0, 20, Again},
          {1, 20, 0, 0, 21, Again},
          {1, 21, 0, 0, 41, Auto},
          {2, 41, 0, 0, 71, Auto}},
         TakeEnd::Completed,
         {{0, 1}, {2, 3, 4}, {5}}},
        {"while held at zero",
         false,
         {{0, Act::Toggle},
          {11, Act::Tick},
          {13, Act::Retake},
          {24, Act::Tick},
          {25, Act::Toggle},
          {30, Act::EndTake}},
         {{0, 0, 0, 3, 13, Again}, {0, 13, 0, 2, 25, Next}, {1, 25, 0, 0, 30, Over}},
         TakeEnd::Quit,
         {{0, 1}, {2}, {}}},
        {"after Next and back",
         true,
         {{0, Act::Toggle},
          {10.5, Act::Tick},
          {12, Act::Jump, 2},
          {13, Act::Toggle},
          {15, Act::Jump, 1},
          {16, Act::Toggle},
          {18, Act::Retake},
          {38.5, Act::Tick},
          {68.5, Act::Tick}},
         {{0, 0, 0, 0, 10, Auto},
          {1, 10, 0, 0, 12, Jump},
          {2, 12, 1, 0, 15, Jump},
          {1, 15, 1, 0, 18, Again},
          {1, 18, 0, 0, 38, Auto},
          {2, 38, 0, 0, 68, Auto}},
         TakeEnd::Completed,
         {{0}, {1, 3, 4}, {2, 5}}},
        {"a retake after the section's deadline, before the tick that would end it",
         true,
         {{0, Act::Toggle}, {10.02, Act::Retake}, {20.5, Act::Tick}, {40.5, Act::Tick}, {70.5, Act::Tick}},
         {{0, 0, 0, 0, 10.02, Again},
          {0, 10.02, 0, 0, 20.02, Auto},
          {1, 20.02, 0, 0, 40.02, Auto},
          {2, 40.02, 0, 0, 70.02, Auto}},
         TakeEnd::Completed,
         {{0, 1}, {2}, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded r;
        r.store->setAutoAdvance(c.autoAdvance);
        for (const Step& step : c.steps)
            run(r, step);
        ASSERT_EQ(r.takes.size(), 1);
        const Take& take = r.takes.first();
        ASSERT_EQ(take.entries.size(), c.entries.size());
        for (qsizetype i = 0; i < take.entries.size(); ++i) {
            const TakeEntry& got = take.entries.at(i);
            const TakeEntry& want = c.entries.at(i);
            EXPECT_EQ(got.section, want.section) << i;
            EXPECT_NEAR(got.enteredAt, want.enteredAt, 1e-9) << i;
            EXPECT_NEAR(got.pausedSeconds, want.pausedSeconds, 1e-9) << i;
            EXPECT_NEAR(got.waitingSeconds, want.waitingSeconds, 1e-9) << i;
            EXPECT_NEAR(got.leftAt, want.leftAt, 1e-9) << i;
            EXPECT_EQ(got.exit, want.exit) << i;
        }
        EXPECT_EQ(take.end, c.end);
        for (int section = 0; section < 3; ++section)
            EXPECT_EQ(take.attempts(section), c.attempts.at(section)) << section;
    }
}

// A retake needs a section of a started script: at rest or once complete it does nothing.
TEST(TakeRecorder, ARetakeOutsideAStartedSectionDoesNothing) {
    Recorded r;
    QSignalSpy retaken(r.store.get(), &Store::retaken);
    r.store->retake();
    EXPECT_FALSE(r.store->running());
    EXPECT_FALSE(r.recorder.takeInProgress());
    r.store->toggle();
    r.at(100);
    r.store->tick();
    ASSERT_TRUE(r.store->finished());
    r.store->retake();
    EXPECT_TRUE(r.store->finished());
    EXPECT_EQ(retaken.count(), 0);

    // Paused in the second section: the section starts again, running.
    r.store->jump(1);
    r.store->toggle();
    r.at(104);
    r.store->pause();
    EXPECT_EQ(r.store->remaining(), 16);
    r.store->retake();
    EXPECT_TRUE(r.store->running());
    EXPECT_EQ(r.store->index(), 1);
    EXPECT_EQ(r.store->remaining(), 20);
    EXPECT_EQ(retaken.count(), 1);
}

TEST(TakeRecorder, KeepsThePlanAndTheStartDate) {
    Recorded r;
    const Recording script = *r.store->recording();
    r.store->jump(1);
    r.at(3);
    r.store->toggle();
    EXPECT_TRUE(r.recorder.takeInProgress());
    r.at(10);
    r.recorder.endTake();
    ASSERT_EQ(r.takes.size(), 1);
    const Take& take = r.takes.first();
    EXPECT_EQ(take.scriptId, script.id);
    EXPECT_EQ(take.scriptTitle, script.title);
    EXPECT_EQ(take.startedAt, wallStart);
    ASSERT_EQ(take.sections.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(take.sections[i].id, script.cues[i].id);
        EXPECT_EQ(take.sections[i].title, script.cues[i].title);
        EXPECT_EQ(take.sections[i].plannedSeconds, script.cues[i].seconds);
    }
    // Started from a cued later section: the take begins there.
    EXPECT_EQ(take.entries, (QList<TakeEntry>{{1, 0, 0, 0, 7, Over}}));
}

// A take begins only from a cued section: resuming a pause the recorder never saw start is no take, and a
// replay of a finished script is a new one.
TEST(TakeRecorder, BeginsOnlyFromACuedSection) {
    Recorded r;
    r.store->toggle();
    r.at(2);
    r.store->toggle();
    r.recorder.endTake();
    r.at(4);
    r.store->toggle();
    EXPECT_FALSE(r.recorder.takeInProgress());
    r.at(200);
    r.store->tick();
    ASSERT_TRUE(r.store->finished());
    r.at(210);
    r.store->toggle();
    EXPECT_TRUE(r.recorder.takeInProgress());
    r.at(215);
    r.recorder.endTake();
    ASSERT_EQ(r.takes.size(), 2);
    EXPECT_EQ(r.takes[1].entries, (QList<TakeEntry>{{0, 0, 0, 0, 5, Over}}));
}

// A path given during a take lands on it, and on each take begun while it stands; clearing it stops that.
TEST(TakeRecorder, StampsTheRecordingPath) {
    Recorded r;
    r.store->toggle();
    r.recorder.setVideoPath(u"/videos/one.mkv"_s);
    r.store->reset();
    r.store->toggle();
    r.store->reset();
    r.recorder.setVideoPath({});
    r.store->toggle();
    r.recorder.endTake();
    ASSERT_EQ(r.takes.size(), 3);
    EXPECT_EQ(r.takes[0].recordingPath, u"/videos/one.mkv"_s);
    EXPECT_EQ(r.takes[1].recordingPath, u"/videos/one.mkv"_s);
    EXPECT_TRUE(r.takes[2].recordingPath.isEmpty());
}

// Editing or deleting the playing script ends the take, and says which.
TEST(TakeRecorder, EndsWhenThePlayingScriptIsEditedOrDeleted) {
    {
        Recorded r;
        Recording edited = *r.store->recording();
        r.store->toggle();
        r.at(4);
        // Only a title changes; ids and lengths stay the same, and that is still enough to end the
        // take.
        edited.cues[0].title = u"Opening"_s;
        ASSERT_TRUE(await(r.store->upsert(edited)));
        ASSERT_EQ(r.takes.size(), 1);
        EXPECT_EQ(r.takes[0].end, TakeEnd::Edited);
        EXPECT_EQ(r.takes[0].entries.last().leftAt, 4);
    }
    {
        Recorded r;
        r.store->toggle();
        r.at(6);
        awaitVoid(r.store->deleteScript(nullptr));
        ASSERT_EQ(r.takes.size(), 1);
        EXPECT_EQ(r.takes[0].end, TakeEnd::Deleted);
    }
}

// With a video's timeline, each stay is placed on it too: stays before the recording began lie at its
// start, and a timeline taken away later stays with the take in progress.
TEST(TakeRecorder, PlacesStaysOnTheVideosTimeline) {
    Recorded r;
    QList<Take> changes;
    QObject::connect(&r.recorder, &TakeRecorder::takeChanged,
                     [&](const Take& take) { changes.append(take); });
    r.store->toggle();
    r.at(5);
    auto timeline = std::make_shared<VideoTimeline>();
    timeline->start(100 + 5);
    r.recorder.setVideoTimeline(timeline); // recording began 5 s into the take
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().entries.last().video, (VideoSpan{0, 0}));
    r.at(12);
    r.store->tick(); // section 2 from 10
    r.at(14);
    r.store->toggle(); // paused in Pacewell only: the video runs on
    timeline->pause(100 + 16);
    timeline->resume(100 + 19);
    r.recorder.setVideoTimeline(nullptr);
    r.at(22);
    r.store->toggle();
    r.at(30);
    r.recorder.endTake(TakeEnd::Interrupted);
    ASSERT_EQ(r.takes.size(), 1);
    const Take& take = r.takes[0];
    EXPECT_EQ(take.end, TakeEnd::Interrupted);
    EXPECT_EQ(take.entries, (QList<TakeEntry>{{0, 0, 0, 0, 10, Auto, VideoSpan{0, 5}},
                                              {1, 10, 8, 0, 30, Over, VideoSpan{5, 22}}}));
    // Each step said how the take would end then.
    EXPECT_EQ(changes.last().entries.last(), (TakeEntry{1, 10, 8, 0, 22, Over, VideoSpan{5, 14}}));
    EXPECT_EQ(changes.last().end, TakeEnd::Interrupted);

    // A take begun without a timeline has no video.
    r.store->reset();
    r.store->toggle();
    r.recorder.endTake();
    ASSERT_EQ(r.takes.size(), 2);
    EXPECT_FALSE(r.takes[1].onVideo());
}
