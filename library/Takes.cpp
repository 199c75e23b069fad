#include "library/Takes.h"

#include "library/ResumeOn.h"

#include <algorithm>

namespace {

// The history keeps what the file keeps.
void trim(QList<Take>& history) {
    if (history.size() > TakeLog::capacity)
        history.remove(0, history.size() - TakeLog::capacity);
}

} // namespace

Takes::Takes(Store& store, std::function<double()> now, QString logPath, QObject* parent)
    : QObject(parent), m_now(std::move(now)), m_log(std::move(logPath)), m_recorder(store, m_now) {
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
    const auto last = std::find_if(m_history.crbegin(), m_history.crend(),
                                   [&](const Take& take) { return take.scriptId == scriptId; });
    if (last == m_history.crend())
        return std::nullopt;
    return *last;
}

void Takes::add(const Take& take) {
    m_history.append(take);
    trim(m_history);
    resumeOn(this, m_log.append(take), [this](const Result<void>& written) {
        if (!written)
            Q_EMIT problem(written.error().message);
    });
    Q_EMIT historyChanged();
    Q_EMIT takeEnded(take);
}
