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

PlaybackControl::PlaybackControl(Store& store, std::function<ScriptActions()> actions)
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

ClockFace PlaybackControl::face() const {
    m_store.tick();
    return ClockFace::of(m_store, {.now = m_store.now()});
}

QString PlaybackControl::status() const {
    const ClockFace shown = face();
    const QString line = QCoreApplication::translate("PlaybackControl", "%1, section %2 of %3, %4")
                             .arg(shown.state)
                             .arg(shown.section)
                             .arg(shown.sections)
                             .arg(clockText(shown.secondsLeft));
    return shown.section > 0 ? line + u", "_s + shown.sectionTitle : line;
}
