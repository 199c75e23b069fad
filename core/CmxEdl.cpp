/*
 * Writes a rough cut as the text of an edit list. encode walks the clips once in their given
 * order, numbering events and advancing a record position in frames, and timecode turns each frame
 * count into a label at the video's rate.
 */
#include "core/CmxEdl.h"

#include "core/TextRules.h"

#include <QFileInfo>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every clip comes from the one video; the reel name keeps to the eight characters the format allows.
const QString reel = u"AX"_s;

QString twoDigits(qint64 value) {
    return u"%1"_s.arg(value, 2, 10, QChar(u'0'));
}

} // namespace

namespace CmxEdl {

QString timecode(qint64 frame, double framesPerSecond) {
    // 29.97 counts as 30, so frame 1800 is 00:01:00:00. The lower bound of 1 prevents a division
    // by zero when the rate rounds to 0.
    const qint64 base = std::max<qint64>(1, std::llround(framesPerSecond));
    const qint64 seconds = frame / base;
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60) +
           u':' + twoDigits(frame % base);
}

QByteArray encode(const RoughCut& cut, const QString& videoPath, const QString& title) {
    const double fps = cut.video().framesPerSecond();
    // Picture and both sound channels, or the picture alone.
    const QString channels = cut.video().hasAudio ? u"AA/V"_s : u"V"_s;
    QString text = u"TITLE: "_s + TextRules::printableLine(title) + u"\nFCM: NON-DROP FRAME\n"_s;
    qint64 record = 0;
    int event = 0;
    for (const CutClip& clip : cut.clips()) {
        // Negative widths pad on the right, which keeps the columns aligned.
        text += u'\n' + u"%1  %2 %3 C        %4 %5 %6 %7\n"_s.arg(++event, 3, 10, QChar(u'0'))
                            .arg(reel, -8)
                            .arg(channels, -5)
                            .arg(timecode(clip.in, fps), timecode(clip.out, fps), timecode(record, fps),
                                 timecode(record + clip.length(), fps));
        text += u"* FROM CLIP NAME: "_s + TextRules::printableLine(QFileInfo(videoPath).fileName()) + u'\n';
        text += u"* COMMENT: "_s + TextRules::printableLine(clip.title) + u'\n';
        // Counting in whole frames avoids rounding drift: clips of 50 and 40 frames get record
        // ranges 0 to 50 and 50 to 90.
        record += clip.length();
    }
    return text.toUtf8();
}

} // namespace CmxEdl
