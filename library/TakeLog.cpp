#include "library/TakeLog.h"

#include "core/FileSystem.h"
#include "core/TakeJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace {

// Far beyond `capacity` takes of real scripts; a larger file is not ours to read into memory.
constexpr qint64 maximumBytes = 256 * 1024 * 1024;

QString quoted(const QString& path) {
    return u"\u201c"_s + QDir::toNativeSeparators(path) + u"\u201d"_s;
}

Result<QByteArray> readFile(const QString& path) {
    return FileSystem::read(
        path, maximumBytes,
        Error{QCoreApplication::translate("TakeLog", "The take file %1 is too large to read.")
                  .arg(quoted(path))});
}

// The new name stays in the same folder, so the rename moves no data, and its fresh UUID keeps an
// earlier set-aside file from being overwritten.
Result<QString> setAside(const QString& path) {
    const QString name =
        u"takes-unreadable-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".jsonl"_s;
    const QString backup = QFileInfo(path).absoluteDir().filePath(name);
    std::error_code code;
    std::filesystem::rename(FileSystem::nativePath(path), FileSystem::nativePath(backup), code);
    if (code)
        return std::unexpected(FileSystem::fileError(
            QT_TRANSLATE_NOOP("FileSystem", "Could not set aside the take file “%1”: %2."), path,
            FileSystem::reason(code)));
    return backup;
}

// Creates no file itself: the path is merely free again, and the next append starts the new one.
// If the rename fails, the error is returned and the old file stays where it is.
Result<TakeHistory> startOver(const QString& path) {
    auto backup = setAside(path);
    if (!backup)
        return std::unexpected(backup.error());
    return TakeHistory{
        {},
        QCoreApplication::translate(
            "TakeLog",
            "The take file could not be read, so it was set aside as %1 and a new one was started.")
            .arg(quoted(*backup))};
}

// Where the last complete line ends: anything after it is a write that a crash cut short.
qsizetype completeLength(QByteArrayView bytes) {
    return bytes.lastIndexOf('\n') + 1;
}

// The takes that were still in progress when the file was last written, rebuilt from their steps.
class RunningTakes {
public:
    // False for a step that fits no take: an entry before its take's first line, out of order or of a
    // section the take does not have.
    bool add(const TakeLine& line, qsizetype position) {
        if (line.kind == TakeLine::Kind::Running) {
            auto found = m_takes.find(line.take.id);
            if (found == m_takes.end()) {
                m_order.append(line.take.id);
                m_takes.insert(line.take.id, {position, line.take});
            } else {
                // A later first line names the video: everything else stays.
                found->take.recordingPath = line.take.recordingPath;
            }
            return true;
        }
        auto found = m_takes.find(line.take.id);
        if (found == m_takes.end() || line.entry.section >= found->take.sections.size() ||
            line.index > found->take.entries.size())
            return false;
        if (line.index == found->take.entries.size())
            found->take.entries.append(line.entry);
        else
            found->take.entries[line.index] = line.entry;
        return true;
    }
    // The take ended and has its own line.
    void ended(const QUuid& id) {
        if (m_takes.remove(id))
            m_order.removeOne(id);
    }
    // The takes left in progress except `live`, closed as interrupted, each with the position of its first
    // line.
    QList<std::pair<qsizetype, Take>> interrupted(const QUuid& live) const {
        QList<std::pair<qsizetype, Take>> closed;
        for (const QUuid& id : m_order) {
            const Running& running = m_takes.value(id);
            if (id == live || running.take.entries.isEmpty())
                continue;
            Take take = running.take;
            take.end = TakeEnd::Interrupted;
            closed.append({running.position, take});
        }
        return closed;
    }

private:
    struct Running {
        qsizetype position = 0;
        Take take;
    };
    QHash<QUuid, Running> m_takes;
    QList<QUuid> m_order;
};

