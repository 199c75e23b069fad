/*
 * Gives the bus two fixed names and passes its two commands straight on to the player, keeping no
 * state beyond that pointer.
 */
#include "remote/MprisRootAdaptor.h"

#include "remote/MediaPlayer.h"

using namespace Qt::Literals::StringLiterals;

MprisRootAdaptor::MprisRootAdaptor(MediaPlayer* player) : QDBusAbstractAdaptor(player), m_player(player) {}

QString MprisRootAdaptor::identity() const {
    return u"Pacewell"_s;
}

QString MprisRootAdaptor::desktopEntry() const {
    return u"app.pacewell.Pacewell"_s;
}

void MprisRootAdaptor::Raise() {
    m_player->raise();
}

void MprisRootAdaptor::Quit() {
    m_player->quit();
}
