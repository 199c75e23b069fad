#include "library/LibraryWatcher.h"

#include <QFileInfo>

LibraryWatcher::LibraryWatcher(QString path, std::chrono::milliseconds quiet, QObject* parent)
    : QObject(parent), m_path(std::move(path)) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quiet);
    connect(&m_quiet, &QTimer::timeout, this, &LibraryWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LibraryWatcher::noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LibraryWatcher::noticed);
    follow();
}

void LibraryWatcher::follow() {
    if (m_path.isEmpty())
        return;
    const QString folder = QFileInfo(m_path).absolutePath();
    // addPath() of a path already watched, or of one that does not exist, only returns false.
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_path) && QFileInfo(m_path).isFile())
        m_watcher.addPath(m_path);
}

// A replaced file drops out of the watch list: it is watched again under the same name.
void LibraryWatcher::noticed() {
    follow();
    m_quiet.start();
}
