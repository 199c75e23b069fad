#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// A 1280×720 screen less a 32-point bar at its top, and a title bar and borders around the window.
const QRect topBar(0, 32, 1280, 688);
const QMargins frame(1, 37, 1, 1);

} // namespace

TEST(WindowPlacement, AWindowShrinksToTheFreeAreaButNotBelowItsMinimum) {
    struct Case {
        QSize wanted;
        QSize minimum;
        QRect area;
        QSize fitted;
    };
    for (const Case& c : {
             Case{{1140, 820}, {920, 596}, {0, 0, 1920, 1080}, {1140, 820}}, // room to spare
             Case{{1140, 820}, {920, 596}, topBar, {1140, 650}},             // 688 less the frame's 38
             Case{{1140, 820}, {920, 596}, {0, 0, 1366, 724}, {1140, 686}},  // a 44-point panel below
             Case{{1140, 820}, {920, 700}, topBar, {1140, 700}},             // the minimum wins
             Case{{700, 700}, {620, 560}, {1280, 0, 1024, 600}, {700, 562}}, // a second screen
         }) {
        EXPECT_EQ(WindowPlacement::fitted(c.wanted, c.minimum, c.area, frame), c.fitted)
            << c.wanted.height() << " in " << c.area.height();
    }
}

TEST(WindowPlacement, AFrameIsCentredOverItsWindowAndKeptInsideTheFreeArea) {
    struct Case {
        QSize frame;
        QRect over;
        QPoint topLeft;
    };
    for (const Case& c : {
             Case{{420, 600}, {70, 32, 1140, 688}, {430, 76}},  // over the middle of the window
             Case{{420, 600}, {900, 32, 380, 300}, {860, 32}},  // its right and top edges hold it in
             Case{{700, 700}, {0, 32, 1140, 688}, {220, 32}},   // taller than the area: from its top
             Case{{420, 300}, {-400, 500, 300, 600}, {0, 420}}, // a window half off the screen
         }) {
        EXPECT_EQ(WindowPlacement::centred(c.frame, c.over, topBar), c.topLeft)
            << c.over.x() << "," << c.over.y();
    }
}

// Where the desktop reports its panels the free area is what it reports; where it reports none, room for
// a panel is kept all the same.
TEST(WindowPlacement, TheFreeAreaKeepsRoomForAPanelNobodyReported) {
    const QRect screen(0, 0, 1280, 720);
    EXPECT_EQ(WindowPlacement::freeArea(screen, topBar), topBar);
    EXPECT_EQ(WindowPlacement::freeArea(screen, screen), QRect(0, 0, 1280, 672));
    const QRect second(1280, 0, 1366, 768);
    EXPECT_EQ(WindowPlacement::freeArea(second, second), QRect(1280, 0, 1366, 720));
}
