#include "core/SpeechPace.h"
#include "core/SpeakingRate.h"
#include "tests/support/TakeSamples.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Words as a reader says them, in a language with spaces and in one without.
TEST(SpeechPace, WordsAreCountedAtTheirBoundaries) {
    struct Case {
        const char* language;
        QString text;
        qsizetype words;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"only punctuation and spaces", u" — … !? \n\t"_s, 0},
        {"English", u"Hello, world! It's 2024 — don't stop."_s, 6},
        {"English over lines", u"First line\nsecond  line\n\nthird"_s, 5},
        {"German", u"Straßenbahn-Haltestelle: Grüße aus Köln, 3,5 km."_s, 7},
        {"German in decomposed form", u"Gru\u0308\u00dfe aus Ko\u0308ln"_s, 3},
        // Ten characters of kana and kanji: about five words' worth to say.
        {"Japanese", u"今日は良い天気ですね。"_s, 5},
        {"Japanese with katakana", u"カタカナのテキストも読みます。"_s, 7},
        {"Japanese beside a Latin name", u"Pacewell は便利です"_s, 4},
        {"Chinese", u"中文没有空格。"_s, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeechPace::wordCount(c.text), c.words) << c.language;
}

TEST(SpeechPace, SecondsToSayFollowTheRate) {
    EXPECT_DOUBLE_EQ(SpeechPace::secondsToSay(150, 150), 60);
    EXPECT_DOUBLE_EQ(SpeechPace::secondsToSay(130, 150), 52);
    EXPECT_DOUBLE_EQ(SpeechPace::secondsToSay(90, 180), 30);
    EXPECT_DOUBLE_EQ(SpeechPace::secondsToSay(0, 150), 0);
    EXPECT_DOUBLE_EQ(SpeechPace::secondsToSay(100, 0), 0);
}

// Fitted to the estimate: whole 5 s up, never below 1 s or above 3,600 s.
TEST(SpeechPace, FittedSecondsRoundUpToFiveWithinTheLimits) {
    const std::pair<double, qint64> cases[] = {
        {0, 1},     {0.2, 5},       {4.99, 5},    {5, 5},          {5.01, 10},   {10, 10}, {52, 55},
        {55.0, 55}, {3597.5, 3600}, {3600, 3600}, {3600.01, 3600}, {1e12, 3600}, {-3, 1},
    };
    for (const auto& [estimate, fitted] : cases)
        EXPECT_EQ(SpeechPace::fittedSeconds(estimate), fitted) << estimate;
}

namespace {

QString wordsOf(int count) {
    return QStringList(count, u"word"_s).join(u' ');
}

// A script whose sections hold the given numbers of words, and last `planned` seconds each.
Recording scriptOfWords(std::initializer_list<std::pair<int, qint64>> sections) {
    Recording script{QUuid::createUuid(), u"Words"_s, {}};
    for (const auto& [words, planned] : sections)
        script.cues << Cue{QUuid::createUuid(), u"Section"_s, planned, wordsOf(words)};
    return script;
}

Take takeOf(const Recording& script, const QList<TakeEntry>& entries) {
    Take take;
    take.id = QUuid::createUuid();
    take.scriptId = script.id;
    for (const Cue& cue : script.cues)
        take.sections << TakeSection{cue.id, cue.title, cue.seconds};
    take.entries = entries;
    return take;
}

// A stay in `section` from `at`, played for `played` seconds plus `waiting` held at zero.
TakeEntry stay(int section, double at, double played, TakeExit exit, double waiting = 0) {
    return {section, at, 0, waiting, at + played + waiting, exit};
}

} // namespace

// The rate is the median of the completed sections of the newest takes: those that ran to their end
// (moving on by themselves or after a hold) and those left for the next one after half their time.
TEST(SpeakingRate, ComesFromTheSectionsCompletedInTheLastTakes) {
    using namespace TakeExits;
    const Recording script = scriptOfWords({{60, 30}, {40, 20}, {30, 20}, {5, 10}, {50, 40}, {20, 10}});
    const Take take = takeOf(script, {
                                         stay(0, 0, 30, Auto),     // 120 a minute
                                         stay(1, 30, 20, Next, 5), // 96: held 5 s before Next
                                         stay(2, 55, 12, Jump),    // 150: on to 3 after 12 of 20 s
                                         stay(3, 67, 10, Auto),    // too few words
                                         stay(4, 77, 10, Jump),    // back, not on
                                         stay(2, 87, 4, Jump),     // on, but after 4 of 20 s
                                         stay(3, 91, 10, Auto),    // too few words
                                         stay(4, 101, 30, Over),   // the take ended here
                                     });
    const SpeakingRate rate = SpeakingRate::fromTakes({take}, {script});
    EXPECT_EQ(rate.source, SpeakingRate::Source::Takes);
    EXPECT_EQ(rate.sections, 3);
    EXPECT_DOUBLE_EQ(rate.wordsPerMinute, 120);
    // An even count gives the mean of the middle two.
    const Take another = takeOf(script, {stay(5, 0, 10, Auto)}); // 120 a minute
    const Take slower = takeOf(script, {stay(4, 0, 40, Auto)});  // 75
    EXPECT_DOUBLE_EQ(SpeakingRate::fromTakes({take, slower, another, another}, {script}).wordsPerMinute, 120);
    EXPECT_DOUBLE_EQ(SpeakingRate::fromTakes({take, slower}, {script}).wordsPerMinute, 108);
}

// Until a take has a section that counts, the usual rate; a take of a script since deleted, or of a
// section since removed, counts for nothing; takes older than the newest ten are left out.
TEST(SpeakingRate, TheUsualRateUntilTakesTellAnother) {
    using namespace TakeExits;
    const Recording script = scriptOfWords({{100, 60}, {300, 60}});
    EXPECT_EQ(SpeakingRate::fromTakes({}, {script}), SpeakingRate::usual());
    EXPECT_EQ(SpeakingRate::usual().wordsPerMinute, 150);
    EXPECT_EQ(SpeakingRate::fromTakes({takeOf(script, {stay(0, 0, 60, Jump)})}, {script}),
              SpeakingRate::usual())
        << "left early for the next, by a jump back";
    EXPECT_EQ(SpeakingRate::fromTakes({takeOf(script, {stay(0, 0, 60, Auto)})}, {}), SpeakingRate::usual())
        << "the script is gone";
    Recording edited = script;
    edited.cues.removeFirst();
    EXPECT_EQ(SpeakingRate::fromTakes({takeOf(script, {stay(0, 0, 60, Auto)})}, {edited}),
              SpeakingRate::usual())
        << "the section is gone";

    // The oldest take, at 300 a minute in many sections, is the eleventh newest: only the ten newest,
    // at 100 a minute, count.
    QList<Take> history;
    QList<TakeEntry> fast;
    for (int i = 0; i < 30; ++i)
        fast << stay(1, i * 60.0, 60, Auto);
    history << takeOf(script, fast);
    for (int i = 0; i < SpeakingRate::recentTakes; ++i)
        history << takeOf(script, {stay(0, 0, 60, Auto)});
    const SpeakingRate rate = SpeakingRate::fromTakes(history, {script});
    EXPECT_DOUBLE_EQ(rate.wordsPerMinute, 100);
    EXPECT_EQ(rate.sections, SpeakingRate::recentTakes);
}
