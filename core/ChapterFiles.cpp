#include "core/ChapterFiles.h"

#include "core/Chapters.h"
#include "core/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

// Far more than anyone keeps beside one video; past it something else is wrong.
constexpr int mostNumbers = 999;

// Writes `bytes` to a hidden temporary file beside `path`, then gives it that name unless something took
// it first. False in `taken` tells a real failure from a name that was taken meanwhile.
Result<void> place(const QString& path, const QByteArray& bytes, bool& taken) {
    const QFileInfo target(path);
    const QString temporary = target.absolutePath() + u"/."_s + target.fileName() + u"-"_s +
                              QUuid::createUuid().toString(QUuid::WithoutBraces) + u".part"_s;
    if (auto written = FileSystem::replace(temporary, bytes); !written)
        return written;
    auto renamed = FileSystem::rename(temporary, path);
    if (!renamed) {
        QFile::remove(temporary);
        taken = FileSystem::exists(path);
    }
    return renamed;
}

} // namespace

namespace ChapterFiles {

Result<Written> saveBeside(const QString& videoPath, const Take& take, std::optional<double> videoEnd) {
    const QFileInfo video(videoPath);
    const QString stem = video.absolutePath() + u'/' + video.completeBaseName();
    const QList<Chapter> chapters =
        take.onVideo() ? Chapters::onVideo(take, videoEnd) : Chapters::fromTake(take);
    const QByteArray lines = Chapters::youtube(chapters).toUtf8();
    const QByteArray metadata = Chapters::ffmetadata(chapters, take.scriptTitle).toUtf8();
    for (int number = 1; number <= mostNumbers; ++number) {
        const QString name = number == 1 ? stem : stem + u' ' + QString::number(number);
        const Written paths{name + u".chapters.txt"_s, name + u".ffmetadata"_s};
        if (FileSystem::exists(paths.descriptionLines) || FileSystem::exists(paths.ffmetadata))
            continue;
        bool taken = false;
        if (auto placed = place(paths.descriptionLines, lines, taken); !placed) {
            if (taken)
                continue;
            return std::unexpected(placed.error());
        }
        if (auto placed = place(paths.ffmetadata, metadata, taken); !placed) {
            QFile::remove(paths.descriptionLines);
            if (taken)
                continue;
            return std::unexpected(placed.error());
        }
        return paths;
    }
    return failure(
        QCoreApplication::translate("ChapterFiles", "Every chapter file name beside “%1” is taken.")
            .arg(video.fileName()));
}

} // namespace ChapterFiles
