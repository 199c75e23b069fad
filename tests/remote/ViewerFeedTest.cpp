/*
 * Checks what the viewer page is told: the state message made from the feed's current snapshot,
 * and how often the feed announces a change. In the feed tests a step is a playback call, often
 * with an advance of the fake clock, so no real seconds of playback pass. The feed looks at the
 * Store later, from the event loop, so settle must follow a step before the message or the signal
 * count is read. Two tests skip the feed and take a snapshot straight from a ClockFace and the
 * Store.
 */
#include "library/ClockFace.h"
#include "remote/ViewerMessages.h"
#include "tests/remote/ViewerFixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Goes through the serialised bytes and back, so the checks see the JSON itself. The nullopt is
// why control is expected to be null below.
QJsonObject stateMessage(const ViewerFeed& feed) {
    return QJsonDocument::fromJson(ViewerMessages::state(feed.current(), std::nullopt)).object();
}

// Turns the countdown dots into text: true, true, false reads ●●○. While countdown is false the
// result is "hidden", whatever the array holds.
QString dots(const QJsonObject& state) {
    QString lit;
    for (const QJsonValue dot : state.value(u"dots"_s).toArray())
        lit += dot.toBool() ? u'●' : u'○';
    return state.value(u"countdown"_s).toBool() ? lit : u"hidden"_s;
}

// Lets the feed's coalesced look at the Store run.
void settle() {
    QTest::qWait(20);
}

} // namespace

TEST(ViewerFeed, TheStateMessageReadsAsTheTimerPanelOverThePlaybackStates) {
    RemoteFixture f;
    ViewerFeed feed(f.window->timerPanel()->presenter(), *f.store);
    struct Row {
        const char* name;
        std::function<void()> enter;
        QString stateLabel, title, clock, counter, nextUp, dots;
        bool running;
        bool advancesAtZero;
        QJsonValue overtime;
    };
    // With auto-advance off, running the first section's full 10 s stops at zero and waits there
    // instead of going on to Section 2.
    const auto holdFirst = [&] {
        f.preferences->setAutoAdvance(false);
        f.store->toggle();
        f.advance(10);
    };
    // The clock rounds up: 3.5 s into a 10 s section, the remaining 6.5 s read 0:07, and 8.5 s in,
    // 1.5 s read 0:02. One dot fewer is lit than seconds are shown: two at 0:03, one at 0:02.
    // Sections count from zero in jump, so jump(2) is Section 3.
    const QList<Row> rows = {
        {"ready", [] {}, u"Ready"_s, u"Section 1"_s, u"0:10"_s, u"Section 1 of 3"_s,
         u"Next: Section 2 · 0:10"_s, u"hidden"_s, false, false, QJsonValue::Null},
        {"running", [&] { f.store->toggle(), f.advance(3.5); }, u"Running"_s, u"Section 1"_s, u"0:07"_s,
         u"Section 1 of 3"_s, u"Next: Section 2 · 0:10"_s, u"hidden"_s, true, true, QJsonValue::Null},
        {"running in the last seconds", [&] { f.store->toggle(), f.advance(7); }, u"Running"_s,
         u"Section 1"_s, u"0:03"_s, u"Section 1 of 3"_s, u"Next: Section 2 · 0:10"_s, u"●●○"_s, true, true,
         QJsonValue::Null},
        {"paused in the last seconds", [&] { f.store->toggle(), f.advance(8.5), f.store->pause(); },
         u"Paused"_s, u"Section 1"_s, u"0:02"_s, u"Section 1 of 3"_s, u"Next: Section 2 · 0:10"_s, u"●○○"_s,
         false, false, QJsonValue::Null},
        {"running the last section", [&] { f.store->jump(2), f.store->toggle(), f.advance(1); }, u"Running"_s,
         u"Section 3"_s, u"0:09"_s, u"Section 3 of 3"_s, u"Final section"_s, u"hidden"_s, true, false,
         QJsonValue::Null},
        {"holding with a next section", holdFirst, u"Waiting"_s, u"Section 1"_s, u"0:00"_s,
         u"Section 1 of 3"_s, u"Next: Section 2 · 0:10"_s, u"hidden"_s, false, false, QJsonValue::Null},
        {"holding and counting overtime",
         [&] {
             f.preferences->setCountOvertime(true);
             holdFirst();
             // Gives the feed its look at the hold while the overtime is still 0. The 65 s that
             // follow must leave the message at +0:00.
             settle();
             f.clock.advance(65);
             f.store->tick(); // nothing changes: the overtime is the page's to count from the message
         },
         u"Waiting"_s, u"Section 1"_s, u"+0:00"_s, u"Section 1 of 3"_s, u"Next: Section 2 · 0:10"_s,
         u"hidden"_s, false, false, 0.0},
        {"holding the last section",
         [&] {
             f.preferences->setAutoAdvance(false);
             f.store->jump(2), f.store->toggle(), f.advance(12);
         },
         u"Waiting"_s, u"Section 3"_s, u"0:00"_s, u"Section 3 of 3"_s, u"Final section"_s, u"hidden"_s, false,
         false, QJsonValue::Null},
        {"complete", [&] { f.store->toggle(), f.advance(31); }, u"Complete"_s, u"Script complete"_s,
         u"0:00"_s, u"All sections finished"_s, u"Ready to replay"_s, u"hidden"_s, false, false,
         QJsonValue::Null},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f.preferences->setCountOvertime(false);
        f.preferences->setAutoAdvance(true);
        f.store->reset();
        settle();
        row.enter();
        settle();
        const QJsonObject state = stateMessage(feed);
        EXPECT_EQ(state.value(u"type"_s).toString(), u"state"_s);
        EXPECT_EQ(state.value(u"stateLabel"_s).toString(), row.stateLabel);
        EXPECT_EQ(state.value(u"phase"_s).toString(), row.stateLabel.toLower());
        EXPECT_EQ(state.value(u"title"_s).toString(), row.title);
        EXPECT_EQ(state.value(u"clock"_s).toString(), row.clock);
        EXPECT_EQ(state.value(u"counter"_s).toString(), row.counter);
        EXPECT_EQ(state.value(u"nextUp"_s).toString(), row.nextUp);
        EXPECT_EQ(dots(state), row.dots);
        EXPECT_EQ(state.value(u"running"_s).toBool(), row.running);
        EXPECT_EQ(state.value(u"advancesAtZero"_s).toBool(), row.advancesAtZero);
        // A missing key would give Undefined, which does not equal Null, so the message has to
        // carry an explicit null when no overtime is counted.
        EXPECT_EQ(state.value(u"overtime"_s), row.overtime);
        EXPECT_EQ(state.value(u"total"_s).toInteger(), 30);
        EXPECT_EQ(state.value(u"control"_s), QJsonValue(QJsonValue::Null));
        // The page counts from here to the same end as the Store.
        if (row.running) {
            // The sum stays the same while a section runs. If it starts at 100, then 3.5 s later
            // 103.5 + 6.5 gives 110, just as 100 + 10 did, so an older message still leads to the
            // right end.
            EXPECT_DOUBLE_EQ(state.value(u"at"_s).toDouble() + state.value(u"remaining"_s).toDouble(),
                             f.clock.now() + f.store->remaining());
        }
    }
}

