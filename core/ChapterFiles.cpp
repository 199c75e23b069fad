/*
 * Turns a take into two chapter texts, one for a video description and one in FFmpeg's metadata
 * format, and gives both to NewFiles::beside with one base path.
 */
#include "core/ChapterFiles.h"

#include "core/Chapters.h"
#include "core/NewFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace ChapterFiles {

Result<Written> saveBeside(const QString& videoPath, const Take& take, std::optional<double> videoEnd) {
    const QFileInfo video(videoPath);
    const QList<Chapter> chapters =
        take.onVideo() ? Chapters::onVideo(take, videoEnd) : Chapters::fromTake(take);
    const auto written = NewFiles::beside(
        video.absolutePath() + u'/' + video.completeBaseName(),
        {{u".chapters.txt"_s, Chapters::youtube(chapters).toUtf8()},
         {u".ffmetadata"_s, Chapters::ffmetadata(chapters, take.scriptTitle).toUtf8()}},
        Error{QCoreApplication::translate("ChapterFiles", "Every chapter file name beside “%1” is taken.")
                  .arg(video.fileName())});
    if (!written)
        return std::unexpected(written.error());
    // The paths are taken by position, so they rely on the order of the two suffixes passed above.
    return Written{written->paths.at(0), written->paths.at(1)};
}

} // namespace ChapterFiles
