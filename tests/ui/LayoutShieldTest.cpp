#include "ui/widgets/LayoutShield.h"
#include "ui/widgets/TabularLabel.h"

#include <QEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the layout requests a widget receives.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

} // namespace

// A text change that keeps the label's size leaves the layout around alone; one that changes it lays out
// again.
TEST(LayoutShield, PassesOnOnlyRealChangesOfTheHeldWidgetsSize) {
    QWidget pane;
    auto* layout = new QVBoxLayout(&pane);
    auto* label = new TabularLabel;
    label->setText(u"9:58"_s);
    layout->addWidget(new LayoutShield(label, &pane));
    layout->addStretch();
    pane.resize(400, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    LayoutRequests requests;
    pane.installEventFilter(&requests);

    label->setText(u"9:59"_s); // the same cells: nothing to lay out
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count, 0);

    label->setText(u"10:00"_s); // one more cell: the panel makes room
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests.count >= 1; }, 1000));
}
