#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// FFmpeg's tools for the tests that read or cut a video, and a small synthetic video made with its test
// source.
namespace TestVideo {

// Runs a tool to completion and gives what it printed; a failure fails the test with its message.
inline QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(program) << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// True when ffmpeg and ffprobe are on the path.
inline bool toolsInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

// `seconds` of 160×120 at 30 frames a second with a tone, as OBS writes its files: H.264 and AAC in
// Matroska. What FFmpeg said when it failed, empty when the file is there.
inline QString make(const QString& path, int seconds = 4) {
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"),        QStringLiteral("error"),
         QStringLiteral("-f"),        QStringLiteral("lavfi"),
         QStringLiteral("-i"),        QStringLiteral("testsrc=duration=%1:size=160x120:rate=30").arg(seconds),
         QStringLiteral("-f"),        QStringLiteral("lavfi"),
         QStringLiteral("-i"),        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
         QStringLiteral("-c:v"),      QStringLiteral("libx264"),
         QStringLiteral("-preset"),   QStringLiteral("ultrafast"),
         QStringLiteral("-pix_fmt"),  QStringLiteral("yuv420p"),
         QStringLiteral("-c:a"),      QStringLiteral("aac"),
         QStringLiteral("-shortest"), QStringLiteral("file:") + path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        return QString::fromUtf8(ffmpeg.readAllStandardError()) + ffmpeg.errorString();
    return {};
}

} // namespace TestVideo
