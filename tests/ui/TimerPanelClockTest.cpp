#include "core/ClockText.h"
#include "platform/Colors.h"
#include "platform/Typography.h"
#include "tests/ui/TimerPanelTestSupport.h"
#include "ui/timer/TimerBackdrop.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The leftmost and rightmost columns of `widget` holding ink.
std::pair<int, int> inkColumns(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// The runs of columns of `widget` holding ink, left to right, as [first, last] pairs.
QList<std::pair<int, int>> inkRuns(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = qAlpha(image.pixel(x, y)) > 64;
        if (ink && (runs.isEmpty() || runs.last().second != x - 1))
            runs.append({x, x});
        else if (ink)
            runs.last().second = x;
    }
    return runs;
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// Every value from 0:00 to 1440:00 takes the same width as any other of as many characters, in the
// clock's own rounded face, whose digits differ in width.
TEST(TimerPanelClock, WidthDependsOnlyOnTheNumberOfDigits) {
    ClockDisplay clock;
    ASSERT_EQ(QFontInfo(clock.font()).family(), u"Quicksand Light"_s)
        << "the clock's face is missing: install fonts-quicksand, as tools/quickstart.sh does";
    const QFontMetricsF metrics(clock.font());
    ASSERT_NE(metrics.horizontalAdvance(u'1'), metrics.horizontalAdvance(u'0'))
        << "its digits differ in width";
    clock.resize(4000, 300);
    std::map<qsizetype, qreal> widths;
    for (qint64 seconds = 0; seconds <= 86400; ++seconds) {
        clock.setText(clockText(seconds));
        const auto [known, added] = widths.try_emplace(clock.text().size(), clock.drawnWidth());
        if (!added && known->second != clock.drawnWidth())
            FAIL() << clock.text().toStdString() << " is " << clock.drawnWidth() << " wide, not "
                   << known->second;
    }
    EXPECT_EQ(widths.size(), 4u); // 0:00, 10:00, 100:00, 1000:00
    // The drawn digits stay inside the cells the width allows for.
    clock.setText(clockText(86400));
    clock.resize(int(clock.naturalWidth()) + 2, clock.sizeHint().height());
    const auto [left, right] = inkColumns(&clock);
    EXPECT_GE(left, 0);
    EXPECT_LE(right, clock.width() - 1);
}

// A narrow "1" sits in the middle of its cell: the gap from "1" to "0" in 10:01 is the gap from "0" to "1".
TEST(TimerPanelClock, ANarrowDigitKeepsEvenSpaceOnBothSides) {
    ClockDisplay clock;
    clock.setText(clockText(601));
    ASSERT_EQ(clock.text(), u"10:01"_s);
    clock.resize(clock.sizeHint());
    const QList<std::pair<int, int>> runs = inkRuns(&clock);
    ASSERT_EQ(runs.size(), 5) << "1, 0, the colon, 0, 1";
    const int oneToZero = runs[1].first - runs[0].second;
    const int zeroToOne = runs[4].first - runs[3].second;
    EXPECT_LE(std::abs(oneToZero - zeroToOne), 1) << oneToZero << " against " << zeroToOne;
}

// A pane too narrow for the clock shrinks it, down to half size, and never cuts it off.
TEST(TimerPanelClock, NarrowPaneShrinksTheClockWithoutClipping) {
    PanelHarness h;
    h.loadWith({scriptOf({86400 / 24})});
    ClockDisplay* clock = h.clockDisplay();
    h.store->jump(0);
    ASSERT_EQ(clock->text(), u"60:00"_s);
    h.window.resize(2000, 820);
    QTest::qWait(0);
    EXPECT_DOUBLE_EQ(clock->scale(), 1.0);
    for (const int width : {500, 360, 1}) {
        SCOPED_TRACE(width);
        h.window.resize(width, 820);
        QApplication::processEvents();
        EXPECT_GE(clock->scale(), 0.5);
        EXPECT_LE(clock->drawnWidth(), clock->contentsRect().width());
        const auto [left, right] = inkColumns(clock);
        EXPECT_GT(left, 0);
        EXPECT_LT(right, clock->width() - 1);
    }
    EXPECT_LT(clock->scale(), 1.0) << "at the window's narrowest";
    // The layout never gives it less than half its width.
    EXPECT_EQ(clock->minimumSizeHint().width(), int(std::ceil(clock->naturalWidth() / 2)));
}

// While counting, the clock repaints once a second, and the bar only when it grows.
TEST(TimerPanelClock, CountingRepaintsOnlyWhatChanged) {
    PanelHarness h;
    h.loadWith({scriptOf({600})});
    h.window.resize(420, 820);
    QApplication::processEvents();
    PaintCounter clockPaints(h.clockDisplay());
    PaintCounter barPaints(h.bar());
    QLabel* title = nullptr;
    for (QLabel* label : h.panel->findChildren<QLabel*>())
        if (label->text() == u"Section 1"_s)
            title = label;
    ASSERT_NE(title, nullptr);
    PaintCounter steadyPaints(title);
    h.startPause()->click();
    QApplication::processEvents();
    const int clockBefore = clockPaints.paints, steadyBefore = steadyPaints.paints;
    // Three seconds at twenty ticks a second.
    for (int tick = 1; tick <= 60; ++tick) {
        h.at(100 + tick * 0.05);
        QApplication::processEvents();
    }
    EXPECT_EQ(h.clockDisplay()->text(), u"9:57"_s);
    EXPECT_EQ(clockPaints.paints - clockBefore, 3);
    // The bar is under 420 px for 600 s: it grows by at most two pixels in three seconds.
    EXPECT_LE(barPaints.paints, 3);
    EXPECT_EQ(steadyPaints.paints - steadyBefore, 0);
}

// With overtime on, a hold counts up past zero in a colour that reads on the pane in light and dark;
// off, it stays at 0:00 as before.
TEST(TimerPanelClock, HoldingCountsOvertimeOnlyWhenAskedFor) {
    for (const bool count : {false, true}) {
        SCOPED_TRACE(count);
        PanelHarness h;
        h.preferences->setCountOvertime(count);
        h.store->setAutoAdvance(false);
        h.loadWith({introOutro()});
        h.store->toggle();
        h.at(175); // Intro reached zero at 175
        ASSERT_TRUE(h.store->waiting());
        h.clock.set(175 + 65.5);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return h.clockDisplay()->secondsShown() == (count ? 65 : 0); }, 3000))
            << h.clockDisplay()->text().toStdString();
        EXPECT_EQ(h.clockDisplay()->text(), count ? u"+1:05"_s : u"0:00"_s);
        EXPECT_EQ(h.clockDisplay()->accessibleName(),
                  count ? u"65 seconds over"_s : u"0 seconds remaining"_s);
        h.store->toggle(); // Next
        EXPECT_EQ(h.clockDisplay()->text(), u"1:30"_s);
        EXPECT_FALSE(h.clockDisplay()->showsOvertime());
    }
}

