#include "core/Chapters.h"
#include "core/VideoTimeline.h"
#include "library/TakeLog.h"
#include "library/Takes.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemColorScheme.h"
#include "platform/UndoStack.h"
#include "tests/ui/TimerPanelTestSupport.h"
#include "tests/ui/WindowServices.h"
#include "ui/editor/Editor.h"
#include "ui/sheets/ChaptersSheet.h"
#include "ui/sheets/RoughCutSheet.h"
#include "ui/sheets/TakeSheet.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowActions.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window on a Store with a fake clock (at 100) and its takes, holding one script of sections of
// 20, 30 and 40 s titled Intro, Middle and Outro.
struct TakesHarness : StoreHarness, WindowServices {
    Takes takes{*store, clock.function(), TakeLog::pathBeside(library.path())};
    MainWindow window{*store, forWindow(takes), QFileInfo(library.path()).absolutePath()};
    Recording script = scriptOf({20, 30, 40});

    TakesHarness() {
        script.cues[0].title = u"Intro"_s;
        script.cues[1].title = u"Middle"_s;
        script.cues[2].title = u"Outro"_s;
        library.writeBytes(RecordingJson::encodeList({script}));
        window.show();
        if (!QTest::qWaitFor([&] { return store->recording() != nullptr; }))
            qFatal("library did not load");
    }

    // Plays the script from the start: 3 s into the middle section, or to its end.
    void playToMiddle() {
        store->toggle();
        clock.set(123);
        store->tick();
    }
    void playToEnd() {
        store->toggle();
        clock.set(190);
        store->tick();
        ASSERT_TRUE(store->finished());
    }
    bool lastTakeEnabled() { return window.actions().action(WindowCommands::Command::LastTake)->isEnabled(); }
    void exportChapters() { window.actions().action(WindowCommands::Command::ExportChapters)->trigger(); }
    template <typename T>
    T* sheet() const {
        return window.findChild<T*>();
    }
};

// True when a label shown under `root` holds `text`.
bool mentions(QWidget* root, const QString& text) {
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    return std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) {
        return label->isVisibleTo(root) && label->text().contains(text);
    });
}

} // namespace

// A take becomes available once it ended, only for its own script, and not while something is open;
// the timer panel offers it once the script has run to its end, never in the middle of a take.
TEST(TakesWindow, LastTakeIsOfferedOnlyOnceAScriptHasATakeAndNothingIsOpen) {
    TakesHarness h;
    const auto offered = [&] { return !widgetsNamed<QPushButton>(&h.window, u"Show take"_s).isEmpty(); };
    EXPECT_FALSE(h.lastTakeEnabled());
    h.playToMiddle();
    EXPECT_FALSE(h.lastTakeEnabled()) << "a take in progress is not a take yet";
    EXPECT_FALSE(offered());
    h.clock.set(190);
    h.store->tick();
    ASSERT_TRUE(h.store->finished());
    EXPECT_TRUE(h.lastTakeEnabled());
    EXPECT_TRUE(offered());
    EXPECT_FALSE(h.window.presentations().busy()) << "the take is offered, never forced on the user";

    awaitVoid(QFuture<void>(h.store->upsert(makeRecording(2, 10, u"Other"_s))));
    h.store->choose(h.store->recordings().last().id);
    EXPECT_FALSE(h.lastTakeEnabled()) << "the other script has no take";
    h.store->choose(h.script.id);
    EXPECT_TRUE(h.lastTakeEnabled());

    h.exportChapters();
    EXPECT_FALSE(h.lastTakeEnabled()) << "a sheet is open";
    h.sheet<ChaptersSheet>()->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.lastTakeEnabled(); }));
}

// "Show take" opens the take sheet as the window's presentation; its "Use these timings" opens the
// editor on the measured lengths, and cancelling the editor stores nothing.
TEST(TakesWindow, UseTheseTimingsPreviewsTheMeasuredScriptInTheEditor) {
    TakesHarness h;
    h.preferences->setAutoAdvance(false);
    h.store->setAutoAdvance(false);
    h.store->toggle();
    h.clock.set(120.4); // Intro reaches zero and holds
    h.store->tick();
    ASSERT_TRUE(h.store->waiting());
    h.clock.set(125.6); // Next after 5.6 s over
    h.store->toggle();
    h.clock.set(126); // Middle left after 0.4 s
    h.store->jump(2);
    h.store->toggle();
    h.clock.set(166);
    h.store->tick();
    h.clock.set(167);
    h.store->toggle(); // Finish
    ASSERT_TRUE(h.store->finished());

    QTest::mouseClick(buttonNamed(&h.window, u"Show take"_s), Qt::LeftButton);
    auto* sheet = h.sheet<TakeSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(h.window.presentations().busy());
    QTest::mouseClick(buttonNamed(sheet, u"Use these timings"_s), Qt::LeftButton);
    Editor* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = h.window.editor()) != nullptr; }));
    const Result<Recording> shown = editor->candidate();
    ASSERT_TRUE(shown.has_value()) << shown.error().message.toStdString();
    // 25.6 s rounds up; 0.4 s is below the shortest section and becomes 1; 41 s held 1 s past zero.
    EXPECT_EQ((QList<qint64>{shown->cues[0].seconds, shown->cues[1].seconds, shown->cues[2].seconds}),
              (QList<qint64>{26, 1, 41}));
    EXPECT_EQ(shown->id, h.script.id);

    const QByteArray stored = [&] {
        QFile file(h.library.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    editor->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.window.presentations().busy(); }));
    EXPECT_EQ(h.store->recording()->cues[0].seconds, 20);
    QFile file(h.library.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored) << "nothing saved unless the editor saves";
}

