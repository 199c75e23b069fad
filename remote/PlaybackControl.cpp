#include "remote/PlaybackControl.h"

#include "core/ClockText.h"
#include "library/Store.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `action` when `allowed`; says whether it ran.
bool runIf(bool allowed, const std::function<void()>& action) {
    if (allowed)
        action();
    return allowed;
}

} // namespace

PlaybackControl::PlaybackControl(const Store& store, std::function<ScriptActions()> actions)
    : m_store(store), m_actions(std::move(actions)) {}

bool PlaybackControl::toggle() {
    const ScriptActions actions = m_actions();
    return runIf(actions.hasScript, actions.play);
}

bool PlaybackControl::play() {
    const ScriptActions actions = m_actions();
    if (actions.hasScript && !m_store.running())
        actions.play();
    return actions.hasScript;
}

bool PlaybackControl::pause() {
    // While counting, the one start/pause action pauses.
    const ScriptActions actions = m_actions();
    if (actions.hasScript && m_store.running())
        actions.play();
    return actions.hasScript;
}

bool PlaybackControl::restart() {
    const ScriptActions actions = m_actions();
    return runIf(actions.hasScript, actions.restart);
}

bool PlaybackControl::next() {
    const ScriptActions actions = m_actions();
    return runIf(actions.canNext, actions.next);
}

bool PlaybackControl::previous() {
    const ScriptActions actions = m_actions();
    return runIf(actions.canPrevious, actions.previous);
}

QString PlaybackControl::status() const {
    const Recording* recording = m_store.recording();
    const Cue* cue = m_store.cue();
    const qsizetype sections = recording ? recording->cues.size() : 0;
    const QString line = QCoreApplication::translate("PlaybackControl", "%1, section %2 of %3, %4")
                             .arg(m_store.stateLabel())
                             .arg(cue ? m_store.index() + 1 : 0)
                             .arg(sections)
                             .arg(clockText(wholeSecondsLeft(m_store.remaining())));
    return cue ? line + u", "_s + cue->title : line;
}