TEST(TimerPanelClock, OvertimeColourReadsOnLightAndDarkPanes) {
    for (const QColor background :
         {QColor(Qt::white), QColor(0xf6f5f4), QColor(0x242424), QColor(Qt::black)}) {
        const QColor overtime = Colors::overtime(background);
        EXPECT_GE(Colors::contrast(overtime, background), 4.5) << background.name().toStdString();
        EXPECT_GT(overtime.red(), overtime.blue()) << "a warm colour";
    }
}

// The pane's wash is primary at 2.5 % over the window's colour, in light and dark, painted as one opaque
// colour wherever the pane repaints.
TEST(TimerPanelClock, BackdropWashesThePaneOverTheWindowColour) {
    for (const auto& [window, text] :
         {std::pair{QColor(0xefefef), QColor(Qt::black)}, std::pair{QColor(0x2a2a2a), QColor(0xf0f0f0)}}) {
        SCOPED_TRACE(window.name().toStdString());
        TimerBackdrop backdrop(new QWidget);
        QPalette palette = backdrop.palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        backdrop.setPalette(palette);
        backdrop.resize(500, 300);
        QImage image(backdrop.size(), QImage::Format_ARGB32);
        image.fill(window); // what the window paints beneath it
        backdrop.render(&image, QPoint(), QRegion(QRect(0, 0, 40, 30)), QWidget::DrawWindowBackground);
        const double alpha = TimerBackdrop::washOpacity;
        const QColor shown = image.pixelColor(10, 10);
        for (const auto& [value, under, over] : {std::tuple{shown.red(), window.red(), text.red()},
                                                 std::tuple{shown.green(), window.green(), text.green()},
                                                 std::tuple{shown.blue(), window.blue(), text.blue()}})
            EXPECT_NEAR(value, under + (over - under) * alpha, 1.5);
        EXPECT_EQ(image.pixelColor(100, 100), window) << "outside the region asked for";
    }
}

// The large figures keep their glyphs' outlines between paints: a change of face draws the new face's,
// exactly as a clock made with that face draws them.
TEST(TimerPanelClock, AChangedFaceIsDrawnInTheNewFace) {
    const auto drawn = [](ClockDisplay& clock) {
        clock.setText(u"12:34"_s);
        clock.resize(900, 240);
        QImage image(clock.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        clock.render(&image);
        return image;
    };
    QFont light = Typography::rounded(ClockDisplay::pointSize, QFont::Light);
    QFont bold = light;
    bold.setWeight(QFont::Black);
    bold.setItalic(true);
    ClockDisplay changed;
    const QImage before = drawn(changed);
    changed.setFont(bold);
    ClockDisplay fresh;
    fresh.setFont(bold);
    const QImage after = drawn(changed);
    EXPECT_NE(after, before) << "the faces differ";
    EXPECT_EQ(after, drawn(fresh));
}
