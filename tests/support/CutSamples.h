#pragma once

#include "core/Take.h"
#include "core/VideoFormat.h"
#include "tests/support/TakeSamples.h"

// A 30-second video of 1920×1080 at 30 frames a second, with sound.
inline VideoFormat thirtySeconds() {
    VideoFormat video;
    video.width = 1920;
    video.height = 1080;
    video.frames = 900;
    video.hasAudio = true;
    return video;
}

// The sample take of three sections said on a video, with titles the formats must escape: the first
// section flubbed once and said again, the second straight after it, the third flubbed and said again after
// a pause, at the seconds of the video noted beside each attempt.
inline Take retakenTake() {
    Take take = longTake();
    take.recordingPath = QStringLiteral("/home/me/Videos/Mein \u201eVideo\u201c & <1>.mkv");
    take.entries = {
        {0, 0, 0, 0, 2, TakeExit::Retake, VideoSpan{1, 3}},         // 1.0–3.0 flubbed
        {0, 2, 0, 0, 8, TakeExit::AutoAdvance, VideoSpan{3, 9}},    // 3.0–9.0 kept
        {1, 8, 0, 0, 14.5, TakeExit::Next, VideoSpan{9, 15.5}},     // 9.0–15.5
        {2, 14.5, 3, 0, 19, TakeExit::Retake, VideoSpan{15.5, 20}}, // 15.5–20.0 flubbed, paused 3 s
        {2, 19, 0, 0, 25, TakeExit::EndOfTake, VideoSpan{20, 26}},  // 20.0–26.0 kept
    };
    return take;
}
