/*
 * Builds an MLT XML document in memory with one stream writer passed from helper to helper.
 * `encode` opens the root and calls the helpers in document order: the picture profile, the black
 * background, the video with its playlist, and last the tractor that stacks the two playlists. The
 * parts refer to each other by id, so each is defined before the element that names it. Positions
 * and lengths are whole frames at the profile's rate; only the marker times are written as clock
 * text.
 */
#include "core/MltProject.h"

#include "core/TextRules.h"

#include <QFileInfo>
#include <QXmlStreamWriter>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each id is written once where its element is defined and again where another element refers to
// it. The two must match exactly, or the reference points at nothing.
const QString videoId = u"video"_s;
const QString trackId = u"playlist0"_s;
const QString backgroundId = u"background"_s;
const QString timelineId = u"tractor0"_s;

// The writer escapes markup in attributes and characters, so callers pass file names and titles
// holding "&" or "<" as they are.
void property(QXmlStreamWriter& xml, const QString& name, const QString& value) {
    xml.writeStartElement(u"property"_s);
    xml.writeAttribute(u"name"_s, name);
    xml.writeCharacters(value);
    xml.writeEndElement();
}

// The picture as MLT describes it: the display aspect is the frame's, stretched by its pixels' shape.
void profile(QXmlStreamWriter& xml, const VideoFormat& video) {
    // The products are taken in 64 bits and reduced by their common divisor. A 1440x1080 picture
    // with 4:3 pixels gives 5760 and 3240, whose divisor is 360, hence a display aspect of 16:9.
    const qint64 displayNumerator = qint64(video.width) * video.sampleAspectNumerator;
    const qint64 displayDenominator = qint64(video.height) * video.sampleAspectDenominator;
    const qint64 common = std::gcd(displayNumerator, displayDenominator);
    xml.writeStartElement(u"profile"_s);
    xml.writeAttribute(u"description"_s,
                       u"%1x%2 %3 fps"_s.arg(video.width).arg(video.height).arg(video.framesPerSecond()));
    xml.writeAttribute(u"width"_s, QString::number(video.width));
    xml.writeAttribute(u"height"_s, QString::number(video.height));
    xml.writeAttribute(u"progressive"_s, u"1"_s);
    xml.writeAttribute(u"sample_aspect_num"_s, QString::number(video.sampleAspectNumerator));
    xml.writeAttribute(u"sample_aspect_den"_s, QString::number(video.sampleAspectDenominator));
    xml.writeAttribute(u"display_aspect_num"_s, QString::number(displayNumerator / common));
    xml.writeAttribute(u"display_aspect_den"_s, QString::number(displayDenominator / common));
    // The rate stays a fraction, because one such as 30000/1001 has no exact decimal form; the
    // rounded figure appears only in the description.
    xml.writeAttribute(u"frame_rate_num"_s, QString::number(video.frameRateNumerator));
    xml.writeAttribute(u"frame_rate_den"_s, QString::number(video.frameRateDenominator));
    xml.writeAttribute(u"colorspace"_s, u"709"_s);
    xml.writeEndElement();
}

// An entry of frames [in, out): MLT's out point is the last frame shown.
void entry(QXmlStreamWriter& xml, const QString& producer, qint64 in, qint64 out) {
    xml.writeStartElement(u"entry"_s);
    xml.writeAttribute(u"producer"_s, producer);
    xml.writeAttribute(u"in"_s, QString::number(in));
    // The range [100, 350) is written as in 100 and out 349, which plays 250 frames. The range
    // must hold at least one frame, or the out point would fall before the in point.
    xml.writeAttribute(u"out"_s, QString::number(out - 1));
    xml.writeEndElement();
}

// A black picture under the timeline, as the editor keeps one.
void background(QXmlStreamWriter& xml, qint64 frames) {
    xml.writeStartElement(u"producer"_s);
    xml.writeAttribute(u"id"_s, u"black"_s);
    xml.writeAttribute(u"in"_s, u"0"_s);
    xml.writeAttribute(u"out"_s, QString::number(frames - 1));
    // The length is a count while the out point above is an index: 250 frames give length 250 and
    // out 249. Both come from the cut's total, so the black lasts exactly as long as the clips.
    property(xml, u"length"_s, QString::number(frames));
    property(xml, u"eof"_s, u"pause"_s);
    property(xml, u"resource"_s, u"0"_s);
    property(xml, u"mlt_service"_s, u"color"_s);
    property(xml, u"set.test_audio"_s, u"0"_s);
    xml.writeEndElement();
    xml.writeStartElement(u"playlist"_s);
    xml.writeAttribute(u"id"_s, backgroundId);
    entry(xml, u"black"_s, 0, frames);
    xml.writeEndElement();
}

