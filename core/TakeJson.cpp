/*
 * Turns takes into compact JSON lines and back, both for takes that ended and for the one in
 * progress. Encoding builds an object for each section and entry; decoding checks the same keys
 * and gives up on the whole line when a required value is missing, mistyped or out of range. Both
 * forms of a take share headerObject and headerOf: an ended take adds its end and entries, while a
 * running one has a line for each entry. Nothing is remembered between calls, so joining the
 * running lines into one take is left to the caller.
 */
#include "core/TakeJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The position of a name is the numeric value of its enumerator, as nameOf and valueOf convert by
// index alone. A reordered table or enum would silently change what existing files mean.
constexpr std::array exitNames{u"autoAdvance", u"next", u"jump", u"endOfTake", u"retake"};
constexpr std::array endNames{u"completed", u"restarted", u"otherScript", u"edited",
                              u"deleted",   u"quit",      u"interrupted"};

// The keys of the lines that follow a take in progress; each is the line's only key.
constexpr QStringView runningTakeKey = u"runningTake";
constexpr QStringView runningEntryKey = u"runningEntry";

template <typename Enum, std::size_t N>
QString nameOf(const std::array<const char16_t*, N>& names, Enum value) {
    // The bounds-checked at() throws for an enumerator that has no name in the table, rather than
    // reading past it.
    return QString::fromUtf16(names.at(std::size_t(value)));
}

template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<const char16_t*, N>& names, const QJsonValue& value) {
    // A value that is not a string reads as empty text here, which equals none of the names and so
    // ends as nullopt.
    for (std::size_t i = 0; i < N; ++i)
        if (value.toString() == QStringView(names.at(i)))
            return Enum(i);
    return std::nullopt;
}

QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> idOf(const QJsonValue& value) {
    // A missing key, a value that is not a string and malformed text all give the null id, so one
    // test refuses them together with an id that is null itself.
    const QUuid id = QUuid::fromString(value.toString());
    if (id.isNull())
        return std::nullopt;
    return id;
}

std::optional<double> secondsOf(const QJsonValue& value) {
    // Zero passes, while -0.5, a number written as text and a missing key do not.
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
        return std::nullopt;
    return value.toDouble();
}

QJsonObject sectionObject(const TakeSection& section) {
    return {
        {u"id"_s, idText(section.id)}, {u"title"_s, section.title}, {u"seconds"_s, section.plannedSeconds}};
}

QJsonObject entryObject(const TakeEntry& entry) {
    QJsonObject object{{u"section"_s, entry.section},      {u"enteredAt"_s, entry.enteredAt},
                       {u"paused"_s, entry.pausedSeconds}, {u"waiting"_s, entry.waitingSeconds},
                       {u"leftAt"_s, entry.leftAt},        {u"exit"_s, nameOf(exitNames, entry.exit)}};
    if (entry.video) {
        object.insert(u"videoEnteredAt"_s, entry.video->start);
        object.insert(u"videoLeftAt"_s, entry.video->end);
    }
    // Only a choice is written: without one, the section's last attempt is kept, as in earlier files.
    if (entry.kept)
        object.insert(u"kept"_s, true);
    return object;
}

// Both video times or neither; absent in takes without a video.
std::optional<std::optional<VideoSpan>> videoOf(const QJsonObject& object) {
    const QJsonValue start = object.value(u"videoEnteredAt");
    const QJsonValue end = object.value(u"videoLeftAt");
    // Returns a filled outer optional around an empty inner one: valid, but without a video. The
    // bare nullopt further down leaves the outer one empty, which means invalid. One key without
    // the other gets there because secondsOf refuses an undefined value.
    if (start.isUndefined() && end.isUndefined())
        return std::optional<VideoSpan>();
    const auto startSeconds = secondsOf(start);
    const auto endSeconds = secondsOf(end);
    if (!startSeconds || !endSeconds || *endSeconds < *startSeconds)
        return std::nullopt;
    return VideoSpan{*startSeconds, *endSeconds};
}

