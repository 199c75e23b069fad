/*
 * Pins down what makes two recordings equal and what the built-in example contains. The equality
 * tests change copies of one value from twoSections(), because its random ids would make the
 * results of two calls unequal. The example is compared with fixed texts, passed to ScriptFormat's
 * validation, and built in a child process where several threads ask for it at once.
 */
#include "core/Recording.h"
#include "core/ScriptFormat.h"

#include "tests/support/ChildProcess.h"

#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

Recording twoSections() {
    return Recording{
        QUuid::createUuid(),
        u"Demo"_s,
        {Cue{QUuid::createUuid(), u"One"_s, 10, u"first"_s}, Cue{QUuid::createUuid(), u"Two"_s, 5, u""_s}}};
}

} // namespace

// Each variant is a copy with one change, so a failed expectation points at one cause. A new order
// counts as a difference although the same sections are present.
TEST(Recording, EqualityIsFieldByFieldAndOrdered) {
    const Recording base = twoSections();
    Recording otherScript = base;
    otherScript.cues[1].script = u"changed"_s;
    Recording swapped = base;
    swapped.cues.swapItemsAt(0, 1);
    Recording otherSeconds = base;
    otherSeconds.cues[0].seconds = 11;
    Recording otherId = base;
    otherId.id = QUuid::createUuid();
    Recording shorter = base;
    shorter.cues.removeLast();

    EXPECT_EQ(base, Recording(base));
    EXPECT_FALSE(base == otherScript);
    EXPECT_FALSE(base == swapped);
    EXPECT_FALSE(base == otherSeconds);
    EXPECT_FALSE(base == otherId);
    EXPECT_FALSE(base == shorter);
}

TEST(Recording, TextsCompareByCanonicalEquivalence) {
    Recording composed = twoSections();
    composed.title = u"Caf\u00e9"_s;
    composed.cues[0].title = u"\u00c5ngstr\u00f6m"_s;
    composed.cues[1].script = u"na\u00efve"_s;
    Recording decomposed = composed;
    decomposed.title = u"Cafe\u0301"_s;
    decomposed.cues[0].title = u"A\u030angstro\u0308m"_s;
    decomposed.cues[1].script = u"nai\u0308ve"_s;
    EXPECT_EQ(composed, decomposed);

    decomposed.cues[1].script = u"nai\u0300ve"_s; // a different accent is a different text
    EXPECT_FALSE(composed == decomposed);
}

TEST(Recording, ExampleHasTheExactTextsAndPassesValidation) {
    const Recording& example = Recording::example();
    EXPECT_EQ(example.title, u"App Review recording"_s);
    ASSERT_EQ(example.cues.size(), 10);
    const QStringList titles{
        u"Launch"_s, u"First entry"_s, u"Short history"_s,    u"More entries"_s, u"Dashboard again"_s,
        u"Edit"_s,   u"Delete"_s,      u"Quiet appearance"_s, u"Offline"_s,      u"iOS version"_s};
    const QList<qint64> seconds{10, 25, 20, 30, 15, 15, 20, 15, 10, 10};
    qint64 total = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(example.cues[i].title, titles[i]);
        EXPECT_EQ(example.cues[i].seconds, seconds[i]);
        total += example.cues[i].seconds;
    }
    EXPECT_EQ(total, 170);
    EXPECT_EQ(example.cues[2].script,
              u"The dashboard says the diary hasn\u2019t been in use for 30 days yet."_s);
    EXPECT_EQ(example.cues[7].script, u"Turn it on and off from the \u2022\u2022\u2022 menu."_s);
    EXPECT_EQ(example.cues[9].script, u"Settings \u203a General \u203a About."_s);
    EXPECT_EQ(example.cues[6].script, u"Swipe, tap the red Delete, confirm; the counts update."_s);
    EXPECT_TRUE(ScriptFormat::validate(example).has_value());
}

TEST(Recording, ExampleIsBuiltOnceEvenUnderConcurrentFirstUse) {
    // Earlier tests in this process have built it already, so the first use happens in a fresh child.
    const int status = runInChild([] {
        std::atomic<bool> go = false;
        std::array<const Recording*, 8> seen{};
        std::vector<std::thread> threads;
        // Every thread refers to its own array element, so the writes don't collide, and join()
        // makes them visible to the check that follows.
        for (auto& slot : seen)
            threads.emplace_back([&go, &slot] {
                // Waiting here lets the calls start close together; otherwise the first thread
                // could finish building before the last one exists.
                while (!go)
                    std::this_thread::yield();
                slot = &Recording::example();
            });
        go = true;
        for (auto& thread : threads)
            thread.join();
        for (const Recording* recording : seen)
            if (recording != seen.front() || recording->cues.size() != 10)
                return 1;
        return 0;
    });
    EXPECT_EQ(status, 0);
    // Equality includes the ids, so an example rebuilt with new random ids on each call would fail
    // here.
    EXPECT_EQ(Recording::example(), Recording::example());
    EXPECT_FALSE(Recording::example().id.isNull());
}
