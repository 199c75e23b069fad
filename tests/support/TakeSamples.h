#pragma once

#include "core/Take.h"

#include <QString>
#include <ostream>

// Short names for the exits, for tables of entries.
namespace TakeExits {
inline constexpr auto Auto = TakeExit::AutoAdvance;
inline constexpr auto Next = TakeExit::Next;
inline constexpr auto Jump = TakeExit::Jump;
inline constexpr auto Over = TakeExit::EndOfTake;
inline constexpr auto Again = TakeExit::Retake;
} // namespace TakeExits

inline void PrintTo(const VideoSpan& v, std::ostream* out) {
    *out << v.start << "-" << v.end;
}

// Entries as a failed expectation shows them.
inline void PrintTo(const TakeEntry& e, std::ostream* out) {
    *out << "{section " << e.section << ", entered " << e.enteredAt << ", paused " << e.pausedSeconds
         << ", waiting " << e.waitingSeconds << ", left " << e.leftAt << ", exit " << int(e.exit);
    if (e.kept)
        *out << ", kept";
    if (e.video)
        *out << ", video " << e.video->start << "-" << e.video->end;
    *out << "}";
}

// A take of three sections over more than an hour, with a pause in the second, and titles holding the
// characters each chapter format must escape.
inline Take longTake() {
    using namespace Qt::Literals::StringLiterals;
    Take take;
    take.id = QUuid::fromString(u"6F1D2C3B-0000-4000-8000-000000000001"_s);
    take.startedAt = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 250), Qt::UTC);
    take.scriptId = QUuid::fromString(u"6F1D2C3B-0000-4000-8000-000000000002"_s);
    take.scriptTitle = u"Launch = day; #2"_s;
    take.sections = {
        {QUuid::fromString(u"6F1D2C3B-0000-4000-8000-000000000003"_s), u"Intro: <b> & \"c\" --> d"_s, 600},
        {QUuid::fromString(u"6F1D2C3B-0000-4000-8000-000000000004"_s),
         u"\u00dcber = Stra\u00dfe; #1 \\ back"_s, 3000},
        {QUuid::fromString(u"6F1D2C3B-0000-4000-8000-000000000005"_s), u"\u65e5\u672c\u8a9e\nsecond line"_s,
         900},
    };
    take.entries = {
        {0, 0, 0, 0, 605.25, TakeExit::Next},
        {1, 605.25, 30, 0, 3665.5, TakeExit::AutoAdvance},
        {2, 3665.5, 0, 0, 4600, TakeExit::AutoAdvance},
    };
    take.end = TakeEnd::Completed;
    return take;
}
