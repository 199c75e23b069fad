/*
 * Checks that text styles are sized in proportion to the application font and that a styled label
 * follows when this font changes. The font is shared by the whole program, so the test saves it
 * first and sets it back at the end.
 */
#include "platform/Typography.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(Typography, StylesScaleTheApplicationFontAndFollowItsChanges) {
    const QFont original = QApplication::font();
    QFont base = original;
    base.setPointSizeF(10);
    QApplication::setFont(base);
    struct Case {
        TextStyle style;
        double points;
        int weight;
    };
    // With a base of 10 points the sizes show the factors: 8.2 means 0.82 times the base.
    for (const Case& c :
         {Case{TextStyle::Caption, 8.2, QFont::Normal}, Case{TextStyle::Callout, 9.2, QFont::Normal},
          Case{TextStyle::Body, 10, QFont::Normal}, Case{TextStyle::Headline, 10, QFont::DemiBold},
          Case{TextStyle::Title2, 13.3, QFont::Normal}}) {
        EXPECT_NEAR(Typography::font(c.style).pointSizeF(), c.points, 0.01);
        EXPECT_EQ(Typography::font(c.style).weight(), c.weight);
    }
    QLabel label(u"caption"_s);
    Typography::apply(&label, TextStyle::Caption);
    Typography::apply(&label, TextStyle::Title2);
    base.setPointSizeF(20);
    QApplication::setFont(base);
    // Qt broadcasts the change only from a running event loop; deliver it as Qt would.
    QEvent changed(QEvent::ApplicationFontChange);
    QApplication::sendEvent(&label, &changed);
    // Title2 at 20 points gives 1.33 * 20 = 26.6. A label still following the earlier Caption
    // style would have 16.4.
    EXPECT_NEAR(label.font().pointSizeF(), 26.6, 0.01);
    EXPECT_NEAR(Typography::fixed(116).pointSizeF(), 116, 0.01);
    QApplication::setFont(original);
}