std::optional<TakeSection> sectionOf(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const auto id = idOf(object.value(u"id"));
    const QJsonValue seconds = object.value(u"seconds");
    // toInteger falls back to -1 for a number with a fraction, so 90 is accepted while 90.5 and -3
    // are refused.
    if (!id || !object.value(u"title").isString() || !seconds.isDouble() || seconds.toInteger(-1) < 0)
        return std::nullopt;
    return TakeSection{*id, object.value(u"title").toString(), seconds.toInteger()};
}

std::optional<TakeEntry> entryOf(const QJsonValue& value, qsizetype sections) {
    const QJsonObject object = value.toObject();
    // A missing, mistyped or fractional section becomes -1 and fails the range check below.
    const qint64 section = object.value(u"section").toInteger(-1);
    const auto enteredAt = secondsOf(object.value(u"enteredAt"));
    const auto paused = secondsOf(object.value(u"paused"));
    const auto waiting = secondsOf(object.value(u"waiting"));
    const auto leftAt = secondsOf(object.value(u"leftAt"));
    const auto exit = valueOf<TakeExit>(exitNames, object.value(u"exit"));
    const auto video = videoOf(object);
    // `!video` tests only the outer optional, so an entry without video times passes. Leaving at
    // the very moment of entering is valid too.
    if (section < 0 || section >= sections || !enteredAt || !paused || !waiting || !leftAt || !exit ||
        *leftAt < *enteredAt || !video)
        return std::nullopt;
    // Anything but true is no choice, so that a reader never turns a file away over it.
    const bool kept = object.value(u"kept").toBool(false);
    return TakeEntry{int(section), *enteredAt, *paused, *waiting, *leftAt, *exit, *video, kept};
}

// One shared error for every fault in a take's content; text that does not parse as an object gets
// its own message in objectOf.
const Error& invalidTake() {
    static const Error invalid{u"The take is not valid."_s};
    return invalid;
}

// Everything of a take but its entries and how it ended.
Result<Take> headerOf(const QJsonObject& object) {
    Take take;
    const auto id = idOf(object.value(u"id"));
    const auto scriptId = idOf(object.value(u"scriptId"));
    // Unreadable or missing text gives an invalid date, which the check below refuses.
    take.startedAt = QDateTime::fromString(object.value(u"startedAt").toString(), Qt::ISODateWithMs);
    const QJsonValue recordingPath = object.value(u"recordingPath");
    // The recording path may be absent, but if the key is there it must hold a string; even null
    // is refused.
    if (!id || !scriptId || !take.startedAt.isValid() || !object.value(u"scriptTitle").isString() ||
        !object.value(u"sections").isArray() || (!recordingPath.isUndefined() && !recordingPath.isString()))
        return std::unexpected(invalidTake());
    take.id = *id;
    take.scriptId = *scriptId;
    take.scriptTitle = object.value(u"scriptTitle").toString();
    // An absent path reads as an empty string, the same state for which headerObject leaves the
    // key out.
    take.recordingPath = recordingPath.toString();
    for (const QJsonValue& value : object.value(u"sections").toArray()) {
        const auto section = sectionOf(value);
        if (!section)
            return std::unexpected(invalidTake());
        take.sections.append(*section);
    }
    return take;
}

// The header is read first because its section count bounds the entries: with three sections, an
// entry may name 0, 1 or 2.
Result<Take> takeOf(const QJsonObject& object) {
    auto take = headerOf(object);
    const auto end = valueOf<TakeEnd>(endNames, object.value(u"end"));
    if (!take || !end || !object.value(u"entries").isArray())
        return std::unexpected(invalidTake());
    take->end = *end;
    for (const QJsonValue& value : object.value(u"entries").toArray()) {
        const auto entry = entryOf(value, take->sections.size());
        if (!entry)
            return std::unexpected(invalidTake());
        take->entries.append(*entry);
    }
    return take;
}