// The lines of a take file as read: each ended take as its line and as a take, oldest first, with the
// takes left in progress closed as interrupted where they began.
struct Lines {
    QList<QByteArray> ended;
    QList<Take> takes;
    bool hadSteps = false; // lines of takes in progress were met
};

// Nothing when a complete line cannot be read. The steps of `live`, the take being written now, are left
// out and it stays open.
std::optional<Lines> readLines(QByteArrayView complete, const QUuid& live) {
    Lines lines;
    RunningTakes running;
    for (qsizetype start = 0; start < complete.size();) {
        const qsizetype end = complete.indexOf('\n', start);
        const QByteArrayView text = complete.sliced(start, end - start);
        start = end + 1;
        if (text.trimmed().isEmpty())
            continue;
        const auto line = TakeJson::decodeLine(text);
        if (!line)
            return std::nullopt;
        if (line->kind != TakeLine::Kind::Take) {
            lines.hadSteps = true;
            if (!running.add(*line, lines.takes.size()))
                return std::nullopt;
            continue;
        }
        running.ended(line->take.id);
        lines.ended.append(text.toByteArray());
        lines.takes.append(line->take);
    }
    const auto closed = running.interrupted(live);
    for (auto it = closed.crbegin(); it != closed.crend(); ++it) {
        lines.ended.insert(it->first, TakeJson::encode(it->second));
        lines.takes.insert(it->first, it->second);
    }
    return lines;
}

// The newest `capacity` lines.
void trim(Lines& lines) {
    const qsizetype over = lines.ended.size() - TakeLog::capacity;
    if (over <= 0)
        return;
    lines.ended.remove(0, over);
    lines.takes.remove(0, over);
}

QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + '\n';
    return bytes;
}

Result<TakeHistory> loadFile(const QString& path, const QUuid& live) {
    if (!FileSystem::exists(path))
        return TakeHistory{};
    const auto bytes = readFile(path);
    if (!bytes) {
        // Only a file read and found wrong is set aside; one that could not be read is reported as such.
        if (FileSystem::isLargerThan(path, maximumBytes))
            return startOver(path);
        return std::unexpected(bytes.error());
    }
    const qsizetype length = completeLength(*bytes);
    auto lines = readLines(QByteArrayView(*bytes).first(length), live);
    if (!lines)
        return startOver(path);
    const QByteArrayView torn = QByteArrayView(*bytes).sliced(length);
    const qsizetype before = lines->ended.size();
    trim(*lines);
    TakeHistory history{lines->takes, std::nullopt};
    // The steps of takes in progress give way to the takes they made (unless one is being written now);
    // should that fail, the next load does it again.
    if (live.isNull() && (lines->hadSteps || lines->ended.size() < before))
        static_cast<void>(FileSystem::replace(path, joined(lines->ended)));
    else if (!torn.isEmpty())
        static_cast<void>(FileSystem::truncate(path, length));
    // A step of a take in progress cut short loses nothing the take needs to be closed.
    if (!torn.isEmpty() && !TakeJson::isRunningLine(torn))
        history.notice =
            QCoreApplication::translate(
                "TakeLog", "The last take in %1 was cut short, probably by a crash, and was left out.")
                .arg(quoted(path));
    return history;
}

