/*
 * Chooses between two sources for one line of text, the link's status and a stored notice, and
 * announces the line when the visible text differs. The signal handlers alter m_notice or the
 * timer inside a step handed to change(), which then compares the result with m_shown.
 */
#include "remote/ObsStatusLine.h"

#include "remote/ObsFollower.h"
#include "remote/ObsLink.h"

ObsStatusLine::ObsStatusLine(const ObsLink& link, const ObsFollower& follower,
                             std::chrono::milliseconds noticeTime, QObject* parent)
    : QObject(parent), m_link(link), m_shown(link.statusText()) {
    m_expiry.setSingleShot(true);
    m_expiry.setInterval(noticeTime);
    connect(&m_expiry, &QTimer::timeout, this, [this] { change([this] { m_notice.clear(); }); });
    connect(&follower, &ObsFollower::notice, this,
            [this](const QString& sentence) { show(sentence, false); });
    connect(&follower, &ObsFollower::interrupted, this,
            [this](const QString& sentence) { show(sentence, true); });
    connect(&m_link, &ObsLink::statusChanged, this, [this] {
        change([this] {
            // Switched off, the link has nothing more to say.
            if (m_link.status() == ObsLink::Status::Off) {
                m_expiry.stop();
                m_notice.clear();
            }
        });
    });
    connect(&m_link, &ObsLink::recordStateChanged, this, [this](ObsProtocol::RecordState state) {
        // A running timer means a passing notice, which ends by itself. With the timer idle, a
        // notice still present is a lasting one, and the start of a recording clears it.
        if (state == ObsProtocol::RecordState::Started && !m_expiry.isActive())
            change([this] { m_notice.clear(); });
    });
}

QString ObsStatusLine::text() const {
    return m_notice.isEmpty() ? m_link.statusText() : m_notice;
}

void ObsStatusLine::show(const QString& notice, bool lasting) {
    change([&] {
        m_notice = notice;
        // A passing notice may still be counting down; without the stop, its expiry would clear
        // the lasting one that replaced it.
        if (lasting)
            m_expiry.stop();
        else
            m_expiry.start();
    });
}

void ObsStatusLine::change(const std::function<void()>& step) {
    step();
    // A status change hidden behind a notice leaves text() as it was, so no signal goes out.
    if (text() == m_shown)
        return;
    m_shown = text();
    Q_EMIT textChanged(m_shown);
}
