#include "platform/Typography.h"
#include "tests/stage/StageFixture.h"
#include "ui/stage/StageLine.h"
#include "ui/stage/StageProgress.h"
#include "ui/stage/StageText.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/CountdownDots.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Everything that tells one playback state from another on the stage view.
struct Shown {
    QString badge, title, counter, clock;
    bool dots;
    QString nextUp, figures, text;
    double bar;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& s, std::ostream* out) {
        *out << "{" << s.badge.toStdString() << " | " << s.title.toStdString() << " | "
             << s.counter.toStdString() << " | " << s.clock.toStdString() << " | dots " << s.dots << " | "
             << s.nextUp.toStdString() << " | " << s.figures.toStdString() << " | " << s.text.toStdString()
             << " | bar " << s.bar << "}";
    }
};

Shown shownBy(const StageWindow& w) {
    return Shown{w.stateBadge()->text(),
                 w.title()->text(),
                 w.counter()->text(),
                 w.clock()->text(),
                 w.dots()->isVisibleTo(&w),
                 w.nextUp()->text(),
                 w.figures()->text(),
                 w.text()->text(),
                 std::round(100.0 * w.progress()->progress()) / 100.0};
}

} // namespace

// Every playback state, and no script at all, as the stage view shows them (a script of 75 s and 90 s):
// the state is named on its badge whenever the clock is not counting.
TEST(StageView, StatesTable) {
    const QString next = u"Next: Outro · 1:30"_s;
    struct Case {
        const char* state; // one of playbackStates()
        Shown shown;
    };
    const Case cases[] = {
        {"Loading",
         {u"Loading"_s,
          u"Create a script to begin"_s,
          u"Section 0 of 0"_s,
          u"0:00"_s,
          false,
          u"Final section"_s,
          u"0:00 / 0:00"_s,
          {},
          0}},
        {"No script selected",
         {u"Ready"_s,
          u"Create a script to begin"_s,
          u"Section 0 of 0"_s,
          u"0:00"_s,
          false,
          u"Final section"_s,
          u"0:00 / 0:00"_s,
          {},
          0}},
        {"Ready",
         {u"Ready"_s, u"Intro"_s, u"Section 1 of 2"_s, u"1:15"_s, false, next, u"0:00 / 2:45"_s,
          u"Say line 1"_s, 0}},
        {"Ready on the last section",
         {u"Ready"_s, u"Outro"_s, u"Section 2 of 2"_s, u"1:30"_s, false, u"Final section"_s, u"1:15 / 2:45"_s,
          u"Say line 2"_s, 0.45}},
        {"Running",
         {{},
          u"Intro"_s,
          u"Section 1 of 2"_s,
          u"0:42"_s,
          false,
          next,
          u"0:33 / 2:45"_s,
          u"Say line 1"_s,
          0.2}},
        {"Paused in the countdown",
         {u"Paused"_s, u"Intro"_s, u"Section 1 of 2"_s, u"0:03"_s, true, next, u"1:12 / 2:45"_s,
          u"Say line 1"_s, 0.44}},
        {"Waiting, a next section exists",
         {u"Waiting"_s, u"Intro"_s, u"Section 1 of 2"_s, u"0:00"_s, false, next, u"1:15 / 2:45"_s,
          u"Say line 1"_s, 0.45}},
        {"Waiting on the last section",
         {u"Waiting"_s, u"Outro"_s, u"Section 2 of 2"_s, u"0:00"_s, false, u"Final section"_s,
          u"2:45 / 2:45"_s, u"Say line 2"_s, 1}},
        {"Complete",
         {u"Complete"_s,
          u"Script complete"_s,
          u"All sections finished"_s,
          u"0:00"_s,
          false,
          u"Ready to replay"_s,
          u"2:45 / 2:45"_s,
          {},
          1}},
    };
    ASSERT_EQ(std::size(cases), playbackStates().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        StageHarness h;
        reachState(h, c.state);
        EXPECT_EQ(shownBy(*h.window), c.shown);
    }
}