TEST(ViewerFeed, WithoutAScriptThePageSaysHowToBegin) {
    TestLibrary library;
    library.writeBytes("[]");
    FakeClock clock(5);
    Store store(library.path(), false, clock.function());
    const auto preferences = Preferences::createTemporary();
    awaitVoid(store.load());
    const ViewerSnapshot s = ViewerFeed::snapshotOf(ClockFace::of(store, {clock.now()}), store);
    EXPECT_EQ(s.title, u"Create a script to begin"_s);
    EXPECT_EQ(s.counter, u"Section 0 of 0"_s);
    EXPECT_EQ(s.nextUp, u"Final section"_s);
    EXPECT_EQ(s.clock, u"0:00"_s);
    EXPECT_EQ(s.spokenClock, u"0 seconds remaining"_s);
    EXPECT_TRUE(s.sectionText.isEmpty());
}

TEST(ViewerFeed, SpeaksUpOnlyWhenThePageCouldNotHaveForeseenTheChange) {
    RemoteFixture f;
    ViewerFeed feed(f.window->timerPanel()->presenter(), *f.store);
    QSignalSpy changes(&feed, &ViewerFeed::changed);
    // Counts the signals that one step causes. Changes made within a step fall into one look at
    // the Store, so the expected counts are 0 or 1.
    const auto heard = [&](const std::function<void()>& step) {
        changes.clear();
        step();
        settle();
        return changes.size();
    };
    EXPECT_EQ(heard([&] { f.store->toggle(); }), 1);
    // Twenty ticks a second: the page counts them by itself.
    EXPECT_EQ(heard([&] {
                  // 40 ticks of 0.05 s make 2 s. That leaves 8 s in Section 1, clear of both its
                  // end and its countdown dots.
                  for (int i = 0; i < 40; ++i)
                      f.advance(0.05);
              }),
              0);
    EXPECT_EQ(heard([&] { f.advance(9); }), 1); // the next section began
    EXPECT_EQ(feed.current().title, u"Section 2"_s);
    EXPECT_EQ(heard([&] { f.store->pause(); }), 1);
    EXPECT_EQ(heard([&] { f.store->jump(2); }), 1);
    // Nothing shown changes while no section holds at zero.
    EXPECT_EQ(heard([&] { f.preferences->setCountOvertime(true); }), 0);
    EXPECT_EQ(heard([] {}), 0);
}

TEST(ViewerFeed, AVeryLongSectionTextIsShortenedAndTheReadingPositionFollowsTheSection) {
    RemoteFixture f;
    Recording long_ = makeRecording(1, 100, u"Long"_s);
    long_.cues[0].script = QString(50000, u'w');
    ASSERT_TRUE(await(f.store->upsert(long_)));
    f.store->toggle();
    f.advance(25);
    const ViewerSnapshot s = ViewerFeed::snapshotOf(ClockFace::of(*f.store, {f.clock.now()}), *f.store);
    // 50,000 characters are cut to 10,000, and the ellipsis makes one more.
    EXPECT_EQ(s.sectionText.size(), 10001);
    EXPECT_TRUE(s.sectionText.endsWith(u'…'));
    EXPECT_DOUBLE_EQ(s.reading, 0.25);
    EXPECT_EQ(s.countdownWindow, 5);
    EXPECT_EQ(s.sectionSeconds, 100);
}
