// The editor sheet on a long draft against a one-section draft, on the offscreen platform:
// opening it (build, show, first paint) and one keystroke in a section's title (with its repaint); and
// opening it on one section whose script text is the two million characters a legal file can hold, as one
// unbroken run (/1) against words (/0).
#include "platform/AccessibilitySettings.h"
#include "platform/MessageBoxes.h"
#include "ui/editor/Editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Titles count from "Section 1", the text firstSectionTitle() looks for, so a draft needs at least
// one section to be typed in.
Recording draft(int sections) {
    Recording recording{QUuid::createUuid(), u"Bench"_s, {}};
    for (int i = 0; i < sections; ++i)
        recording.cues.append(Cue{QUuid::createUuid(), u"Section "_s + QString::number(i + 1), 86,
                                  u"Words to say in section "_s + QString::number(i + 1)});
    return recording;
}

// One section whose script text fills the rest of a 2,000,000-byte file.
Recording longText(bool unbroken) {
    const QString words = u"Say these words. "_s;
    QString text = unbroken ? QString(1'999'900, u'a') : words.repeated(1'999'900 / words.size());
    return {QUuid::createUuid(), u"Bench"_s, {Cue{QUuid::createUuid(), u"Intro"_s, 10, text}}};
}

// A default-constructed future holds no result. That is enough here, as the benchmarks only open
// the editor and type in it.
QFuture<Result<void>> neverSave(const Recording&) {
    return {};
}

std::unique_ptr<Editor> openEditor(const Recording& recording, MessageBoxes& boxes,
                                   const AccessibilitySettings& contrast) {
    auto editor = std::make_unique<Editor>(recording, neverSave, boxes, contrast);
    editor->show();
    // Layout, expose and the first paint all happen from the event loop.
    QApplication::processEvents();
    return editor;
}

// Matches the accessible name as well as the text. If the editor names its field differently, this
// returns null and BM_Keystroke reports an error instead of timing nothing.
QLineEdit* firstSectionTitle(Editor& editor) {
    for (QLineEdit* field : editor.findChildren<QLineEdit*>())
        if (field->accessibleName() == u"Section title"_s && field->text() == u"Section 1"_s)
            return field;
    return nullptr;
}

void press(QWidget* widget, Qt::Key key, const QString& text) {
    // sendEvent() delivers before it returns and doesn't take ownership, so the events can live on
    // the stack. The repaint is left to the caller's processEvents().
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

// Each iteration opens the editor on `recording` and closes it again; only the opening is timed.
void timeOpening(benchmark::State& state, const Recording& recording) {
    MessageBoxes boxes;
    const AccessibilitySettings contrast;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        std::unique_ptr<Editor> editor = openEditor(recording, boxes, contrast);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        editor.reset();
        QApplication::processEvents();
    }
}

void BM_Open(benchmark::State& state) {
    timeOpening(state, draft(int(state.range(0))));
}

void BM_OpenLongText(benchmark::State& state) {
    timeOpening(state, longText(state.range(0) == 1));
}

void BM_Keystroke(benchmark::State& state) {
    const Recording recording = draft(int(state.range(0)));
    MessageBoxes boxes;
    const AccessibilitySettings contrast;
    // Opened once, before the loop, so that an iteration holds just one key press, its release and
    // the repaint.
    std::unique_ptr<Editor> editor = openEditor(recording, boxes, contrast);
    QLineEdit* title = firstSectionTitle(*editor);
    if (!title) {
        state.SkipWithError("no title field");
        return;
    }
    title->setFocus();
    // Puts the cursor at the end without selecting, so the letter is appended and Backspace
    // removes just that letter: "Section 1", "Section 1a", "Section 1".
    title->end(false);
    bool typed = false;
    for (auto _ : state) {
        // Alternate a letter and its removal so that the title stays the same length.
        if (typed)
            press(title, Qt::Key_Backspace, QString());
        else
            press(title, Qt::Key_A, u"a"_s);
        typed = !typed;
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_Open)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_OpenLongText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2);
