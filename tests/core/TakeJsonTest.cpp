#include "core/TakeJson.h"
#include "tests/support/TakeSamples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TakeJson, RoundTripsOnOneLine) {
    const Take take = longTake();
    const QByteArray line = TakeJson::encode(take);
    EXPECT_FALSE(line.contains('\n'));
    // The start is written in UTC, marked by the Z, and keeps its milliseconds.
    EXPECT_TRUE(line.contains("\"startedAt\":\"2024-05-06T07:08:09.250Z\""));
    const auto decoded = TakeJson::decode(line);
    ASSERT_TRUE(decoded) << qPrintable(decoded.error().message);
    EXPECT_EQ(*decoded, take);
}

// The video's path travels with the take; a take without one writes no key, as older files have none.
TEST(TakeJson, KeepsTheRecordingPathOnlyWhenThereIsOne) {
    Take take = longTake();
    // The sample take has no recording path, so the key itself must be missing and not merely
    // empty.
    EXPECT_FALSE(TakeJson::encode(take).contains("recordingPath"));
    take.recordingPath = u"/home/me/Videos/2024-05-06 07-08-09.mkv"_s;
    const auto decoded = TakeJson::decode(TakeJson::encode(take));
    ASSERT_TRUE(decoded) << qPrintable(decoded.error().message);
    EXPECT_EQ(decoded->recordingPath, take.recordingPath);
}

// A take recorded with a video keeps each stay's place in it; a take that ended by an interruption says so.
TEST(TakeJson, KeepsVideoPlacesAndInterruptions) {
    Take take = longTake();
    take.end = TakeEnd::Interrupted;
    take.entries[0].video = VideoSpan{0, 604.5};
    take.entries[1].video = VideoSpan{604.5, 604.5}; // recorded while the video was paused
    const QByteArray line = TakeJson::encode(take);
    EXPECT_TRUE(line.contains("\"end\":\"interrupted\""));
    EXPECT_TRUE(line.contains("\"videoEnteredAt\":604.5,\"videoLeftAt\":604.5"));
    const auto decoded = TakeJson::decode(line);
    ASSERT_TRUE(decoded) << qPrintable(decoded.error().message);
    EXPECT_EQ(*decoded, take);
    EXPECT_FALSE(decoded->entries[2].video);
}

// The steps of a take in progress: its first line without entries, then entries by position; each is told
// from a finished take by its first key alone.
TEST(TakeJson, RunningLinesRoundTrip) {
    Take take = longTake();
    take.recordingPath = u"/v/a.mkv"_s;
    take.entries[1].video = VideoSpan{605.25, 3635.5};
    const QByteArray header = TakeJson::encodeRunning(take);
    const QByteArray entry = TakeJson::encodeRunningEntry(take.id, 1, take.entries[1]);
    for (const QByteArray& line : {header, entry}) {
        EXPECT_FALSE(line.contains('\n'));
        EXPECT_TRUE(TakeJson::isRunningLine(line)) << line.constData();
    }
    EXPECT_FALSE(TakeJson::isRunningLine(TakeJson::encode(take)));

    const auto first = TakeJson::decodeLine(header);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, TakeLine::Kind::Running);
    Take expected = take;
    expected.entries.clear();
    expected.end = first->take.end;
    EXPECT_EQ(first->take, expected);
    const auto step = TakeJson::decodeLine(entry);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->kind, TakeLine::Kind::RunningEntry);
    EXPECT_EQ(step->take.id, take.id);
    EXPECT_EQ(step->index, 1);
    EXPECT_EQ(step->entry, take.entries[1]);
    const auto ended = TakeJson::decodeLine(TakeJson::encode(take));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, TakeLine::Kind::Take);
    EXPECT_EQ(ended->take, take);

    for (const QByteArray& bad :
         {QByteArray(R"({"runningTake":{"id":"x"}})"),
          QByteArray(R"({"runningEntry":{"take":"x","index":0}})"), QByteArray(R"({"runningEntry":[]})")})
        EXPECT_FALSE(TakeJson::decodeLine(bad)) << bad.constData();
}

// Each defect fails the take instead of passing on a record that points nowhere.
TEST(TakeJson, RejectsDefectsTable) {
    const QJsonObject good = QJsonDocument::fromJson(TakeJson::encode(longTake())).object();
    const auto withEntry = [&](const char* key, const QJsonValue& value) {
        QJsonObject object = good;
        QJsonArray entries = object[u"entries"_s].toArray();
        QJsonObject entry = entries[0].toObject();
        entry[QString::fromLatin1(key)] = value;
        entries[0] = entry;
        object[u"entries"_s] = entries;
        return QJsonDocument(object).toJson();
    };
    const auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject object = good;
        object[QString::fromLatin1(key)] = value;
        return QJsonDocument(object).toJson();
    };
    const struct {
        const char* name;
        QByteArray json;
    } cases[] = {
        {"not JSON", "{\"id\":"},
        {"not an object", "[]"},
        {"section out of range", withEntry("section", 3)},
        {"negative section", withEntry("section", -1)},
        {"unknown exit", withEntry("exit", u"walked off"_s)},
        {"left before entered", withEntry("leftAt", -1.0)},
        {"negative pause", withEntry("paused", -2.0)},
        {"unknown end", with("end", u"exploded"_s)},
        {"bad identifier", with("scriptId", u"nope"_s)},
        {"bad date", with("startedAt", u"yesterday"_s)},
        {"title not text", with("scriptTitle", 5)},
        {"recording path not text", with("recordingPath", 7)},
        {"video start without its end", withEntry("videoEnteredAt", 3.0)},
        {"video end without its start", withEntry("videoLeftAt", 3.0)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TakeJson::decode(c.json)) << c.name;
}

// A retake ends an attempt in its own words, and an attempt the user kept says so; a take without a choice
// writes no such key, as earlier files have none, and reads its last attempts as kept.
TEST(TakeJson, KeepsRetakesAndTheKeptAttempt) {
    Take take = longTake();
    take.entries.insert(0, {0, 0, 0, 0, 0, TakeExit::Retake});
    take.entries[0].leftAt = 2;
    take.entries[1].enteredAt = 2;
    EXPECT_FALSE(TakeJson::encode(take).contains("kept"));
    ASSERT_TRUE(take.keep(0));
    const QByteArray line = TakeJson::encode(take);
    EXPECT_TRUE(line.contains("\"exit\":\"retake\""));
    EXPECT_EQ(line.count("\"kept\":true"), 1);
    const auto decoded = TakeJson::decode(line);
    ASSERT_TRUE(decoded) << qPrintable(decoded.error().message);
    EXPECT_EQ(*decoded, take);
    EXPECT_EQ(decoded->keptAttempt(0), 0);

    const auto step = TakeJson::decodeLine(TakeJson::encodeRunningEntry(take.id, 0, take.entries[0]));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->entry, take.entries[0]);
}

// Keys a later version may add are passed over, and a choice that is not plainly true is no choice: neither
// turns a take away.
TEST(TakeJson, IgnoresWhatALaterVersionAdds) {
    QJsonObject object = QJsonDocument::fromJson(TakeJson::encode(longTake())).object();
    object[u"cameraAngle"_s] = u"wide"_s;
    QJsonArray entries = object[u"entries"_s].toArray();
    QJsonObject first = entries[0].toObject();
    first[u"kept"_s] = u"yes"_s;
    first[u"rating"_s] = 5;
    entries[0] = first;
    object[u"entries"_s] = entries;
    const auto decoded = TakeJson::decode(QJsonDocument(object).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(decoded) << qPrintable(decoded.error().message);
    EXPECT_EQ(*decoded, longTake());
}