QJsonObject headerObject(const Take& take) {
    QJsonArray sections;
    for (const TakeSection& section : take.sections)
        sections.append(sectionObject(section));
    // The start is converted to UTC before it is written, so the text does not depend on the time
    // zone of the machine.
    QJsonObject object{{u"id"_s, idText(take.id)},
                       {u"startedAt"_s, take.startedAt.toUTC().toString(Qt::ISODateWithMs)},
                       {u"scriptId"_s, idText(take.scriptId)},
                       {u"scriptTitle"_s, take.scriptTitle},
                       {u"sections"_s, sections}};
    // Absent rather than empty, so that takes recorded without a video read as before.
    if (!take.recordingPath.isEmpty())
        object.insert(u"recordingPath"_s, take.recordingPath);
    return object;
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Result<QJsonObject> objectOf(QByteArrayView json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    // An array at the top level parses without an error but is refused here, since every line is
    // an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return failure(u"The take is not valid JSON."_s);
    return document.object();
}

// Reads an entry line on its own, without the take it belongs to. The limit passed to entryOf only
// keeps the section within an int. Of the returned take just the id is filled in, for matching the
// entry to its running take; the section list stays empty.
Result<TakeLine> runningEntryOf(const QJsonObject& object) {
    const auto take = idOf(object.value(u"take"));
    const qint64 index = object.value(u"index").toInteger(-1);
    // The header says how many sections there are; the reader checks the entry against it.
    const auto entry = entryOf(object, std::numeric_limits<int>::max());
    if (!take || index < 0 || !entry)
        return std::unexpected(invalidTake());
    TakeLine line{TakeLine::Kind::RunningEntry};
    line.take.id = *take;
    line.index = index;
    line.entry = *entry;
    return line;
}

} // namespace

namespace TakeJson {

QByteArray encode(const Take& take) {
    QJsonArray entries;
    for (const TakeEntry& entry : take.entries)
        entries.append(entryObject(entry));
    // Starts from the same header that encodeRunning writes, so a field added to headerObject
    // appears in both kinds of line.
    QJsonObject object = headerObject(take);
    object.insert(u"end"_s, nameOf(endNames, take.end));
    object.insert(u"entries"_s, entries);
    return compact(object);
}

Result<Take> decode(QByteArrayView json) {
    const auto object = objectOf(json);
    if (!object)
        return std::unexpected(object.error());
    return takeOf(*object);
}

QByteArray encodeRunning(const Take& take) {
    return compact({{runningTakeKey.toString(), headerObject(take)}});
}

QByteArray encodeRunningEntry(const QUuid& take, qsizetype index, const TakeEntry& entry) {
    QJsonObject object = entryObject(entry);
    // The id and index lie beside the entry's own keys, so entryOf can read the same object and
    // ignore these two. A new entry key must not be called "take" or "index".
    object.insert(u"take"_s, idText(take));
    object.insert(u"index"_s, index);
    return compact({{runningEntryKey.toString(), object}});
}

bool isRunningLine(QByteArrayView line) {
    const auto startsWithKey = [line](QStringView key) {
        // Matches the exact bytes that compact output begins with, such as {"runningTake": with no
        // spaces. This works because the key is the object's only one; with a second key, the
        // sorted order of QJsonObject could put another first. The closing quote and colon keep a
        // longer key from matching.
        return line.startsWith(QByteArray("{\"" + key.toLatin1() + "\":"));
    };
    return startsWithKey(runningTakeKey) || startsWithKey(runningEntryKey);
}

Result<TakeLine> decodeLine(QByteArrayView json) {
    const auto object = objectOf(json);
    if (!object)
        return std::unexpected(object.error());
    // An object with further keys beside the running one is not a running line; it falls through
    // to takeOf and must then pass as a complete take.
    if (object->size() == 1 && object->value(runningTakeKey).isObject()) {
        auto header = headerOf(object->value(runningTakeKey).toObject());
        if (!header)
            return std::unexpected(header.error());
        // The take's end keeps its default value and its entries stay empty, so the kind must be
        // looked at before either is used.
        return TakeLine{TakeLine::Kind::Running, *std::move(header)};
    }
    if (object->size() == 1 && object->value(runningEntryKey).isObject())
        return runningEntryOf(object->value(runningEntryKey).toObject());
    auto take = takeOf(*object);
    if (!take)
        return std::unexpected(take.error());
    return TakeLine{TakeLine::Kind::Take, *std::move(take)};
}

} // namespace TakeJson
