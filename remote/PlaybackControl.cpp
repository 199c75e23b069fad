/*
 * Turns playback requests from outside into window commands, and reads the clock back as a face or
 * as one line of text. Starting and pausing share a single toggling command, so play() and pause()
 * look at the Store first and run it only when it would move the right way. The result of a
 * command is passed on as the window gives it.
 */
#include "remote/PlaybackControl.h"

#include "core/ClockText.h"
#include "library/Store.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

using Command = WindowCommands::Command;

PlaybackControl::PlaybackControl(Store& store, WindowCommands& commands)
    : m_store(store), m_commands(commands) {}

bool PlaybackControl::allows(Command command) const {
    return m_commands.action(command)->isEnabled();
}

// An empty outcome stands for refused and a finished one for done. So play() while already
// counting succeeds with the start/pause item enabled, and is refused with it disabled.
PlaybackControl::Outcome PlaybackControl::nothingToDo() const {
    if (!allows(Command::StartPause))
        return std::nullopt;
    return QtFuture::makeReadyFuture(Result<void>());
}

PlaybackControl::Outcome PlaybackControl::toggle() {
    return m_commands.run(Command::StartPause);
}

PlaybackControl::Outcome PlaybackControl::play() {
    return m_store.running() ? nothingToDo() : toggle();
}

PlaybackControl::Outcome PlaybackControl::pause() {
    // While counting, the one start/pause command pauses.
    return m_store.running() ? toggle() : nothingToDo();
}

PlaybackControl::Outcome PlaybackControl::restart() {
    return m_commands.run(Command::RestartScript);
}

PlaybackControl::Outcome PlaybackControl::retake() {
    return m_commands.run(Command::RetakeSection);
}

PlaybackControl::Outcome PlaybackControl::next() {
    return m_commands.run(Command::NextSection);
}

PlaybackControl::Outcome PlaybackControl::previous() {
    return m_commands.run(Command::PreviousSection);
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
    // The title is joined on after the substitutions, so a "%2" inside it stays as written. With
    // section 0 there is no title to add.
    return shown.section > 0 ? line + u", "_s + shown.sectionTitle : line;
}
