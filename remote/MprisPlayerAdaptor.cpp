/*
 * Relays the playback interface on the bus to the MediaPlayer it is built on. Property reads
 * return what the player reports at that moment. Each playback command runs on the player's
 * PlaybackControl first and hands the outcome to answer(), which replies to the bus call being
 * handled. The adaptor keeps no state of its own besides the player pointer.
 */
#include "remote/MprisPlayerAdaptor.h"

#include "remote/MediaPlayer.h"
#include "remote/PlaybackControl.h"

using namespace Qt::Literals::StringLiterals;

MprisPlayerAdaptor::MprisPlayerAdaptor(MediaPlayer* player) : QDBusAbstractAdaptor(player), m_player(player) {
    // Signal to signal: a jump the player reports goes straight out as Seeked.
    connect(player, &MediaPlayer::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::interfaceName() {
    return u"org.mpris.MediaPlayer2.Player"_s;
}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_player->playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_player->metadata();
}

qlonglong MprisPlayerAdaptor::position() const {
    return m_player->position();
}

bool MprisPlayerAdaptor::canGoNext() const {
    return m_player->canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_player->canGoPrevious();
}

bool MprisPlayerAdaptor::canPlay() const {
    return m_player->canPlay();
}

void MprisPlayerAdaptor::Next() {
    m_player->answer(m_player->control().next());
}

void MprisPlayerAdaptor::Previous() {
    m_player->answer(m_player->control().previous());
}

void MprisPlayerAdaptor::Pause() {
    m_player->answer(m_player->control().pause());
}

void MprisPlayerAdaptor::PlayPause() {
    m_player->answer(m_player->control().toggle());
}

void MprisPlayerAdaptor::Stop() {
    // Stop has no command of its own: it rewinds through restart(), as ObsFollower does after a
    // recording.
    m_player->answer(m_player->control().restart());
}

void MprisPlayerAdaptor::Play() {
    m_player->answer(m_player->control().play());
}

void MprisPlayerAdaptor::Seek(qlonglong) {}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath&, qlonglong) {}

void MprisPlayerAdaptor::OpenUri(const QString&) {}
