/*
 * Translates between the program's values and the JSON text of the viewer page's WebSocket. Going
 * out, a snapshot, a clock reading or a command's outcome becomes one compact object with a
 * "type"; coming in, readRequest() turns a text into a Request or into nothing. No state is held
 * here, so the order of calls does not matter.
 */
#include "remote/ViewerMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Ids the page numbers its requests with: whole numbers a double holds exactly.
constexpr double largestId = 9007199254740991.0;

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString phaseName(ViewerSnapshot::Phase phase) {
    using Phase = ViewerSnapshot::Phase;
    // There is no default case, so a compiler that warns of unhandled enumerators points here when
    // a phase is added. A value outside the enumeration would reach Q_UNREACHABLE(), which is
    // undefined behaviour.
    switch (phase) {
    case Phase::Loading:
        return u"loading"_s;
    case Phase::Ready:
        return u"ready"_s;
    case Phase::Running:
        return u"running"_s;
    case Phase::Paused:
        return u"paused"_s;
    case Phase::Waiting:
        return u"waiting"_s;
    case Phase::Complete:
        return u"complete"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QJsonValue controlJson(const std::optional<ViewerControlState>& control) {
    // An explicit null, not a missing key, so that "control" is present in each state message.
    if (!control)
        return QJsonValue::Null;
    return QJsonObject{{u"startPause"_s, control->startPause},
                       {u"previous"_s, control->previous},
                       {u"next"_s, control->next},
                       {u"startPauseLabel"_s, control->startPauseLabel}};
}

} // namespace

namespace ViewerMessages {

QByteArray state(const ViewerSnapshot& s, const std::optional<ViewerControlState>& control) {
    return compact(QJsonObject{
        {u"type"_s, u"state"_s},
        {u"phase"_s, phaseName(s.phase)},
        {u"stateLabel"_s, s.stateLabel},
        {u"title"_s, s.title},
        {u"clock"_s, s.clock},
        {u"spokenClock"_s, s.spokenClock},
        {u"countdown"_s, s.countdown},
        {u"dots"_s, QJsonArray{s.dots[0], s.dots[1], s.dots[2]}},
        {u"countdownWindow"_s, s.countdownWindow},
        {u"counter"_s, s.counter},
        {u"nextUp"_s, s.nextUp},
        {u"elapsed"_s, s.elapsed},
        {u"total"_s, s.total},
        {u"overtime"_s, s.overtime ? QJsonValue(*s.overtime) : QJsonValue(QJsonValue::Null)},
        {u"running"_s, s.running},
        {u"advancesAtZero"_s, s.advancesAtZero},
        {u"remaining"_s, s.remaining},
        {u"sectionSeconds"_s, s.sectionSeconds},
        {u"at"_s, s.at},
        {u"sectionText"_s, s.sectionText},
        {u"reading"_s, s.reading},
        {u"control"_s, controlJson(control)},
    });
}

QByteArray pong(qint64 id, double now) {
    return compact({{u"type"_s, u"pong"_s}, {u"id"_s, id}, {u"now"_s, now}});
}

QByteArray answer(qint64 id, const ViewerOutcome& outcome) {
    return compact({{u"type"_s, u"answer"_s},
                    {u"id"_s, id},
                    {u"done"_s, outcome.done},
                    {u"refusal"_s, outcome.refusal}});
}

std::optional<Request> readRequest(const QString& text) {
    // Text that is not JSON, or whose top level is not an object, gives an empty object; its "id"
    // is then undefined and the test below refuses it.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue id = object.value(u"id"_s);
    const double number = id.toDouble(-1);
    // The number must be whole and in range before the casts to qint64 below: 7 passes, 7.5
    // differs from its floor, and the string "7" is not a double.
    if (!id.isDouble() || number < 0 || number > largestId || number != std::floor(number))
        return std::nullopt;
    const QString type = object.value(u"type"_s).toString();
    if (type == u"ping"_s)
        return Request{Request::Type::Ping, qint64(number), std::nullopt};
    if (type != u"command"_s)
        return std::nullopt;
    const std::optional<ViewerCommand> command = viewerCommandNamed(object.value(u"name"_s).toString());
    if (!command)
        return std::nullopt;
    // A Request of type Command has its command set, and ViewerServer::hear() dereferences it on
    // that ground without a test of its own.
    return Request{Request::Type::Command, qint64(number), command};
}

} // namespace ViewerMessages
