#include "ui/widgets/SegmentedChoice.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Colors.h"
#include "platform/Palettes.h"
#include "tests/ui/SheetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The choice between two fields, in a window of its own.
struct ChoiceHarness {
    AccessibilitySettings contrast;
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    SegmentedChoice* choice =
        new SegmentedChoice(u"At section end"_s, {u"Auto advance"_s, u"Hold at zero"_s}, contrast, &window);
    QLineEdit* after = new QLineEdit(&window);

    ChoiceHarness() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(choice);
        layout->addWidget(after);
        choice->setCurrent(0);
        window.show();
    }
    QAbstractButton* segment(int i) const { return choice->segments()->findChildren<QAbstractButton*>()[i]; }
};

} // namespace

// A screen reader meets one group named by the title, holding two radio buttons that say which is chosen.
TEST(SegmentedChoice, AssistiveTechnologiesMeetAGroupOfRadioButtonsLabelledByTheTitle) {
    ChoiceHarness h;
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(h.choice->segments());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), u"At section end"_s);
    const auto labels = group->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), u"At section end"_s);
    EXPECT_EQ(labels.first().first->role(), QAccessible::StaticText);

    ASSERT_EQ(group->childCount(), 2);
    const QStringList names{u"Auto advance"_s, u"Hold at zero"_s};
    for (const int chosen : {0, 1}) {
        h.choice->setCurrent(chosen);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "chosen " << chosen << ", segment " << i);
            QAccessibleInterface* segment = group->child(i);
            EXPECT_EQ(segment->role(), QAccessible::RadioButton);
            EXPECT_EQ(segment->text(QAccessible::Name), names[i]);
            EXPECT_TRUE(segment->state().checkable);
            EXPECT_EQ(bool(segment->state().checked), i == chosen);
        }
    }
}

// Both segments take the width of the wider one whichever is chosen; the chosen one is filled with the
// accent colour, the other with the button colour, inside one outline.
TEST(SegmentedChoice, KeepsOneWidthAndFillsOnlyTheChosenSegment) {
    ChoiceHarness h;
    QApplication::processEvents();
    const int width = h.choice->segments()->width();
    EXPECT_EQ(h.segment(0)->width(), h.segment(1)->width());
    for (const int chosen : {1, 0, 1}) {
        SCOPED_TRACE(chosen);
        h.choice->setCurrent(chosen);
        QApplication::processEvents();
        EXPECT_EQ(h.choice->segments()->width(), width);
        const QImage image = h.choice->segments()->grab().toImage();
        const QPalette& palette = h.segment(0)->palette();
        for (int i = 0; i < 2; ++i) {
            // A pixel inside the segment, clear of its text and outline.
            const QPoint inside = h.segment(i)->geometry().topLeft() + QPoint(4, h.segment(i)->height() / 2);
            const QColor expected = palette.color(i == chosen ? QPalette::Highlight : QPalette::Button);
            EXPECT_EQ(image.pixelColor(inside).name(), expected.name()) << "segment " << i;
        }
    }
}

// The outline around the segments reads against the window in both schemes, more strongly with
// increased contrast, on the side of the segment that is not filled.
TEST(SegmentedChoice, ItsOutlineReadsInBothSchemes) {
    for (const ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        for (const bool increased : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(scheme) << increased);
            ChoiceHarness h;
            h.contrast.setIncreaseContrast(increased);
            h.window.setPalette(Palettes::forScheme(scheme, QColor(0x35, 0x84, 0xe4)));
            h.window.setAutoFillBackground(true);
            h.choice->setCurrent(0);
            QApplication::processEvents();
            const QImage image = h.window.grab().toImage();
            const QColor window = h.window.palette().color(QPalette::Window);
            const QRect segment = QRect(h.segment(1)->mapTo(&h.window, QPoint()), h.segment(1)->size());
            double strongest = 1;
            for (int x = segment.right() + 2; x > segment.right() - 3; --x)
                strongest =
                    std::max(strongest, Colors::contrast(image.pixelColor(x, segment.center().y()), window));
            EXPECT_GE(strongest, Colors::edgeContrast(increased));
        }
    }
}

// Tab stops once, on the chosen segment; the arrow keys move the choice and the focus along.
TEST(SegmentedChoice, IsOneTabStopAndArrowKeysMoveTheChoice) {
    ChoiceHarness h;
    h.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
    QSignalSpy chosen(h.choice, &SegmentedChoice::chosen);
    for (const int current : {0, 1}) {
        SCOPED_TRACE(current);
        h.choice->setCurrent(current);
        h.before->setFocus();
        QTest::keyClick(h.before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), h.segment(current));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), h.after);
    }
    h.choice->setCurrent(0);
    h.segment(0)->setFocus();
    QTest::keyClick(h.segment(0), Qt::Key_Right);
    EXPECT_EQ(h.choice->current(), 1);
    EXPECT_EQ(QApplication::focusWidget(), h.segment(1));
    QTest::keyClick(h.segment(1), Qt::Key_Left);
    EXPECT_EQ(h.choice->current(), 0);
    EXPECT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.first().first().toInt(), 1);
    EXPECT_EQ(chosen.last().first().toInt(), 0);
}
