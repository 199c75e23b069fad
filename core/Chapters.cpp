/*
 * Builds lists of chapters from a take or a recording's plan and renders them for players and
 * sites. fromTake, onVideo and fromRecording produce the lists, with times in seconds, and encode
 * picks the writer for a format. The description lines drop fractions of a second, while the other
 * three formats round to the nearest millisecond. listedLengths follows the description lines'
 * rounding, so youtubeWarnings judges the same times that youtube prints. No state is kept between
 * calls.
 */
#include "core/Chapters.h"

#include "core/FileSystem.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int youtubeMinimumChapters = 3;
constexpr qint64 youtubeMinimumSeconds = 10;

// Line-based formats end a title at a line break, so breaks become spaces.
QString oneLine(const QString& title) {
    QString line = title;
    // The pair goes first so that it becomes one space; the two replacements below would turn it
    // into two.
    line.replace(u"\r\n"_s, u" "_s);
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

qint64 wholeSeconds(double seconds) {
    return qint64(std::floor(seconds));
}

qint64 milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

QString twoDigits(qint64 value) {
    return u"%1"_s.arg(value, 2, 10, QChar(u'0'));
}

QString youtubeTime(double seconds) {
    const qint64 whole = wholeSeconds(seconds);
    // 65.9 gives 1:05 and 3725 gives 1:02:05: minutes are padded only behind an hour.
    const qint64 hours = whole / 3600;
    const QString minutesSeconds = twoDigits(whole % 60);
    if (hours == 0)
        return QString::number(whole / 60) + u':' + minutesSeconds;
    return QString::number(hours) + u':' + twoDigits(whole / 60 % 60) + u':' + minutesSeconds;
}

QString vttTime(double seconds) {
    // Rounding comes before the split so that a carry reaches every field: 59.9996 s becomes 60000
    // ms and prints as 00:01:00.000.
    const qint64 ms = milliseconds(seconds);
    return twoDigits(ms / 3'600'000) + u':' + twoDigits(ms / 60'000 % 60) + u':' + twoDigits(ms / 1000 % 60) +
           u'.' + u"%1"_s.arg(ms % 1000, 3, 10, QChar(u'0'));
}

// Cue text is markup, and "-->" would end it: escaping '>' also breaks every "-->".
QString vttText(const QString& title) {
    // toHtmlEscaped also escapes double quotes, which cue text does not need, so that is undone. A
    // title that literally contains &quot; survives, because its ampersand has already become
    // &amp;.
    return oneLine(title).toHtmlEscaped().replace(u"&quot;"_s, u"\""_s);
}

// The metadata format escapes its own syntax characters and line breaks with a backslash.
QString ffmetadataText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'=' || c == u';' || c == u'#' || c == u'\\' || c == u'\n')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

namespace Chapters {

QList<Chapter> fromTake(const Take& take, bool keepPauses) {
    QList<Chapter> chapters;
    double pausedBefore = 0;
    for (const TakeEntry& entry : take.entries) {
        // A start is moved back by the pauses of earlier stays, an end also by those of its own
        // stay, hence the addition in between. With a stay from 0 to 70 holding 10 s of pause and
        // the next from 70 to 130, the chapters run 0 to 60 and 60 to 120.
        const double start = entry.enteredAt - (keepPauses ? 0 : pausedBefore);
        pausedBefore += entry.pausedSeconds;
        const double end = entry.leftAt - (keepPauses ? 0 : pausedBefore);
        chapters.append({start, end, take.sections.at(entry.section).title});
    }
    return chapters;
}

QList<Chapter> onVideo(const Take& take, std::optional<double> videoEnd) {
    QList<Chapter> chapters;
    double lastEnd = 0;
    for (int section = 0; section < take.sections.size(); ++section) {
        // Having a span is not enough, it must also report that it shows; both branches below
        // dereference `video` relying on this test.
        const auto inVideo = [](const TakeEntry& e) { return e.video && e.video->shows(); };
        // The attempt the user kept, where the video shows it; else the section's last stay it shows.
        if (const auto kept = take.keptAttempt(section); kept && inVideo(take.entries.at(*kept))) {
            const VideoSpan& place = *take.entries.at(*kept).video;
            chapters.append({place.start, place.end, take.sections.at(section).title});
            continue;
        }
        // Searching from the back finds the section's latest stay first.
        const auto last = std::find_if(take.entries.crbegin(), take.entries.crend(), [&](const TakeEntry& e) {
            return e.section == section && inVideo(e);
        });
        // A section the video never shows gets no chapter, so the list can be shorter than the
        // take's sections.
        if (last == take.entries.crend())
            continue;
        chapters.append({last->video->start, last->video->end, take.sections.at(section).title});
    }
    // This looks at every stay with a span, not just the chosen ones: a kept attempt may end well
    // before a later stay does.
    for (const TakeEntry& entry : take.entries)
        if (entry.video)
            lastEnd = std::max(lastEnd, entry.video->end);
    // The chapters were gathered in section order, which need not be the order in the video. They
    // must be sorted before the ends are set, since each end is read from the following chapter.
    std::ranges::sort(chapters, {}, &Chapter::start);
    // The ends copied from the spans are replaced here, which closes gaps and overlaps between
    // chapters. The last end is held at its own start or later: with a start of 50 and a
    // `videoEnd` of 40 it becomes 50.
    for (qsizetype i = 0; i < chapters.size(); ++i)
        chapters[i].end = i + 1 < chapters.size()
                              ? chapters.at(i + 1).start
                              : std::max(chapters.at(i).start, videoEnd.value_or(lastEnd));
    return chapters;
}

QList<Chapter> ofTake(const Take& take, bool keepPauses) {
    return take.onVideo() ? onVideo(take) : fromTake(take, keepPauses);
}

QList<Chapter> fromRecording(const Recording& recording) {
    QList<Chapter> chapters;
    qint64 start = 0;
    for (const Cue& cue : recording.cues) {
        chapters.append({double(start), double(start + cue.seconds), cue.title});
        start += cue.seconds;
    }
    return chapters;
}

QList<qint64> listedLengths(const QList<Chapter>& chapters) {
    QList<qint64> lengths;
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        // Starts of 0.4, 10.9 and 20.2 with a last end of 30.8 are listed as 0, 10 and 20, giving
        // lengths of 10, 10 and 10. Rounding each real length by itself could give a sum that
        // disagrees with the listed times.
        const qint64 start = i == 0 ? 0 : wholeSeconds(chapters.at(i).start);
        const qint64 end = i + 1 < chapters.size() ? wholeSeconds(chapters.at(i + 1).start)
                                                   : wholeSeconds(chapters.at(i).end);
        // Chapters out of order would give a negative difference; it counts as 0.
        lengths.append(std::max<qint64>(end - start, 0));
    }
    return lengths;
}

QList<qint64> entrySeconds(const Take& take) {
    // fromTake appends one chapter per entry, so the result has the size and order of
    // `take.entries`.
    return listedLengths(fromTake(take));
}

QString youtube(const QList<Chapter>& chapters) {
    QString text;
    // The first time is forced to 0 because the site accepts only a list that opens at 0:00.
    for (qsizetype i = 0; i < chapters.size(); ++i)
        text += youtubeTime(i == 0 ? 0 : chapters.at(i).start) + u' ' + oneLine(chapters.at(i).title) + u'\n';
    return text;
}

QStringList youtubeWarnings(const QList<Chapter>& chapters) {
    QStringList warnings;
    if (chapters.size() < youtubeMinimumChapters)
        warnings.append(
            QCoreApplication::translate(
                "Chapters", "YouTube shows chapters only when there are at least %1; this list has %2.")
                .arg(youtubeMinimumChapters)
                .arg(chapters.size()));
    QStringList shortOnes;
    // The site reads whole seconds, so the lengths are measured between the listed times.
    const QList<qint64> lengths = listedLengths(chapters);
    // `lengths` holds one value per chapter, so both lists share the index.
    for (qsizetype i = 0; i < chapters.size(); ++i)
        if (lengths.at(i) < youtubeMinimumSeconds)
            shortOnes.append(QCoreApplication::translate("Chapters", "“%1” (%2 s)")
                                 .arg(oneLine(chapters.at(i).title))
                                 .arg(lengths.at(i)));
    // One sentence however many there are: a long script may have hundreds.
    constexpr qsizetype named = 3;
    // With 5 short chapters the sentence counts 5 and names the first 3; up to 3 are all named by
    // the other branch.
    if (shortOnes.size() > named)
        warnings.append(
            QCoreApplication::translate("Chapters",
                                        "YouTube needs every chapter to last at least %1 seconds; "
                                        "%n are shorter, among them %2.",
                                        nullptr, int(shortOnes.size()))
                .arg(youtubeMinimumSeconds)
                .arg(shortOnes.first(named).join(u", ")));
    else if (!shortOnes.isEmpty())
        warnings.append(
            QCoreApplication::translate(
                "Chapters", "YouTube needs every chapter to last at least %1 seconds; shorter: %2.")
                .arg(youtubeMinimumSeconds)
                .arg(shortOnes.join(u", ")));
    return warnings;
}

QString webVtt(const QList<Chapter>& chapters) {
    QString text = u"WEBVTT\n"_s;
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const Chapter& chapter = chapters.at(i);
        text += u'\n' + QString::number(i + 1) + u'\n' + vttTime(chapter.start) + u" --> "_s +
                vttTime(chapter.end) + u'\n' + vttText(chapter.title) + u'\n';
    }
    return text;
}