// Cuts off a line that a crash left without its line break, reading back only as far as that line.
Result<void> cutTornLine(const QString& path) {
    QFile file(path);
    const auto failed = [&] {
        return std::unexpected(FileSystem::fileError(
            QT_TRANSLATE_NOOP("FileSystem", "Could not read “%1”: %2."), path, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed();
    const qint64 size = file.size();
    if (size == 0 || (file.seek(size - 1) && file.read(1) == "\n"))
        return {};
    constexpr qint64 chunk = 64 * 1024;
    qint64 complete = 0;
    for (qint64 scanned = size; scanned > 0;) {
        const qint64 start = std::max<qint64>(0, scanned - chunk);
        if (!file.seek(start))
            return failed();
        const QByteArray bytes = file.read(scanned - start);
        if (bytes.size() != scanned - start)
            return failed();
        if (const qsizetype lineBreak = bytes.lastIndexOf('\n'); lineBreak >= 0) {
            complete = start + lineBreak + 1;
            break;
        }
        scanned = start;
    }
    file.close();
    if (complete == size)
        return {};
    return FileSystem::truncate(path, complete);
}

Result<void> appendSteps(const QString& path, const QByteArray& lines) {
    if (auto folder = FileSystem::makeFolder(QFileInfo(path).absolutePath()); !folder)
        return folder;
    if (FileSystem::exists(path))
        if (auto cut = cutTornLine(path); !cut)
            return cut;
    return FileSystem::append(path, lines);
}

bool hasSteps(QByteArrayView complete) {
    for (qsizetype start = 0; start < complete.size();) {
        const qsizetype end = complete.indexOf('\n', start);
        if (TakeJson::isRunningLine(complete.sliced(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

Result<void> appendFile(const QString& path, const Take& take) {
    const QByteArray line = TakeJson::encode(take) + '\n';
    if (auto folder = FileSystem::makeFolder(QFileInfo(path).absolutePath()); !folder)
        return folder;
    if (!FileSystem::exists(path))
        return FileSystem::append(path, line);
    const auto bytes = readFile(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    const qsizetype length = completeLength(*bytes);
    const QByteArrayView kept = QByteArrayView(*bytes).first(length);
    // The take's own steps, and any left by a crash, give way to whole takes in one atomic rewrite.
    if (kept.count('\n') >= TakeLog::capacity || hasSteps(kept)) {
        if (auto lines = readLines(kept, take.id)) {
            lines->ended.append(TakeJson::encode(take));
            lines->takes.append(take);
            trim(*lines);
            if (FileSystem::replace(path, joined(lines->ended)))
                return {};
        }
        // Unreadable, or no room for a second copy: appended, the take is not lost, and the next load
        // sorts the file out.
    }
    if (length < bytes->size())
        if (auto cut = FileSystem::truncate(path, length); !cut)
            return cut;
    return FileSystem::append(path, line);
}

Result<void> updateFile(const QString& path, const Take& take) {
    if (!FileSystem::exists(path))
        return {};
    const auto bytes = readFile(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    QList<QByteArray> lines = bytes->first(completeLength(*bytes)).split('\n');
    lines.removeLast(); // after the last line break
    for (QByteArray& line : lines) {
        if (TakeJson::isRunningLine(line))
            continue;
        const auto read = TakeJson::decodeLine(line);
        if (read && read->kind == TakeLine::Kind::Take && read->take.id == take.id) {
            line = TakeJson::encode(take);
            return FileSystem::replace(path, joined(lines));
        }
    }
    return {};
}

} // namespace

TakeLog::TakeLog(QString path) : m_path(std::move(path)), m_worker(u"TakeLog"_s) {}

QString TakeLog::pathBeside(const QString& libraryPath) {
    return QFileInfo(libraryPath).absoluteDir().filePath(u"takes.jsonl"_s);
}

QString TakeLog::path() const {
    return m_path;
}

QFuture<Result<TakeHistory>> TakeLog::load() {
    return m_worker.submit<Result<TakeHistory>>(
        [path = m_path, state = m_state] { return loadFile(path, state->running); });
}

QFuture<Result<void>> TakeLog::appendRunning(const QUuid& take, QByteArray lines) {
    return m_worker.submit<Result<void>>([path = m_path, state = m_state, take, lines = std::move(lines)] {
        state->running = take;
        return appendSteps(path, lines);
    });
}

QFuture<Result<void>> TakeLog::update(Take take) {
    return m_worker.submit<Result<void>>(
        [path = m_path, take = std::move(take)] { return updateFile(path, take); });
}

QFuture<Result<void>> TakeLog::append(Take take) {
    return m_worker.submit<Result<void>>([path = m_path, state = m_state, take = std::move(take)] {
        if (state->running == take.id)
            state->running = QUuid();
        return appendFile(path, take);
    });
}