// A hold that counts its overtime shows it, as the panel does; the badge says the section waits.
TEST(StageView, AHoldShowsItsOvertimeWhenTheOptionIsOn) {
    StageHarness h;
    h.presenter.setCountOvertime(true);
    reachState(h, "Waiting, a next section exists"); // the hold is seen at 180
    h.clock.set(192.4);
    // Read again, as the presenter's own wake at each second of overtime does.
    h.presenter.setCountOvertime(false);
    h.presenter.setCountOvertime(true);
    EXPECT_EQ(h.window->clock()->text(), u"+0:12"_s);
    EXPECT_TRUE(h.window->clock()->showsOvertime());
    EXPECT_EQ(h.window->stateBadge()->text(), u"Waiting"_s);
}

namespace {

// A 100 s section whose text runs to forty lines, then a 30 s one of three.
Recording longText() {
    Recording recording = scriptOf({100, 30});
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << u"Line %1"_s.arg(i);
    recording.cues[0].script = lines.join(u'\n');
    recording.cues[1].script = u"One\nTwo\nThree"_s;
    return recording;
}

void guideOn(Preferences& preferences) {
    preferences.setValue(Preferences::Key::ReadingGuide, true);
}

} // namespace

// With the guide on, the text passes the band at an even pace over the section's planned time: the first
// line in the band at its start, the last at its end; it stands still while paused, rests at the end
// while holding, and is back at the top in a section just entered.
TEST(StageView, TheReadingGuideFollowsTheSectionsTime) {
    StageHarness h(guideOn);
    h.loadWith({longText()});
    h.store->setAutoAdvance(false);
    StageText* text = h.window->text();
    const int steps = text->steps();
    ASSERT_EQ(text->lineCount(), 40);
    ASSERT_GT(steps, 39 * 20);
    EXPECT_EQ(text->offset(), 0);
    EXPECT_EQ(text->lineAtGuide(), 0);

    h.store->toggle(); // at 100
    struct Step {
        const char* name;
        std::function<void()> act;
        int offset;
        int line;
    };
    const Step stepsTaken[] = {
        {"a quarter through", [&] { h.at(125); }, steps / 4, 10},
        {"40 s through", [&] { h.at(140); }, int(0.4 * steps), 16},
        {"paused", [&] { h.store->toggle(), h.at(170); }, int(0.4 * steps), 16},
        {"resumed", [&] { h.store->toggle(), h.at(190); }, int(0.6 * steps), 23},
        {"holding at zero", [&] { h.at(230); }, steps, 39},
        {"still holding", [&] { h.at(290); }, steps, 39},
        {"the next section entered", [&] { h.store->toggle(); }, 0, 0},
        {"back to the first", [&] { h.store->jump(0); }, 0, 0},
    };
    for (const Step& step : stepsTaken) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_NEAR(text->offset(), step.offset, 1);
        EXPECT_EQ(text->lineAtGuide(), step.line);
    }
}

// The text moves one device pixel at a time, on a screen of two device pixels a point too, and the
// presenter wakes for each pixel and between them never moves it: over a stretch of wakes, every pixel
// comes at a wake, one at a time.
TEST(StageView, TheGuideMovesAtWakesOnePixelAtATime) {
    int stepsAtOne = 0;
    for (const QString& screen : {u"Stage"_s, u"Side"_s}) {
        SCOPED_TRACE(screen.toStdString());
        StageHarness h(guideOn);
        h.window->setScreen(screenNamed(screen));
        h.window->setGeometry(QRect(screenNamed(screen)->geometry().topLeft(), QSize(1000, 700)));
        h.loadWith({longText()});
        h.store->toggle();
        h.at(137.01);
        StageText* text = h.window->text();
        const qreal ratio = text->devicePixelRatioF();
        if (ratio == 1)
            stepsAtOne = text->steps();
        else
            EXPECT_NEAR(text->steps(), stepsAtOne * ratio, ratio);
        const int first = text->offset();
        double now = h.clock.now();
        for (int wake = 0; wake < 300; ++wake) {
            const int before = text->offset();
            const double next = *h.presenter.nextWake();
            h.at((now + next) / 2);
            ASSERT_EQ(text->offset(), before) << "moved between wakes";
            h.at(next);
            ASSERT_LE(text->offset(), before + 1);
            now = next;
        }
        const double reading = (now - 100) / 100;
        EXPECT_EQ(text->offset(), int(std::floor(reading * text->steps())));
        EXPECT_GT(text->offset() - first, 100) << "most wakes were the text's";
    }
    EXPECT_GT(stepsAtOne, 0);
}