// The chapters sheet shows exactly what the chapter formats write, from the take or the plan, copies it
// and saves it; a save that fails says why and leaves the sheet open.
TEST(TakesWindow, ChaptersSheetShowsCopiesAndSavesEachFormat) {
    TakesHarness h;
    h.store->toggle();
    h.clock.set(110);
    h.store->pause(); // 5 s paused in Intro
    h.clock.set(115);
    h.store->toggle();
    h.clock.set(200);
    h.store->tick();
    ASSERT_TRUE(h.store->finished());
    const Take take = *h.takes.lastOf(h.script.id);

    h.exportChapters();
    auto* sheet = h.sheet<ChaptersSheet>();
    ASSERT_NE(sheet, nullptr);
    auto* format = widgetNamed<QComboBox>(sheet, u"Format"_s);
    auto* source = widgetNamed<QComboBox>(sheet, u"Chapters from"_s);
    auto* text = widgetNamed<QPlainTextEdit>(sheet, u"Chapters"_s);
    auto* keepPauses = buttonNamed(sheet, u"Keep paused time in"_s);
    ASSERT_TRUE(format && source && text && keepPauses);
    EXPECT_FALSE(keepPauses->isChecked());

    const QList<Chapter> fromTake = Chapters::fromTake(take);
    const QList<Chapter> withPauses = Chapters::fromTake(take, true);
    const QList<Chapter> planned = Chapters::fromRecording(h.script);
    const struct {
        int format;
        int source;
        bool keepPauses;
        QString expected;
    } cases[] = {
        {0, 0, false, Chapters::youtube(fromTake)},
        {0, 0, true, Chapters::youtube(withPauses)},
        {1, 0, false, Chapters::webVtt(fromTake)},
        {2, 0, false, Chapters::ffmetadata(fromTake, h.script.title)},
        {3, 0, false, QString::fromUtf8(Chapters::podcastJson(fromTake))},
        {1, 1, false, Chapters::webVtt(planned)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format * 10 + c.source);
        format->setCurrentIndex(c.format);
        source->setCurrentIndex(c.source);
        keepPauses->setChecked(c.keepPauses);
        EXPECT_EQ(text->toPlainText(), c.expected);
    }
    EXPECT_NE(Chapters::youtube(fromTake), Chapters::youtube(withPauses)) << "the fixture has a pause";

    format->setCurrentIndex(0);
    source->setCurrentIndex(0);
    keepPauses->setChecked(false);
    EXPECT_TRUE(Chapters::youtubeWarnings(fromTake).isEmpty());
    EXPECT_FALSE(mentions(sheet, u"YouTube"_s)) << "no warning without a reason";

    QTest::mouseClick(buttonNamed(sheet, u"Copy"_s), Qt::LeftButton);
    EXPECT_EQ(Clipboard::text(), Chapters::youtube(fromTake));

    const QString path = QDir(QFileInfo(h.library.path()).absolutePath()).filePath(u"chapters.txt"_s);
    h.fileDialogs.setNextFileName(path);
    QTest::mouseClick(buttonNamed(sheet, u"Save…"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && !sheet->writing(); }));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), Chapters::youtube(fromTake).toUtf8());

    // A regular file where the folder should be: the write fails even as root.
    QFile blocker(QDir(QFileInfo(h.library.path()).absolutePath()).filePath(u"blocker"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    h.messageBoxes.setNextAnswer(0);
    h.fileDialogs.setNextFileName(blocker.fileName() + u"/chapters.vtt"_s);
    QTest::mouseClick(buttonNamed(sheet, u"Save…"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.messageBoxes.lastShown().has_value(); }));
    EXPECT_EQ(h.messageBoxes.lastShown()->title, u"Could not save the chapters."_s);
    EXPECT_FALSE(h.messageBoxes.lastShown()->message.isEmpty());
    EXPECT_TRUE(h.window.presentations().busy());

    // Cancelling the panel writes nothing and keeps the sheet.
    h.fileDialogs.setNextFileName(std::nullopt);
    QTest::mouseClick(buttonNamed(sheet, u"Save…"_s), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(h.window.presentations().busy());
    sheet->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.window.presentations().busy(); }));
}

