/*
 * Shows the store's playback on the session bus as an MPRIS media player. Signals from the store
 * and the playback commands lead to refresh(), which queues a single announce(); that compares a
 * fresh state() with the last one announced and sends the differences. The getters compute their
 * values from the store and the control when asked, so there is no second copy to keep in step
 * beyond that last state. Changes go out on the bus only after publishOn() has succeeded.
 */
#include "remote/MediaPlayer.h"

#include "core/TextRules.h"
#include "library/ResumeOn.h"
#include "library/Store.h"
#include "remote/MprisPlayerAdaptor.h"
#include "remote/MprisRootAdaptor.h"

#include <QAction>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QLoggingCategory>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(mediaPlayerLog, "pacewell.mediaplayer")

const QString MediaPlayer::serviceName = u"org.mpris.MediaPlayer2.pacewell"_s;
const QString MediaPlayer::objectPath = u"/org/mpris/MediaPlayer2"_s;

namespace {

constexpr double microseconds = 1e6;

} // namespace

MediaPlayer::MediaPlayer(const Store& store, PlaybackControl& control, Window window, QObject* parent)
    : QObject(parent), m_store(store), m_control(control), m_window(std::move(window)) {
    // Qt finds adaptors among an object's children, so they must exist before publishOn() exports
    // them; as children they are also deleted with the player.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // The baseline for the first announcement, which then holds only what has changed since
    // construction.
    m_announced = state();
    // Never remainingChanged: that one changes with every tick while counting.
    for (const auto signal :
         {&Store::recordingsChanged, &Store::selectedChanged, &Store::indexChanged, &Store::runningChanged,
          &Store::startedChanged, &Store::waitingChanged, &Store::finishedChanged})
        connect(&store, signal, this, &MediaPlayer::refresh);
    using Command = WindowCommands::Command;
    // A command's action also changes when it is enabled or disabled, which the canPlay, canGoNext
    // and canGoPrevious values may follow.
    for (const Command command : {Command::StartPause, Command::NextSection, Command::PreviousSection})
        connect(m_control.commands().action(command), &QAction::changed, this, &MediaPlayer::refresh);
}

MediaPlayer::~MediaPlayer() {
    if (m_bus)
        m_bus->unregisterService(serviceName);
}

bool MediaPlayer::publishOn(QDBusConnection bus) {
    if (!bus.isConnected()) {
        qCInfo(mediaPlayerLog) << "No session bus: media keys will not reach Pacewell.";
        return false;
    }
    // The object comes before the name, so a client that sees the name appear finds the player
    // already there. If the name is taken, the object is withdrawn again and m_bus stays empty.
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors)) {
        qCInfo(mediaPlayerLog) << "Could not offer the media player:" << bus.lastError().message();
        return false;
    }
    if (!bus.registerService(serviceName)) {
        bus.unregisterObject(objectPath);
        qCInfo(mediaPlayerLog) << serviceName << "is taken: media keys will not reach Pacewell.";
        return false;
    }
    m_bus = bus;
    return true;
}

QString MediaPlayer::playbackStatus() const {
    if (m_store.running())
        return u"Playing"_s;
    if (m_store.started() && !m_store.finished())
        return u"Paused"_s; // paused, or holding at zero
    return u"Stopped"_s;
}

QVariantMap MediaPlayer::metadata() const {
    const Cue* cue = m_store.cue();
    if (!cue)
        return {{u"mpris:trackid"_s,
                 QVariant::fromValue(QDBusObjectPath(u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s))}};
    const Recording* recording = m_store.recording();
    // The id is built from the index, so index 0 becomes section/1, and two sections with the same
    // title and length still differ in their metadata; announce() relies on that to notice a jump.
    // The length is multiplied in 64 bits, since microseconds overflow 32 bits after about 2147
    // seconds.
    return {{u"mpris:trackid"_s, QVariant::fromValue(QDBusObjectPath(
                                     u"/app/pacewell/Pacewell/section/%1"_s.arg(m_store.index() + 1)))},
            {u"mpris:length"_s, qlonglong(cue->seconds) * qlonglong(microseconds)},
            // Players show one line: a line break would cut the title off or break their layout.
            {u"xesam:title"_s, TextRules::onOneLine(cue->title)},
            {u"xesam:album"_s, TextRules::onOneLine(recording->title)}};
}