// Without the guide the text stands at the top and asks for no wakes of its own.
TEST(StageView, WithoutTheGuideTheTextStandsStill) {
    StageHarness h;
    h.loadWith({longText()});
    h.store->toggle();
    h.at(150);
    EXPECT_EQ(h.window->text()->steps(), 0);
    EXPECT_EQ(h.window->text()->offset(), 0);
    EXPECT_FALSE(h.window->text()->bandTop());
}

namespace {

// How far apart two images of one size are: the mean difference of their pixels' grey, 0 to 255.
double difference(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage second = b.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            sum += std::abs(first.pixelColor(x, y).value() - second.pixelColor(x, y).value());
    return sum / (first.width() * first.height());
}

} // namespace

// Mirrored for teleprompter glass, the whole view is its own reflection: every part, and where each
// part sits.
TEST(StageView, MirroredTheWholeViewIsReflected) {
    StageHarness h(guideOn);
    h.loadWith({longText()});
    h.store->toggle();
    h.at(197.5); // the dots are lit, and the text has moved
    const QImage plain = h.window->grab().toImage();
    h.preferences->setValue(Preferences::Key::StageMirror, true);
    EXPECT_TRUE(h.window->mirrored());
    QCoreApplication::processEvents(); // the rows' new order is laid out
    const QImage mirrored = h.window->grab().toImage();
    // Glyphs drawn reflected are not rasterised exactly as the upright ones, so allow a little.
    EXPECT_LT(difference(mirrored, plain.mirrored(true, false)), 1.0);
    EXPECT_GT(difference(mirrored, plain), 4.0) << "the picture did change";
}

// The title takes the room the badge and the counter leave, so that one that fits is shown whole, and it
// stays centred on the view whatever the sides hold.
TEST(StageView, ATitleThatFitsIsShownWholeAndCentred) {
    StageHarness h;
    Recording recording = scriptOf({75, 90});
    recording.cues[0].title = u"Introduction and welcome to the product tour"_s;
    h.loadWith({recording});
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "ready");
        if (running)
            h.store->toggle();
        QCoreApplication::processEvents(); // laid out again
        const StageLine* title = h.window->title();
        EXPECT_GE(title->width(), title->sizeHint().width());
        EXPECT_NEAR(title->geometry().center().x(), h.window->width() / 2, 1);
        for (const StageLine* side : {h.window->stateBadge(), h.window->counter()})
            EXPECT_FALSE(side->geometry().intersects(title->geometry()));
    }
}

// Moving, the text copies the lines in view as it last drew them: what it shows after many steps, past
// lines coming into view and passing the band, mirrored too, is what a text drawn afresh there shows.
TEST(StageView, TheMovingTextShowsWhatAFreshDrawingShows) {
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << u"Line %1 of the text that moves past the guide"_s.arg(i);
    const auto shown = [&](double reading, bool mirrored, StageText* text = nullptr) {
        std::unique_ptr<StageText> fresh;
        if (!text) {
            fresh = std::make_unique<StageText>();
            text = fresh.get();
        }
        text->resize(900, 500);
        text->setFont(Typography::fixed(30));
        text->setGuide(0.4);
        text->setText(lines.join(u'\n'));
        text->setMirrored(mirrored);
        text->setReading(reading);
        return text->grab().toImage();
    };
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "upright");
        StageText moving;
        shown(0, mirrored, &moving);
        // Shown, it keeps what it drew from step to step as on a screen: a hidden one is polished afresh,
        // and so drawn afresh, at each grab.
        moving.show();
        for (int step = 1; step <= 400; ++step) {
            const QImage image = shown(step / 1000.0, mirrored, &moving);
            if (step % 8 == 0) {
                ASSERT_EQ(image, shown(step / 1000.0, mirrored)) << "at step " << step;
            }
        }
        EXPECT_GT(moving.offset(), 3 * QFontMetricsF(moving.font()).lineSpacing()) << "several lines passed";
    }
}
