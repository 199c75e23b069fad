#include "library/ClockFace.h"

#include "core/ClockText.h"
#include "library/Store.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// How far past a computed boundary a change is placed, so that rounding in the arithmetic can never leave
// the value just short of its next step when the moment comes.
constexpr double pastBoundary = 1e-6;

void readClock(ClockFace& face, const ClockFace::Moment& moment) {
    face.secondsLeft = wholeSecondsLeft(face.remaining);
    if (moment.heldSince && face.waiting) {
        const qint64 over = qint64(std::floor(std::max(0.0, moment.now - *moment.heldSince)));
        face.overtime = over;
        face.heldSince = moment.heldSince;
        face.clock = u"+"_s + clockText(over);
        face.spokenClock = ClockFace::tr("%1 seconds over").arg(over);
    } else {
        face.clock = clockText(face.secondsLeft);
        face.spokenClock = ClockFace::tr("%1 seconds remaining").arg(face.secondsLeft);
    }
}

void readProgress(ClockFace& face, double elapsed, qint64 total) {
    // A negative or undefined elapsed counts as nothing played.
    const double done = std::isfinite(elapsed) && elapsed > 0 ? elapsed : 0;
    face.total = total;
    face.elapsed = std::min(done, double(total));
    face.figures = clockText(qint64(std::floor(done))) + u" / "_s + clockText(total);
    face.progress = total > 0 ? face.elapsed / double(total) : 0;
    face.reading =
        face.sectionSeconds > 0 ? std::clamp(1 - face.remaining / double(face.sectionSeconds), 0.0, 1.0) : 0;
}

// The next moment the clock, the dots or the overtime change by themselves.
std::optional<double> ownChange(const ClockFace& face, double window, const ClockFace::Moment& moment) {
    if (face.running && face.sectionEndsAt) {
        const double left = face.remaining;
        // The clock's next whole second; 0 is the section's end.
        double next = std::max(0.0, std::ceil(left) - 1);
        // The dots go out at thirds of the window, which for a 5 s window fall between whole seconds. A
        // reading that falls on a third itself looks again just after it, whichever way it rounded.
        for (int third = ClockFace::dotCount; third >= 1; --third)
            if (const double at = window * third / ClockFace::dotCount; at <= left) {
                next = std::max(next, at);
                break;
            }
        return *face.sectionEndsAt - next + pastBoundary;
    }
    if (face.overtime)
        return *moment.heldSince + double(*face.overtime + 1) + pastBoundary;
    return std::nullopt;
}

QJsonValue optionalValue(std::optional<double> value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

ClockFace ClockFace::of(const Store& store, const Moment& moment) {
    ClockFace face;
    const Recording* recording = store.recording();
    const Cue* cue = store.cue();
    const Cue* next = store.nextCue();
    face.readAt = moment.now;
    face.loading = store.loading();
    face.running = store.running();
    face.started = store.started();
    face.waiting = store.waiting();
    face.finished = store.finished();
    face.sectionEndsAt = store.deadline();
    face.state = store.stateLabel();
    face.action = store.actionLabel();

    face.section = cue ? store.index() + 1 : 0;
    face.sections = recording ? int(recording->cues.size()) : 0;
    face.title = face.finished ? tr("Script complete") : cue ? cue->title : tr("Create a script to begin");
    if (cue) {
        face.sectionTitle = cue->title;
        face.text = cue->script;
        face.sectionSeconds = cue->seconds;
    }
    face.counter = face.finished ? tr("All sections finished")
                                 : tr("Section %1 of %2").arg(face.section).arg(face.sections);
    face.hasNext = next != nullptr;
    if (next)
        face.nextUp = tr("Next: %1 · %2").arg(next->title, clockText(next->seconds));
    else
        face.nextUp = face.finished ? tr("Ready to replay") : tr("Final section");

    face.remaining = store.remaining();
    readClock(face, moment);
    face.countdown = store.isCountdown();
    for (int dot = 0; dot < dotCount; ++dot)
        face.dots[dot] = store.dotActive(dot);
    readProgress(face, store.elapsed(), store.total());
    face.changesAt = ownChange(face, store.countdownWindow(), moment);
    return face;
}

std::optional<double> ClockFace::nextStep(const Resolution& resolution) const {
    if (!running || !sectionEndsAt)
        return std::nullopt;
    // As the time left in the section when the step is reached: only steps before its end count, since
    // the end is a change of its own. A reading that falls on a step itself may have rounded either way:
    // it looks again just after.
    std::optional<double> next;
    const auto consider = [&](double left) {
        if (left > 0 && left <= remaining && (!next || left > *next))
            next = left;
    };
    if (resolution.progressSteps > 0 && total > 0) {
        const double steps = resolution.progressSteps;
        const double target = (std::floor(progress * steps) + 1) / steps * double(total);
        consider(elapsed + remaining - target);
    }
    if (resolution.readingSteps > 0 && sectionSeconds > 0) {
        const double steps = resolution.readingSteps;
        consider(double(sectionSeconds) * (1 - (std::floor(reading * steps) + 1) / steps));
    }
    if (!next)
        return std::nullopt;
    return *sectionEndsAt - *next + pastBoundary;
}

QJsonObject ClockFace::toJson() const {
    QJsonArray lit;
    for (const bool on : dots)
        lit.append(on);
    const auto fromReading = [this](std::optional<double> at) {
        return at ? std::optional(*at - readAt) : std::nullopt;
    };
    return {
        {u"state"_s, state},
        {u"action"_s, action},
        {u"title"_s, title},
        {u"sectionTitle"_s, sectionTitle},
        {u"text"_s, text},
        {u"clock"_s, clock},
        {u"spokenClock"_s, spokenClock},
        {u"secondsLeft"_s, secondsLeft},
        {u"overtime"_s, overtime ? QJsonValue(*overtime) : QJsonValue(QJsonValue::Null)},
        {u"countdown"_s, countdown},
        {u"dots"_s, lit},
        {u"section"_s, section},
        {u"sections"_s, sections},
        {u"counter"_s, counter},
        {u"nextUp"_s, nextUp},
        {u"hasNext"_s, hasNext},
        {u"elapsed"_s, elapsed},
        {u"total"_s, total},
        {u"figures"_s, figures},
        {u"progress"_s, progress},
        {u"sectionSeconds"_s, sectionSeconds},
        {u"remaining"_s, remaining},
        {u"reading"_s, reading},
        {u"loading"_s, loading},
        {u"running"_s, running},
        {u"started"_s, started},
        {u"waiting"_s, waiting},
        {u"finished"_s, finished},
        {u"changesIn"_s, optionalValue(fromReading(changesAt))},
        {u"endsIn"_s, optionalValue(fromReading(sectionEndsAt))},
    };
}
