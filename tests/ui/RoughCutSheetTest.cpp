#include "ui/sheets/RoughCutSheet.h"
#include "core/CmxEdl.h"
#include "core/MltProject.h"
#include "platform/FileDialogs.h"
#include "platform/Preferences.h"
#include "tests/support/TakeSamples.h"
#include "tests/support/TestLibrary.h"
#include "tests/support/TestVideo.h"
#include "tests/ui/SheetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sheet on a take said over a four-second video made for it, with its own settings and file panel.
struct CutSheet : ::testing::Test {
    QTemporaryDir folder;
    QString video = folder.filePath(u"Take \u00e9t\u00e9 1.mkv"_s);
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    FileDialogs fileDialogs;

    void SetUp() override {
        if (!TestVideo::toolsInstalled())
            GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
        const QString made = TestVideo::make(video);
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    }
    // Three sections on the video, the first said twice: kept attempts at 0.5–1.5, 2.0–3.2 and 3.3–3.9 s.
    Take take() const {
        Take take = longTake();
        take.recordingPath = video;
        take.entries = {{0, 0, 0, 0, 0.3, TakeExit::Retake, VideoSpan{0.2, 0.5}},
                        {0, 0.3, 0, 0, 1.3, TakeExit::Next, VideoSpan{0.5, 1.5}},
                        {1, 1.3, 0, 0, 2.5, TakeExit::Next, VideoSpan{2, 3.2}},
                        {2, 2.5, 0, 0, 3.1, TakeExit::EndOfTake, VideoSpan{3.3, 3.9}}};
        return take;
    }
    std::unique_ptr<RoughCutSheet> open(const Take& take, const RoughCutSheet::Tools& tools = {}) {
        auto sheet = std::make_unique<RoughCutSheet>(take, *preferences, fileDialogs, tools);
        sheet->show();
        return sheet;
    }
    // The video has been read and the cut made from it.
    static bool read(RoughCutSheet& sheet) {
        return QTest::qWaitFor([&] { return !sheet.busy() && sheet.cut().has_value(); }, 20000);
    }
    static QString status(RoughCutSheet& sheet) {
        QStringList texts;
        for (const QLabel* label : sheet.findChildren<QLabel*>())
            texts << label->text();
        return texts.join(u'\n');
    }
    QStringList files() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString fakeFfmpeg(const QByteArray& body) const {
        const QString path = folder.filePath(u"fake-ffmpeg"_s);
        writeTestFile(path, "#!/bin/sh\nfor out; do :; done\nout=${out#file:}\n" + body + '\n');
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

} // namespace

// The video recorded with the take is read at once; the clips are listed; Export writes the project, the
// edit list and the chapters beside the video, each time under a name nothing has yet.
TEST_F(CutSheet, ExportsTheKeptAttemptsBesideTheVideo) {
    const Take take = this->take();
    auto sheet = open(take);
    ASSERT_TRUE(read(*sheet)) << status(*sheet).toStdString();
    auto* clips = widgetNamed<QTableWidget>(sheet.get(), u"Clips of the rough cut"_s);
    ASSERT_TRUE(clips);
    ASSERT_EQ(clips->rowCount(), 3);
    EXPECT_EQ(clips->item(0, 0)->text(), take.sections[0].title);
    EXPECT_EQ(clips->item(0, 1)->text(), u"0:00.2 to 0:01.7"_s);
    EXPECT_EQ(clips->item(0, 2)->text(), u"0:01.5"_s);
    EXPECT_TRUE(status(*sheet).contains(u"3 clips, 0:03.8 in all."_s)) << status(*sheet).toStdString();

    auto* exportButton = buttonNamed(sheet.get(), u"Export"_s);
    ASSERT_TRUE(exportButton && exportButton->isEnabled());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
    const QString stem = folder.filePath(u"Take été 1 rough cut"_s);
    const QString title = take.scriptTitle + u", rough cut"_s;
    EXPECT_EQ(readTestFile(stem + u".mlt"_s), MltProject::encode(*sheet->cut(), video, title));
    EXPECT_EQ(readTestFile(stem + u".edl"_s), CmxEdl::encode(*sheet->cut(), video, title));
    EXPECT_EQ(readTestFile(stem + u".chapters.txt"_s),
              Chapters::encode(Chapters::Format::YouTube, sheet->cut()->chapters(), title));
    const QString saved =
        QLocale().createSeparatedList({u"“Take été 1 rough cut.mlt”"_s, u"“Take été 1 rough cut.edl”"_s,
                                       u"“Take été 1 rough cut.chapters.txt”"_s});
    EXPECT_TRUE(status(*sheet).contains(u"Saved beside the video: "_s + saved + u'.'))
        << status(*sheet).toStdString();

    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
    EXPECT_EQ(files(), (QStringList{u"Take été 1 rough cut 2.chapters.txt"_s, u"Take été 1 rough cut 2.edl"_s,
                                    u"Take été 1 rough cut 2.mlt"_s, u"Take été 1 rough cut.chapters.txt"_s,
                                    u"Take été 1 rough cut.edl"_s, u"Take été 1 rough cut.mlt"_s,
                                    u"Take été 1.mkv"_s}));
}

// The handle length is a setting: the sheet starts from it, and a change cuts again and is kept.
TEST_F(CutSheet, HandlesAreASettingKeptFromOneExportToTheNext) {
    preferences->setValue(Preferences::Key::RoughCutHandle, 0.0);
    auto sheet = open(take());
    ASSERT_TRUE(read(*sheet));
    EXPECT_EQ(sheet->cut()->frames(), 30 + 36 + 18);
    auto* handle = widgetNamed<QDoubleSpinBox>(sheet.get(), u"Handles before and after each cut"_s);
    ASSERT_TRUE(handle);
    handle->setValue(0.1);
    EXPECT_EQ(sheet->cut()->frames(), 36 + 40 + 23);
    EXPECT_EQ(preferences->roughCutHandle(), 0.1);
}

// A take recorded without the OBS link has no video of its own: the user chooses it and says where in it the
// take began.
TEST_F(CutSheet, ATakeWithoutAVideoAsksForOne) {
    Take take = this->take();
    take.recordingPath.clear();
    for (TakeEntry& entry : take.entries)
        entry.video.reset();
    auto sheet = open(take);
    EXPECT_FALSE(sheet->cut());
    EXPECT_FALSE(buttonNamed(sheet.get(), u"Export"_s)->isEnabled());
    EXPECT_TRUE(status(*sheet).contains(u"choose the video it is in"_s)) << status(*sheet).toStdString();
    fileDialogs.setNextFileName(video);
    QTest::mouseClick(buttonNamed(sheet.get(), u"Choose video…"_s), Qt::LeftButton);
    ASSERT_TRUE(read(*sheet)) << status(*sheet).toStdString();
    EXPECT_EQ(sheet->cut()->clips().first().attemptIn, 9); // 0.3 s into the take, from the video's start
    auto* began = widgetNamed<QDoubleSpinBox>(sheet.get(), u"The take began this far into the video"_s);
    ASSERT_TRUE(began);
    began->setValue(0.5);
    EXPECT_EQ(sheet->cut()->clips().first().attemptIn, 24);
    EXPECT_TRUE(buttonNamed(sheet.get(), u"Export"_s)->isEnabled());
}

// Without ffprobe, or with the video gone from where it was recorded, one sentence says what to do.
TEST_F(CutSheet, SaysWhyItCannotReadTheVideo) {
    auto sheet = open(take(), {folder.filePath(u"no-ffprobe"_s), u"ffmpeg"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
    EXPECT_FALSE(sheet->cut());
    EXPECT_TRUE(status(*sheet).contains(
        u"Reading the video needs ffprobe, which comes with FFmpeg: install the ffmpeg package and try again."_s));
    EXPECT_FALSE(buttonNamed(sheet.get(), u"Export"_s)->isEnabled());

    Take moved = take();
    moved.recordingPath = folder.filePath(u"elsewhere.mkv"_s);
    auto lost = open(moved);
    EXPECT_TRUE(status(*lost).contains(u"“elsewhere.mkv”, is no longer where it was"_s))
        << status(*lost).toStdString();
}

// Rendering shows its progress and can be cancelled, from the button or by closing: the sheet stays to say
// so, and nothing of the render is left.
TEST_F(CutSheet, ARenderShowsProgressAndCanBeCancelled) {
    auto sheet =
        open(take(),
             {u"ffprobe"_s, fakeFfmpeg("echo partial > \"$out\"\necho out_time_us=1800000\nexec sleep 30")});
    ASSERT_TRUE(read(*sheet));
    for (QCheckBox* box : sheet->findChildren<QCheckBox*>())
        box->setChecked(box->text() == u"Render the cut into a new video with FFmpeg"_s);
    widgetNamed<QComboBox>(sheet.get(), u"Chapters"_s)->setCurrentIndex(0); // none
    QTest::mouseClick(buttonNamed(sheet.get(), u"Export"_s), Qt::LeftButton);
    auto* progress = sheet->findChild<QProgressBar*>();
    const int expected = int(std::lround(1.8 / (sheet->cut()->frames() / 30.0) * 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() == expected; }, 10000)) << progress->value();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->accessibleName(), u"Rendering"_s);
    EXPECT_FALSE(buttonNamed(sheet.get(), u"Export"_s)->isEnabled());
    sheet->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->busy(); }, 10000));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(status(*sheet).contains(u"Rendering was cancelled; nothing of it was kept."_s));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(files(), (QStringList{u"Take été 1.mkv"_s, u"fake-ffmpeg"_s}));
    sheet->reject();
    EXPECT_FALSE(sheet->isVisible());
}
