/*
 * Renders one cut at a time by running FFmpeg as a child process. start() writes the filter graph
 * and the chapters into a work folder and points FFmpeg at a temporary output; from then on the
 * process's signals drive the run. ended() sorts the outcome into cancelled, failed or complete,
 * and a complete file gets its final name on a worker thread. While m_output is not empty, this
 * object has to delete that file.
 */
#include "library/CutRender.h"

#include "core/Chapters.h"
#include "core/FileSystem.h"
#include "core/NewFiles.h"
#include "library/ResumeOn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Enough of FFmpeg's complaints to hold its last line.
constexpr qsizetype keptErrorBytes = 4096;

Result<void> writeWork(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return std::unexpected(FileSystem::fileError(
            QT_TRANSLATE_NOOP("FileSystem", "Could not write “%1”: %2."), path, file.errorString()));
    return {};
}

} // namespace

CutRender::CutRender(QString program, QObject* parent) : QObject(parent), m_program(std::move(program)) {}

CutRender::~CutRender() {
    if (m_process) {
        // Disconnected first, because waitForFinished() can emit finished() and would run ended()
        // on an object being destroyed. The wait, at most five seconds, lets FFmpeg let go of the
        // file before it is removed.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    if (!m_output.isEmpty())
        QFile::remove(m_output);
}

Result<void> CutRender::prepare(const RoughCut& cut) {
    // The folder is deleted with its QTemporaryDir, so m_work has to outlive the process that
    // reads from it.
    m_work = std::make_unique<QTemporaryDir>();
    if (!m_work->isValid())
        return failure(
            QCoreApplication::translate("CutRender", "Could not make a folder for the cut's work files: %1.")
                .arg(m_work->errorString()));
    if (auto graph = writeWork(m_work->filePath(u"cut.filter"_s), FfmpegCut::filterGraph(cut).toUtf8());
        !graph)
        return graph;
    return writeWork(m_work->filePath(u"cut.ffmetadata"_s),
                     Chapters::ffmetadata(cut.chapters(), cut.title()).toUtf8());
}

void CutRender::start(const RoughCut& cut, const QString& videoPath, const QString& stem) {
    if (m_rendering)
        return;
    m_rendering = true;
    m_cancelling = false;
    m_errors.clear();
    m_stem = stem;
    m_container = FfmpegCut::containerFor(videoPath);
    m_seconds = cut.video().secondsAt(cut.frames());
    if (const Result<void> prepared = prepare(cut); !prepared) {
        fail(prepared.error().message);
        return;
    }
    // Set only after prepare() has succeeded, so a failure there leaves fail() no output to
    // remove.
    m_output = FileSystem::temporaryBeside(stem + m_container.suffix);
    m_process = new QProcess(this);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CutRender::readProgress);
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        // Keeps the tail alone: 4000 bytes held and 500 new ones are cut to the last 4096.
        m_errors = QByteArray(m_errors + m_process->readAllStandardError()).right(keptErrorBytes);
    });
    connect(m_process, &QProcess::finished, this, &CutRender::ended);
    // Only a failed start is handled here, since no finished() follows it. A crash, or the kill in
    // cancel(), is also reported as an error, but finished() comes after it and ended() deals with
    // it.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QCoreApplication::translate(
                "CutRender",
                "Rendering needs FFmpeg, which is not installed: install the ffmpeg package and try "
                "again."));
    });
    m_process->start(m_program,
                     FfmpegCut::arguments(videoPath, m_work->filePath(u"cut.filter"_s),
                                          m_work->filePath(u"cut.ffmetadata"_s), m_output, m_container,
                                          cut.video().hasAudio),
                     QIODevice::ReadOnly);
}

void CutRender::cancel() {
    // Once ended() has taken the process there is nothing to kill, so a cancel that comes while
    // the file gets its name is ignored and the cut still appears.
    if (!m_rendering || !m_process)
        return;
    m_cancelling = true;
    m_process->kill();
}

void CutRender::readProgress() {
    // A line that has only partly arrived stays buffered until the rest comes. With a cut of 120
    // seconds, a report of 30 gives 0.25; reports past the end are held at 1, and a cut of no
    // length reports nothing here.
    while (m_process->canReadLine())
        if (const auto seconds = FfmpegCut::progressSeconds(m_process->readLine()); seconds && m_seconds > 0)
            Q_EMIT progressed(std::min(1.0, *seconds / m_seconds));
}

void CutRender::ended() {
    QProcess* process = std::exchange(m_process, nullptr);
    // Deletion waits for the event loop, so the exit status and the remaining output can still be
    // read below.
    process->deleteLater();
    if (m_cancelling) {
        QFile::remove(std::exchange(m_output, QString()));
        m_rendering = false;
        m_work.reset();
        Q_EMIT cancelled();
        return;
    }
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        m_errors = QByteArray(m_errors + process->readAllStandardError()).right(keptErrorBytes);
        // FFmpeg's last line serves as the reason. Its full stops are dropped because the sentence
        // adds its own: "Disk full." becomes "Disk full".
        QString why = QString::fromUtf8(m_errors).trimmed().section(u'\n', -1).trimmed();
        while (why.endsWith(u'.'))
            why.chop(1);
        fail(why.isEmpty()
                 ? QCoreApplication::translate("CutRender", "FFmpeg stopped before the cut was complete.")
                 : QCoreApplication::translate("CutRender", "FFmpeg could not render the cut: %1.").arg(why));
        return;
    }
    Q_EMIT progressed(1);
    // Syncing a large file to the disk can take a while: not on the UI thread.
    const auto settle = [temporary = m_output, stem = m_stem, suffix = m_container.suffix] {
        // Works on its own copies of the names, so the worker thread touches no member.
        return NewFiles::settle(
            temporary, stem, suffix,
            Error{QCoreApplication::translate("CutRender",
                                              "Every name for the rendered cut beside the video is taken.")});
    };
    // The temporary file now belongs to the worker; with the name cleared, the destructor cannot
    // delete it while it is being moved into place.
    m_output.clear();
    resumeOn(this, QtConcurrent::run(settle), [this](const Result<QString>& placed) {
        m_rendering = false;
        m_work.reset();
        if (placed)
            Q_EMIT rendered(*placed);
        else
            Q_EMIT failed(placed.error().message);
    });
}

void CutRender::fail(const QString& sentence) {
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
        // Not deleted at once, because this can run inside a signal of that same process.
        m_process->deleteLater();
        m_process = nullptr;
    }
    if (!m_output.isEmpty())
        QFile::remove(std::exchange(m_output, QString()));
    // The run is closed before the signal goes out, so a slot may call start() again straight
    // away.
    m_rendering = false;
    m_work.reset();
    Q_EMIT failed(sentence);
}