QString ffmetadata(const QList<Chapter>& chapters, const QString& title) {
    QString text = u";FFMETADATA1\ntitle="_s + ffmetadataText(title) + u'\n';
    // The time base of 1/1000 makes START and END milliseconds, so 12.5 s is written as 12500.
    for (const Chapter& chapter : chapters)
        text += u"\n[CHAPTER]\nTIMEBASE=1/1000\nSTART="_s + QString::number(milliseconds(chapter.start)) +
                u"\nEND="_s + QString::number(milliseconds(chapter.end)) + u"\ntitle="_s +
                ffmetadataText(chapter.title) + u'\n';
    return text;
}

QByteArray podcastJson(const QList<Chapter>& chapters) {
    // Times are rounded to milliseconds and turned back into seconds, so 12.3456789 is stored as
    // 12.346. Titles go in unchanged because QJsonDocument does the escaping.
    QJsonArray list;
    for (const Chapter& chapter : chapters)
        list.append(QJsonObject{{u"startTime"_s, double(milliseconds(chapter.start)) / 1000},
                                {u"title"_s, chapter.title}});
    return QJsonDocument(QJsonObject{{u"version"_s, u"1.2.0"_s}, {u"chapters"_s, list}}).toJson();
}

QByteArray encode(Format format, const QList<Chapter>& chapters, const QString& title) {
    // Without a default case the compiler can warn when a new Format is not handled; the empty
    // return below is reached only by a value outside the enum.
    switch (format) {
    case Format::YouTube:
        return youtube(chapters).toUtf8();
    case Format::WebVtt:
        return webVtt(chapters).toUtf8();
    case Format::FfMetadata:
        return ffmetadata(chapters, title).toUtf8();
    case Format::PodcastJson:
        return podcastJson(chapters);
    }
    return {};
}

Result<void> save(const QString& path, const QByteArray& bytes) {
    return FileSystem::replace(path, bytes);
}

} // namespace Chapters
