/*
 * Runs ffprobe as a child process on a thread-pool thread and turns its outcome into a Result.
 * read() only schedules the work; probe() then blocks through start, finish and exit check, and
 * passes standard output to VideoFormat::fromProbe once the exit was normal with code 0. Failures
 * travel inside the future as translated messages.
 */
#include "library/VideoProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file on a stuck network share must not keep the sheet waiting for ever.
constexpr int longestProbeMilliseconds = 30'000;

QString quoted(const QString& path) {
    return u"\u201c"_s + QDir::toNativeSeparators(path) + u"\u201d"_s;
}

// The last line ffprobe wrote about what went wrong, without its own full stop.
QString lastLine(const QByteArray& output) {
    // Trimming first drops the final newline, or the last section would be empty: "a\nb.\n" gives
    // "b".
    QString line = QString::fromUtf8(output).trimmed().section(u'\n', -1).trimmed();
    while (line.endsWith(u'.'))
        line.chop(1);
    return line;
}

Result<VideoFormat> probe(const QString& path, const QString& program) {
    QProcess ffprobe;
    ffprobe.start(program, VideoFormat::probeArguments(path), QIODevice::ReadOnly);
    if (!ffprobe.waitForStarted())
        return failure(QCoreApplication::translate(
            "VideoProbe",
            "Reading the video needs ffprobe, which comes with FFmpeg: install the ffmpeg package "
            "and try again."));
    if (!ffprobe.waitForFinished(longestProbeMilliseconds)) {
        ffprobe.kill();
        // Waits for the kill to take effect, since Qt warns when a QProcess is destroyed while
        // still running.
        ffprobe.waitForFinished();
        return failure(
            QCoreApplication::translate("VideoProbe", "ffprobe took too long to read %1.").arg(quoted(path)));
    }
    if (ffprobe.exitStatus() != QProcess::NormalExit || ffprobe.exitCode() != 0)
        return failure(QCoreApplication::translate("VideoProbe", "Could not read the video %1: %2.")
                           .arg(quoted(path), lastLine(ffprobe.readAllStandardError())));
    return VideoFormat::fromProbe(ffprobe.readAllStandardOutput(), path);
}

} // namespace

namespace VideoProbe {

QFuture<Result<VideoFormat>> read(const QString& path, const QString& program) {
    // Captures copies, because the caller's strings may be gone before the pool runs this.
    return QtConcurrent::run([path, program] { return probe(path, program); });
}

} // namespace VideoProbe
