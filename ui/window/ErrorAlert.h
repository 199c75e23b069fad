#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>

class MessageBoxes;
class QWidget;
class Store;

// The window's one error alert, titled "Pacewell": the Store's failures and the window's own (file flows,
// drops), one at a time, each shown until dismissed. Dismissing a Store failure clears it there; a Store
// failure that the Store withdraws (a library read well again) is taken down. A sentence already up or
// waiting is not queued again.
class ErrorAlert : public QObject {
    Q_OBJECT
public:
    ErrorAlert(Store& store, MessageBoxes& messageBoxes, QWidget* window);

    // A failure of the window's own, shown after any that is up now.
    void report(const QString& message);

private:
    void followStore();
    void showNext();

    Store& m_store;
    MessageBoxes& m_messageBoxes;
    QWidget* m_window;
    QStringList m_pending;
    bool m_showing = false;
    QString m_shown;
    bool m_shownFromStore = false;
    QPointer<QMessageBox> m_box; // the alert up now, unless the seam answered it
};
