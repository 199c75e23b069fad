/*
 * Checks that a take comes back equal after TakeJson::encode and TakeJson::decode, and that decode
 * refuses damaged input. Apart from two rows that are not a JSON object at all, the defects are
 * made by changing one value in the encoding of a good take, so the refusal can be traced to that
 * value.
 */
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

// Each defect fails the take instead of passing on a record that points nowhere.
TEST(TakeJson, RejectsDefectsTable) {
    const QJsonObject good = QJsonDocument::fromJson(TakeJson::encode(longTake())).object();
    const auto withEntry = [&](const char* key, const QJsonValue& value) {
        QJsonObject object = good;
        // Qt hands out copies of nested JSON values, so the changed entry has to be put back into
        // its array and the array into the object, or the change would be lost.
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
    // The sample take has three sections, numbered 0 to 2, so 3 is the first index past the end.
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
    };
    // Only the refusal counts here; the wording of the error is left open.
    for (const auto& c : cases)
        EXPECT_FALSE(TakeJson::decode(c.json)) << c.name;
}
