#include "library/TakeRecorder.h"
#include "core/VideoTimeline.h"
#include "library/Store.h"
#include "tests/library/StoreHarness.h"
#include "tests/support/TakeSamples.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime wallStart = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

// A Store on sections of 10, 20 and 30 seconds (and a second script to switch to), recorded from the
// clock at 100; every step sets the clock to 100 + `at` first.
struct Recorded : StoreHarness {
    Recording other = makeRecording(2, 10, u"Other"_s);
    TakeRecorder recorder{*store, clock.function(), [] { return wallStart; }};
    QList<Take> takes;

    Recorded() {
        loadWith({scriptOf({10, 20, 30}), other});
        QObject::connect(&recorder, &TakeRecorder::takeEnded,
                         [this](const Take& take) { takes.append(take); });
    }
    void at(double offset) { clock.set(100 + offset); }
};

enum class Act { Toggle, Tick, Jump, Reset, ChooseOther, EndTake };

struct Step {
    double at;
    Act act;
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