// Without a take the sheet reads the plan, and names what keeps the site from showing the chapters.
TEST(TakesWindow, ChaptersFromThePlanWarnInPlainWords) {
    TakesHarness h;
    Recording two = scriptOf({5, 30});
    awaitVoid(QFuture<void>(h.store->upsert(two)));
    h.store->choose(two.id);
    h.exportChapters();
    auto* sheet = h.sheet<ChaptersSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(widgetNamed<QComboBox>(sheet, u"Chapters from"_s)->isEnabled());
    EXPECT_EQ(widgetNamed<QPlainTextEdit>(sheet, u"Chapters"_s)->toPlainText(),
              Chapters::youtube(Chapters::fromRecording(two)));
    const QStringList warnings = Chapters::youtubeWarnings(Chapters::fromRecording(two));
    ASSERT_EQ(warnings.size(), 2);
    for (const QString& warning : warnings)
        EXPECT_TRUE(mentions(sheet, warning)) << warning.toStdString();
    widgetNamed<QComboBox>(sheet, u"Format"_s)->setCurrentIndex(1);
    EXPECT_FALSE(mentions(sheet, warnings.first())) << "the warnings are about the video site only";
    sheet->reject();
}

// A take recorded along with a video exports its chapters on the video's timeline: a pause in Pacewell
// is in the video, one in the recorder is not, and there is no choice about pauses to make.
TEST(TakesWindow, ChaptersOfATakeWithAVideoAreOnItsTimeline) {
    TakesHarness h;
    auto timeline = std::make_shared<VideoTimeline>();
    timeline->start(100);
    h.takes.recorder().setVideoTimeline(timeline);
    h.store->toggle();
    h.clock.set(105);
    h.store->pause(); // 5 s paused in Intro, in Pacewell only
    h.clock.set(110);
    h.store->toggle();
    timeline->pause(130); // 4 s paused in the recorder only, in Middle
    timeline->resume(134);
    h.clock.set(200);
    h.store->tick();
    ASSERT_TRUE(h.store->finished());

    h.exportChapters();
    auto* sheet = h.sheet<ChaptersSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(buttonNamed(sheet, u"Keep paused time in"_s)->isEnabled());
    auto* text = widgetNamed<QPlainTextEdit>(sheet, u"Chapters"_s);
    EXPECT_EQ(text->toPlainText(), u"0:00 Intro\n0:25 Middle\n0:51 Outro\n"_s);
    widgetNamed<QComboBox>(sheet, u"Format"_s)->setCurrentIndex(2);
    EXPECT_TRUE(text->toPlainText().contains(u"START=51000\nEND=91000\ntitle=Outro"_s))
        << qPrintable(text->toPlainText());
    sheet->reject();
}

// A take said with a retake: the take sheet keeps another attempt for the history, and hands the take, kept
// attempt and all, to the rough cut sheet, which Script ▸ Export rough cut… opens on it too.
TEST(TakesWindow, TheTakeSheetKeepsAnAttemptAndLeadsToTheRoughCut) {
    TakesHarness h;
    const auto exportCut = h.window.actions().action(WindowCommands::Command::ExportRoughCut);
    const auto retake = h.window.actions().action(WindowCommands::Command::RetakeSection);
    EXPECT_FALSE(exportCut->isEnabled()) << "no take yet";
    EXPECT_FALSE(retake->isEnabled()) << "nothing started";
    h.store->toggle();
    h.clock.set(105);
    EXPECT_TRUE(retake->isEnabled());
    retake->trigger();
    EXPECT_EQ(h.store->remaining(), 20);
    h.clock.set(200);
    h.store->tick();
    ASSERT_TRUE(h.store->finished());
    EXPECT_FALSE(retake->isEnabled()) << "complete";
    ASSERT_TRUE(exportCut->isEnabled());

    h.window.actions().action(WindowCommands::Command::LastTake)->trigger();
    auto* takeSheet = h.sheet<TakeSheet>();
    ASSERT_TRUE(takeSheet);
    auto* tree = takeSheet->findChild<QTreeWidget*>();
    ASSERT_TRUE(tree);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTest::mouseClick(buttonNamed(takeSheet, u"Keep this attempt"_s), Qt::LeftButton);
    EXPECT_EQ(h.takes.history().last().keptAttempt(0), 0);
    QTest::mouseClick(buttonNamed(takeSheet, u"Export rough cut…"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.sheet<RoughCutSheet>() != nullptr; }));
    EXPECT_TRUE(h.window.presentations().exportingCut);
    EXPECT_FALSE(h.window.presentations().showingTake);
    EXPECT_FALSE(exportCut->isEnabled()) << "a sheet is open";
    h.sheet<RoughCutSheet>()->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exportCut->isEnabled(); }));
    exportCut->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.sheet<RoughCutSheet>() != nullptr; }));
    EXPECT_TRUE(h.window.presentations().exportingCut);
}
