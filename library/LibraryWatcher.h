#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

// Tells when the library file may have changed on disk: written in place, replaced by a rename (which
// only its folder sees), created or removed. A burst of events, as a sync tool writes in steps, becomes
// one changed() once the file has been quiet for `quiet`.
class LibraryWatcher : public QObject {
    Q_OBJECT
public:
    explicit LibraryWatcher(QString path, std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                            QObject* parent = nullptr);

    // Watches the file and its folder as far as they exist now; called again once they may exist.
    void follow();

Q_SIGNALS:
    void changed();

private:
    void noticed();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
};
