/*
 * Converts a take to compact JSON and back. Encoding builds objects from the inside out, sections
 * and entries first, then the take around them. Decoding runs the same shape in reverse, with
 * small readers that return nothing on a bad value, and a single bad value refuses the whole take.
 * Both directions share the name tables and the key strings, so a change on one side needs the
 * same change on the other.
 */
#include "core/TakeJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The position of a name is the numeric value of its enumerator, so both tables must keep the
// order of TakeExit and TakeEnd. A new enumerator needs a name at the same position. Changing a
// name makes takes already written with it unreadable.
constexpr std::array exitNames{u"autoAdvance", u"next", u"jump", u"endOfTake"};
constexpr std::array endNames{u"completed", u"restarted", u"otherScript", u"edited", u"deleted", u"quit"};

// The bounds-checked at() throws for an enumerator that has no name, instead of reading past the
// table.
template <typename Enum, std::size_t N>
QString nameOf(const std::array<const char16_t*, N>& names, Enum value) {
    return QString::fromUtf16(names.at(std::size_t(value)));
}

// The reverse lookup: the index of the matching name becomes the enumerator, so "jump" at index 2
// gives TakeExit::Jump. Matching is case-sensitive, and a missing or non-string value matches no
// name.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<const char16_t*, N>& names, const QJsonValue& value) {
    for (std::size_t i = 0; i < N; ++i)
        if (value.toString() == QStringView(names.at(i)))
            return Enum(i);
    return std::nullopt;
}

QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Malformed text parses to the null identifier, so one test refuses both that and a null
// identifier written out in full.
std::optional<QUuid> idOf(const QJsonValue& value) {
    const QUuid id = QUuid::fromString(value.toString());
    if (id.isNull())
        return std::nullopt;
    return id;
}

// A missing key yields an undefined value, which is not a number and is refused here too; zero is
// accepted.
std::optional<double> secondsOf(const QJsonValue& value) {
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
        return std::nullopt;
    return value.toDouble();
}

QJsonObject sectionObject(const TakeSection& section) {
    return {
        {u"id"_s, idText(section.id)}, {u"title"_s, section.title}, {u"seconds"_s, section.plannedSeconds}};
}

QJsonObject entryObject(const TakeEntry& entry) {
    return {{u"section"_s, entry.section},      {u"enteredAt"_s, entry.enteredAt},
            {u"paused"_s, entry.pausedSeconds}, {u"waiting"_s, entry.waitingSeconds},
            {u"leftAt"_s, entry.leftAt},        {u"exit"_s, nameOf(exitNames, entry.exit)}};
}

std::optional<TakeSection> sectionOf(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const auto id = idOf(object.value(u"id"));
    const QJsonValue seconds = object.value(u"seconds");
    // toInteger falls back to -1 for a number with a fraction, so 12.5 is refused while 12 and 0
    // pass. The script limits on section length are not applied here.
    if (!id || !object.value(u"title").isString() || !seconds.isDouble() || seconds.toInteger(-1) < 0)
        return std::nullopt;
    return TakeSection{*id, object.value(u"title").toString(), seconds.toInteger()};
}

// `sections` is the number of sections already read. With three of them, positions 0 to 2 pass and
// 3 is refused, as is a missing position, which reads as -1. This keeps each entry pointing at a
// real section and makes the narrowing to int harmless for lists of ordinary size. A stay may have
// no length, but may not end before it begins.
std::optional<TakeEntry> entryOf(const QJsonValue& value, qsizetype sections) {
    const QJsonObject object = value.toObject();
    const qint64 section = object.value(u"section").toInteger(-1);
    const auto enteredAt = secondsOf(object.value(u"enteredAt"));
    const auto paused = secondsOf(object.value(u"paused"));
    const auto waiting = secondsOf(object.value(u"waiting"));
    const auto leftAt = secondsOf(object.value(u"leftAt"));
    const auto exit = valueOf<TakeExit>(exitNames, object.value(u"exit"));
    if (section < 0 || section >= sections || !enteredAt || !paused || !waiting || !leftAt || !exit ||
        *leftAt < *enteredAt)
        return std::nullopt;
    return TakeEntry{int(section), *enteredAt, *paused, *waiting, *leftAt, *exit};
}

Result<Take> takeOf(const QJsonObject& object) {
    const Error invalid{u"The take is not valid."_s};
    Take take;
    const auto id = idOf(object.value(u"id"));
    const auto scriptId = idOf(object.value(u"scriptId"));
    const auto end = valueOf<TakeEnd>(endNames, object.value(u"end"));
    take.startedAt = QDateTime::fromString(object.value(u"startedAt").toString(), Qt::ISODateWithMs);
    if (!id || !scriptId || !end || !take.startedAt.isValid() || !object.value(u"scriptTitle").isString() ||
        !object.value(u"sections").isArray() || !object.value(u"entries").isArray())
        return std::unexpected(invalid);
    take.id = *id;
    take.scriptId = *scriptId;
    take.scriptTitle = object.value(u"scriptTitle").toString();
    take.end = *end;
    // The key is optional: when absent, the path stays empty. A present value of another type,
    // null included, refuses the take.
    const QJsonValue recordingPath = object.value(u"recordingPath");
    if (!recordingPath.isUndefined() && !recordingPath.isString())
        return std::unexpected(invalid);
    take.recordingPath = recordingPath.toString();
    for (const QJsonValue& value : object.value(u"sections").toArray()) {
        const auto section = sectionOf(value);
        if (!section)
            return std::unexpected(invalid);
        take.sections.append(*section);
    }
    // Entries are read after the sections because their positions are checked against the finished
    // section list.
    for (const QJsonValue& value : object.value(u"entries").toArray()) {
        const auto entry = entryOf(value, take.sections.size());
        if (!entry)
            return std::unexpected(invalid);
        take.entries.append(*entry);
    }
    return take;
}

} // namespace

namespace TakeJson {

QByteArray encode(const Take& take) {
    QJsonArray sections;
    for (const TakeSection& section : take.sections)
        sections.append(sectionObject(section));
    QJsonArray entries;
    for (const TakeEntry& entry : take.entries)
        entries.append(entryObject(entry));
    QJsonObject object{{u"id"_s, idText(take.id)},
                       {u"startedAt"_s, take.startedAt.toUTC().toString(Qt::ISODateWithMs)},
                       {u"scriptId"_s, idText(take.scriptId)},
                       {u"scriptTitle"_s, take.scriptTitle},
                       {u"end"_s, nameOf(endNames, take.end)},
                       {u"sections"_s, sections},
                       {u"entries"_s, entries}};
    // Absent rather than empty, so that takes recorded without a video read as before.
    if (!take.recordingPath.isEmpty())
        object.insert(u"recordingPath"_s, take.recordingPath);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Text that does not parse, or whose top level is not an object, gets its own sentence; a
// well-formed object with wrong contents gets the one from takeOf. Keys it does not know are
// ignored.
Result<Take> decode(QByteArrayView json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return failure(u"The take is not valid JSON."_s);
    return takeOf(document.object());
}

} // namespace TakeJson
