/*
 * Remembers a file's stat fields and a hash of its bytes, and later judges whether the path still
 * holds the same. The caller supplies the bytes; the status is taken from the path at that moment.
 * compare() needs one fresh stat, and when it answers CheckBytes the caller reads the file and
 * passes the bytes to holds().
 */
#include "library/FileIdentity.h"

#include "core/FileSystem.h"

#include <QFile>
#include <QHashFunctions>
#include <chrono>
#include <sys/stat.h>

namespace {

// Coarser than any file system clock Pacewell meets (Linux stamps files once per scheduler tick, FAT
// every two seconds).
constexpr qint64 clockTickNs = qint64(2'000'000'000);
// Fixed, so that two hashes of the same bytes are equal in this process.
constexpr size_t hashSeed = 0x5061636577656c6cU;

qint64 sinceEpoch(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 nowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

FileIdentity FileIdentity::absent() {
    return {};
}

FileIdentity FileIdentity::written(const QString& path, QByteArrayView bytes) {
    FileIdentity identity;
    identity.m_status = statusOf(path);
    identity.m_hash = hashOf(bytes);
    return identity;
}

FileIdentity FileIdentity::read(const QString& path, QByteArrayView bytes) {
    FileIdentity identity = written(path, bytes);
    // A file last changed 1.5 s ago is ambiguous, one changed 3 s ago is not; a time in the future
    // gives a negative age and counts as ambiguous too.
    identity.m_ambiguous =
        identity.m_status &&
        nowNs() - std::max(identity.m_status->modified, identity.m_status->changed) < clockTickNs;
    return identity;
}

FileIdentity::Verdict FileIdentity::compare(const QString& path) const {
    const std::optional<Status> now = statusOf(path);
    // stat() also fails on a dangling link, so two missing statuses alone do not prove that
    // nothing is there.
    if (!now || !m_status)
        return !now && !m_status && !FileSystem::exists(path) ? Verdict::Same : Verdict::Changed;
    if (now->size != m_status->size)
        return Verdict::Changed;
    return *now == *m_status && !m_ambiguous ? Verdict::Same : Verdict::CheckBytes;
}

bool FileIdentity::holds(QByteArrayView bytes) const {
    // An absent identity holds nothing, not even empty bytes.
    return m_status && qint64(bytes.size()) == m_status->size && hashOf(bytes) == m_hash;
}

std::optional<FileIdentity::Status> FileIdentity::statusOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Status{qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size), sinceEpoch(info.st_mtim),
                  sinceEpoch(info.st_ctim)};
}

quint64 FileIdentity::hashOf(QByteArrayView bytes) {
    return qHashBits(bytes.data(), size_t(bytes.size()), hashSeed);
}
