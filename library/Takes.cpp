#include "library/Takes.h"

#include "core/TakeJson.h"
#include "library/ResumeOn.h"

#include <algorithm>

namespace {

// The history keeps what the file keeps.
void trim(QList<Take>& history) {
    // The excess leaves from the front, so the oldest go: three over capacity drops the first
    // three.
    if (history.size() > TakeLog::capacity)
        history.remove(0, history.size() - TakeLog::capacity);
}

} // namespace

Takes::Takes(Store& store, std::function<double()> now, QString logPath, QObject* parent)
    : QObject(parent), m_now(std::move(now)), m_log(std::move(logPath)), m_recorder(store, m_now) {
    connect(&m_recorder, &TakeRecorder::takeChanged, this, &Takes::note);
    connect(&m_recorder, &TakeRecorder::takeEnded, this, &Takes::add);
}

void Takes::load() {
    resumeOn(this, m_log.load(), [this](const Result<TakeHistory>& read) { loaded(read); });
}

void Takes::loaded(const Result<TakeHistory>& read) {
    if (!read) {
        Q_EMIT problem(read.error().message);
        return;
    }
    // Takes that ended while the file was read come after it.
    m_history = read->takes + m_history;
    trim(m_history);
    Q_EMIT historyChanged();
    if (read->notice)
        Q_EMIT problem(*read->notice);
}

void Takes::endTake() {
    m_recorder.endTake();
}

std::optional<Take> Takes::lastOf(const QUuid& scriptId) const {
    // Searching backwards makes the first match the newest.
    const auto last = std::find_if(m_history.crbegin(), m_history.crend(),
                                   [&](const Take& take) { return take.scriptId == scriptId; });
    if (last == m_history.crend())
        return std::nullopt;
    return *last;
}

std::optional<Take> Takes::keep(const QUuid& take, qsizetype entry) {
    const auto found = std::ranges::find(m_history, take, &Take::id);
    if (found == m_history.end() || !found->keep(entry))
        return std::nullopt;
    resumeOn(this, m_log.update(*found), [this](const Result<void>& result) { written(result); });
    Q_EMIT historyChanged();
    return *found;
}

void Takes::add(const Take& take) {
    m_noted.reset();
    m_history.append(take);
    trim(m_history);
    resumeOn(this, m_log.append(take), [this](const Result<void>& result) { written(result); });
    Q_EMIT historyChanged();
    Q_EMIT takeEnded(take);
}

// Only what changed since the last step goes to the file: the take's first line when it begins or its
// video gets a name, and each entry that is new or different.
void Takes::note(const Take& take) {
    const bool same = m_noted && m_noted->id == take.id;
    QByteArray lines;
    if (!same || m_noted->recordingPath != take.recordingPath)
        lines += TakeJson::encodeRunning(take) + '\n';
    for (qsizetype i = 0; i < take.entries.size(); ++i)
        if (!same || i >= m_noted->entries.size() || !(m_noted->entries.at(i) == take.entries.at(i)))
            lines += TakeJson::encodeRunningEntry(take.id, i, take.entries.at(i)) + '\n';
    m_noted = take;
    if (lines.isEmpty())
        return;
    resumeOn(this, m_log.appendRunning(take.id, lines),
             [this](const Result<void>& result) { written(result); });
}

void Takes::written(const Result<void>& result) {
    if (result) {
        m_writeProblem.clear();
        return;
    }
    // Every step of a take on a disk that refuses them would say the same again.
    if (result.error().message == m_writeProblem)
        return;
    m_writeProblem = result.error().message;
    Q_EMIT problem(m_writeProblem);
}
