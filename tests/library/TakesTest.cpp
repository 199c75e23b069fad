#include "library/Takes.h"
#include "core/TakeJson.h"
#include "library/Store.h"
#include "library/TakeLog.h"
#include "tests/library/StoreHarness.h"
#include "tests/support/TakeSamples.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The takes of a Store on sections of 10, 20 and 30 seconds, recorded from the clock at 100.
struct Recorded : StoreHarness {
    Takes takes{*store, clock.function(), TakeLog::pathBeside(library.path())};

    Recorded() { loadWith({scriptOf({10, 20, 30})}); }
    void at(double offset) { clock.set(100 + offset); }
    QString path() const { return TakeLog::pathBeside(library.path()); }
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // What the next start would find if the program died now: the file as it is, read by a new log.
    QList<Take> afterADeath() const {
        const QString copy = library.folder() + u"/copy/takes.jsonl"_s;
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::remove(copy);
        QFile::copy(path(), copy);
        TakeLog log(copy);
        const auto history = await(log.load());
        if (!history)
            qFatal("%s", qPrintable(history.error().message));
        return history->takes;
    }
};

using namespace TakeExits;

} // namespace

// However the program dies during a take, the next start finds the take up to its last step: each step
// reaches the file as it happens.
TEST(Takes, ARunningTakeSurvivesADeathAfterAnyStep) {
    const struct {
        double at;
        std::function<void(Store&)> act;
        QList<TakeEntry> found;
    } steps[] = {
        {0, [](Store& s) { s.toggle(); }, {{0, 0, 0, 0, 0, Over}}},
        {4, [](Store& s) { s.toggle(); }, {{0, 0, 0, 0, 4, Over}}},
        {9, [](Store& s) { s.toggle(); }, {{0, 0, 5, 0, 9, Over}}},
        {15.5, [](Store& s) { s.tick(); }, {{0, 0, 5, 0, 15, Auto}, {1, 15, 0, 0, 15.5, Over}}},
        {20,
         [](Store& s) { s.jump(2); },
         {{0, 0, 5, 0, 15, Auto}, {1, 15, 0, 0, 20, Jump}, {2, 20, 0, 0, 20, Over}}},
        {23,
         [](Store& s) { s.toggle(); },
         {{0, 0, 5, 0, 15, Auto}, {1, 15, 0, 0, 20, Jump}, {2, 20, 3, 0, 23, Over}}},
    };
    Recorded r;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        r.at(step.at);
        step.act(*r.store);
        // The step's write is queued on the log's worker; a later load on it waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QList<Take> found = r.afterADeath();
            return found.size() == 1 && found[0].entries == step.found;
        }));
        const QList<Take> found = r.afterADeath();
        EXPECT_EQ(found[0].end, TakeEnd::Interrupted);
        EXPECT_EQ(found[0].sections.size(), 3);
    }
    // Ended, the take replaces its steps: the file holds that one line.
    r.at(30);
    r.takes.endTake();
    ASSERT_EQ(r.takes.history().size(), 1);
    const Take ended = r.takes.history().first();
    EXPECT_EQ(ended.end, TakeEnd::Quit);
    EXPECT_EQ(ended.entries.last(), (TakeEntry{2, 20, 3, 0, 30, Over}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.bytes() == TakeJson::encode(ended) + '\n'; }))
        << r.bytes().constData();
}

// A take file the disk refuses is said once, not at every step of every take.
TEST(Takes, SaysAFailedWriteOnce) {
    Recorded r;
    r.blockWrites();
    QSignalSpy problems(&r.takes, &Takes::problem);
    for (const double at : {0.0, 2.0, 4.0, 6.0}) {
        r.at(at);
        r.store->toggle();
    }
    r.takes.endTake();
    ASSERT_TRUE(problems.wait(5000));
    EXPECT_FALSE(problems.wait(300));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0][0].toString().startsWith(u"Could not"_s))
        << qPrintable(problems[0][0].toString());
}

// Keeping another attempt changes the take in the history at once and in the file a moment later, where the
// next start finds it.
TEST(Takes, KeepsAnotherAttemptInTheHistoryAndTheFile) {
    Recorded r;
    r.store->toggle();
    r.at(4);
    r.store->retake();
    r.at(14.5);
    r.store->tick();
    r.at(20);
    r.takes.endTake();
    ASSERT_EQ(r.takes.history().size(), 1);
    const Take ended = r.takes.history().first();
    ASSERT_EQ(ended.attempts(0), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(ended.keptAttempt(0), 1);

    QSignalSpy changed(&r.takes, &Takes::historyChanged);
    const std::optional<Take> kept = r.takes.keep(ended.id, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->keptAttempt(0), 0);
    EXPECT_EQ(r.takes.history().first().keptAttempt(0), 0);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_FALSE(r.takes.keep(QUuid::createUuid(), 0)) << "no such take";
    EXPECT_FALSE(r.takes.keep(ended.id, 9)) << "no such entry";
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.bytes().contains("\"kept\":true"); }, 5000));
    const QList<Take> read = r.afterADeath();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().keptAttempt(0), 0);
    EXPECT_EQ(read.first(), *kept);
}