qlonglong MediaPlayer::position() const {
    const ClockFace shown = m_control.face();
    if (shown.section == 0)
        return 0;
    // Elapsed time from time left: a 300-second section with 299.5 remaining gives 500000. More
    // time remaining than the section's length gives 0, not a negative position.
    return qMax(0LL, qRound64((double(shown.sectionSeconds) - shown.remaining) * microseconds));
}

bool MediaPlayer::canPlay() const {
    return m_control.allows(WindowCommands::Command::StartPause);
}

bool MediaPlayer::canGoNext() const {
    return m_control.allows(WindowCommands::Command::NextSection);
}

bool MediaPlayer::canGoPrevious() const {
    return m_control.allows(WindowCommands::Command::PreviousSection);
}

void MediaPlayer::answer(const PlaybackControl::Outcome& outcome) {
    // Called from within the program, there is no bus message to reply to.
    if (!calledFromDBus())
        return;
    if (!outcome) {
        sendErrorReply(QDBusError::Failed, tr("Pacewell cannot do that now."));
        return;
    }
    // Without this Qt would reply as soon as the slot returns, before the outcome is known. The
    // connection and message are copied into the callback because the call's context is gone by
    // the time it runs.
    setDelayedReply(true);
    resumeOn(this, *outcome, [bus = connection(), call = message()](const Result<void>& result) {
        bus.send(result ? call.createReply()
                        : call.createErrorReply(QDBusError::Failed, result.error().message));
    });
}

void MediaPlayer::raise() const {
    m_window.raise();
}

void MediaPlayer::quit() const {
    // After the bus call has been answered: quitting closes the window this player belongs to.
    QTimer::singleShot(0, this, [quit = m_window.quit] { quit(); });
}

void MediaPlayer::refresh() {
    // The first change sets the flag and queues announce(); further ones return here until it has
    // run, so three signals in a row make one announcement.
    if (std::exchange(m_pending, true))
        return;
    // One announcement for all the changes a single operation makes.
    QMetaObject::invokeMethod(this, &MediaPlayer::announce, Qt::QueuedConnection);
}

MediaPlayer::State MediaPlayer::state() const {
    // Rewound: cued, and not at the end of a complete script.
    return {playbackStatus(), metadata(),      canPlay(),
            canGoNext(),      canGoPrevious(), m_store.cued() && !m_store.finished()};
}

void MediaPlayer::announce() {
    // Cleared before the state is read, so a change signalled from here on queues another
    // announcement.
    m_pending = false;
    const State now = state();
    QVariantMap changed;
    if (now.status != m_announced.status)
        changed.insert(u"PlaybackStatus"_s, now.status);
    if (now.metadata != m_announced.metadata)
        changed.insert(u"Metadata"_s, now.metadata);
    // One command both starts and pauses, so the two properties share a value and go out together.
    if (now.canPlay != m_announced.canPlay) {
        changed.insert(u"CanPlay"_s, now.canPlay);
        changed.insert(u"CanPause"_s, now.canPlay);
    }
    if (now.canGoNext != m_announced.canGoNext)
        changed.insert(u"CanGoNext"_s, now.canGoNext);
    if (now.canGoPrevious != m_announced.canGoPrevious)
        changed.insert(u"CanGoPrevious"_s, now.canGoPrevious);
    // Cued afresh: a jump or restart, which clients cannot foresee.
    const bool jumped = now.cued && (!m_announced.cued || now.metadata != m_announced.metadata);
    // Replaced after the comparisons that need the old state, and without a bus too, so that
    // differences from before publishing are not sent later.
    m_announced = now;
    if (m_bus && !changed.isEmpty()) {
        QDBusMessage signal = QDBusMessage::createSignal(objectPath, u"org.freedesktop.DBus.Properties"_s,
                                                         u"PropertiesChanged"_s);
        // Qt's adaptors do not send this signal by themselves. The last argument, properties named
        // without a value, is empty because the new values are included.
        signal << MprisPlayerAdaptor::interfaceName() << changed << QStringList();
        m_bus->send(signal);
    }
    // Sent after the properties, so a client has the new section's metadata before its position.
    if (jumped)
        Q_EMIT seeked(position());
}
