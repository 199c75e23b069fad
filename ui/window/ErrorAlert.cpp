/*
 * Shows errors one alert at a time, from two sources: the Store's current error and a queue of
 * reported messages. Both lead to showNext, which does nothing while an alert is up; closing an
 * alert calls it again until neither source has anything left.
 */
#include "ui/window/ErrorAlert.h"

#include "library/Store.h"
#include "platform/MessageBoxes.h"

#include <QPointer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

ErrorAlert::ErrorAlert(Store& store, MessageBoxes& messageBoxes, QWidget* window)
    : QObject(window), m_store(store), m_messageBoxes(messageBoxes), m_window(window) {
    connect(&m_store, &Store::errorChanged, this, &ErrorAlert::followStore);
}

void ErrorAlert::report(const QString& message) {
    // A message already on screen or waiting is dropped, so repeated failures do not pile up.
    if ((m_showing && m_shown == message) || m_pending.contains(message))
        return;
    m_pending.append(message);
    showNext();
}

void ErrorAlert::followStore() {
    // Withdrawn by the Store: what the alert says no longer holds.
    if (m_showing && m_shownFromStore && !m_store.error() && m_box) {
        m_box->reject();
        return;
    }
    showNext();
}

void ErrorAlert::showNext() {
    if (m_showing)
        return;
    const std::optional<QString> stored = m_store.error();
    if (!stored && m_pending.isEmpty())
        return;
    // The Store's error goes ahead of queued messages, which stay queued meanwhile.
    const QString message = stored ? *stored : m_pending.takeFirst();
    m_showing = true;
    m_shown = message;
    m_shownFromStore = stored.has_value();
    // The guarded pointer covers an alert closed after this object is gone.
    m_box = m_messageBoxes.showError(m_window, u"Pacewell"_s, message, [alert = QPointer<ErrorAlert>(this)] {
        if (!alert)
            return;
        alert->m_showing = false;
        // A Store failure that came while the alert was up has not been seen yet.
        if (alert->m_shownFromStore && alert->m_store.error() == alert->m_shown)
            alert->m_store.clearError();
        alert->showNext();
    });
}
