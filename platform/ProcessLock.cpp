#include "platform/ProcessLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

constexpr qsizetype recordLimit = 4096;

#ifdef Q_OS_UNIX
int openFile(const QByteArray& name, int flags) {
    int descriptor;
    do
        descriptor = ::open(name.constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0644);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}
#endif

} // namespace

#ifdef Q_OS_UNIX

// flock() rather than a lock by byte range: it belongs to this open file, so no other descriptor this
// process opens and closes on the file can drop it, and close-on-exec keeps it from programs started
// from here.
ProcessLock::ProcessLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    m_descriptor = openFile(name, O_RDWR | O_CREAT);
    // A lock needs no writing: in a folder this user may only read, an existing file still holds one.
    if (m_descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        m_descriptor = openFile(name, O_RDONLY);
    if (m_descriptor < 0)
        return;
    m_record.resize(recordLimit);
    const ssize_t read = ::pread(m_descriptor, m_record.data(), recordLimit, 0);
    m_record.resize(read > 0 ? read : 0);
    int locked;
    do
        locked = ::flock(m_descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        m_state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
        ::close(m_descriptor);
        m_descriptor = -1;
        return;
    }
    m_state = State::Held;
}

ProcessLock::~ProcessLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor); // lets go of the lock
}

void ProcessLock::write(const QByteArray& record) {
    clear();
    if (m_descriptor >= 0)
        static_cast<void>(::pwrite(m_descriptor, record.constData(), record.size(), 0));
}

void ProcessLock::clear() {
    if (m_descriptor >= 0)
        static_cast<void>(::ftruncate(m_descriptor, 0));
}

#else

// Without such a lock from the system, nothing keeps two starts apart here.
ProcessLock::ProcessLock(const QString&) : m_state(State::Held) {}

ProcessLock::~ProcessLock() = default;

void ProcessLock::write(const QByteArray&) {}

void ProcessLock::clear() {}

#endif