// All clips are ranges of a single producer, so the video is named once however many sections
// there are. The entries follow each other without blanks in script order, which makes the
// playlist as long as `cut.frames()`.
void track(QXmlStreamWriter& xml, const RoughCut& cut, const QString& videoPath) {
    xml.writeStartElement(u"producer"_s);
    xml.writeAttribute(u"id"_s, videoId);
    // A relative path is resolved against the current directory now, since the project may later
    // be opened from another one.
    property(xml, u"resource"_s, QFileInfo(videoPath).absoluteFilePath());
    property(xml, u"mlt_service"_s, u"avformat"_s);
    property(xml, u"shotcut:caption"_s, TextRules::printableLine(QFileInfo(videoPath).fileName()));
    xml.writeEndElement();
    xml.writeStartElement(u"playlist"_s);
    xml.writeAttribute(u"id"_s, trackId);
    property(xml, u"shotcut:video"_s, u"1"_s);
    property(xml, u"shotcut:name"_s, u"V1"_s);
    for (const CutClip& clip : cut.clips())
        entry(xml, videoId, clip.in, clip.out);
    xml.writeEndElement();
}

// "hh:mm:ss.mmm", as the editor writes marker times.
QString clock(double seconds) {
    // Rounding to whole milliseconds comes before the split, so a carry reaches every field:
    // 59.9996 seconds becomes 60000 ms and reads "00:01:00.000". Likewise 3725.5 seconds reads
    // "01:02:05.500". Hours are not wrapped at 24.
    const qint64 ms = std::llround(seconds * 1000);
    return u"%1:%2:%3.%4"_s.arg(ms / 3'600'000, 2, 10, QChar(u'0'))
        .arg(ms / 60'000 % 60, 2, 10, QChar(u'0'))
        .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

// The sections' starts, as markers the editor lists and jumps to.
void markers(QXmlStreamWriter& xml, const RoughCut& cut) {
    xml.writeStartElement(u"properties"_s);
    xml.writeAttribute(u"name"_s, u"shotcut:markers"_s);
    // Chapter times count along the cut, not along the source video, so they fit the tractor's
    // timeline without conversion.
    const QList<Chapter> chapters = cut.chapters();
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        xml.writeStartElement(u"properties"_s);
        xml.writeAttribute(u"name"_s, QString::number(i));
        property(xml, u"text"_s, TextRules::printableLine(chapters.at(i).title));
        property(xml, u"start"_s, clock(chapters.at(i).start));
        // The end repeats the start on purpose: the marker is a point, not a range covering the
        // chapter.
        property(xml, u"end"_s, clock(chapters.at(i).start));
        property(xml, u"color"_s, u"#008000"_s);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Expects both playlists to be written already, as the tracks only name them. The markers are
// nested inside the tractor, so they must be written before it is closed.
void timeline(QXmlStreamWriter& xml, const RoughCut& cut) {
    xml.writeStartElement(u"tractor"_s);
    xml.writeAttribute(u"id"_s, timelineId);
    xml.writeAttribute(u"in"_s, u"0"_s);
    xml.writeAttribute(u"out"_s, QString::number(cut.frames() - 1));
    property(xml, u"shotcut"_s, u"1"_s);
    markers(xml, cut);
    // The order numbers the tracks: the background is 0 and the video is 1. The transition below
    // addresses them by these numbers, and the later track lies on top, so swapping them would put
    // black over the picture.
    for (const QString& id : {backgroundId, trackId}) {
        xml.writeStartElement(u"track"_s);
        xml.writeAttribute(u"producer"_s, id);
        xml.writeEndElement();
    }
    // The sound of the track over the silent background.
    xml.writeStartElement(u"transition"_s);
    property(xml, u"a_track"_s, u"0"_s);
    property(xml, u"b_track"_s, u"1"_s);
    property(xml, u"mlt_service"_s, u"mix"_s);
    // The transition has no in and out points of its own, so this keeps it working over the whole
    // timeline.
    property(xml, u"always_active"_s, u"1"_s);
    property(xml, u"sum"_s, u"1"_s);
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

namespace MltProject {

// Relies on the cut having at least one clip, which `RoughCut::of` ensures; with no frames the out
// points would be -1.
QByteArray encode(const RoughCut& cut, const QString& videoPath, const QString& title) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(u"mlt"_s);
    // Tells the reader to parse numbers with a decimal point, whatever its own locale.
    xml.writeAttribute(u"LC_NUMERIC"_s, u"C"_s);
    xml.writeAttribute(u"version"_s, u"7.0.0"_s);
    xml.writeAttribute(u"title"_s, TextRules::printableLine(title));
    // Names the tractor as what is to be played, among the several producers and playlists in the
    // document.
    xml.writeAttribute(u"producer"_s, timelineId);
    profile(xml, cut.video());
    background(xml, cut.frames());
    track(xml, cut, videoPath);
    timeline(xml, cut);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace MltProject
