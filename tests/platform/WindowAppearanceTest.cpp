/*
 * Checks that a window's palette follows the appearance preference first and the desktop's
 * reported scheme second, and that message boxes, menus, tooltips and toned labels follow the
 * window. Each test changes a setting on the Fixture's objects and reads palettes straight
 * afterwards, so changes must take effect without the event loop running. The application and
 * tooltip palettes are shared by the whole process, so a test that replaces the application's
 * palette must put it back.
 */
#include "platform/WindowAppearance.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Colors.h"
#include "platform/Palettes.h"
#include "platform/Preferences.h"
#include "platform/SystemColorScheme.h"
#include "platform/TextTone.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// QColor's lightness runs from 0 to 255 and is the mean of the largest and smallest channel:
// 0x102030 gives (48 + 16) / 2 = 32, dark, and 0xe0e8f0 gives 232, light.
bool isDark(const QWidget& widget) {
    return widget.palette().color(QPalette::Window).lightness() < 100;
}

// The order of the members matters: the first three must exist before their pointers are passed to
// WindowAppearance. They are destroyed in reverse, so the window goes while the preferences and
// the system scheme still exist.
struct Fixture {
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    SystemColorScheme system;
    QWidget window;
    WindowAppearance* appearance = new WindowAppearance(&window, preferences.get(), &system);
};

} // namespace

TEST(WindowAppearance, AppearanceAndDesktopPreferenceDecideTheScheme) {
    // An empty `desktop` means that no preference is reported; an empty `expected` means that no
    // scheme is imposed.
    struct Case {
        QString appearance;
        std::optional<ColorScheme> desktop;
        std::optional<ColorScheme> expected;
    };
    const QList<Case> cases = {
        {u"system"_s, std::nullopt, std::nullopt},
        {u"system"_s, ColorScheme::Dark, ColorScheme::Dark},
        {u"system"_s, ColorScheme::Light, ColorScheme::Light},
        {u"dark"_s, std::nullopt, ColorScheme::Dark},
        {u"dark"_s, ColorScheme::Light, ColorScheme::Dark},
        {u"light"_s, ColorScheme::Dark, ColorScheme::Light},
        {u"Dark"_s, std::nullopt, std::nullopt}, // only the exact texts force a scheme
        {u"sepia"_s, ColorScheme::Dark, ColorScheme::Dark},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps one row's palette from deciding the next.
        Fixture f;
        f.preferences->setAppearance(c.appearance);
        f.system.setPreferred(c.desktop);
        EXPECT_EQ(f.appearance->scheme(), c.expected) << c.appearance.toStdString();
        // Without an expected scheme, light or dark depends on the platform running the test, so
        // the palette is compared with the application's instead.
        if (c.expected)
            EXPECT_EQ(isDark(f.window), c.expected == ColorScheme::Dark) << c.appearance.toStdString();
        else
            EXPECT_EQ(f.window.palette(), QApplication::palette()) << c.appearance.toStdString();
    }
}

TEST(WindowAppearance, SwitchReachesChildWindowsAndSystemGivesBackThePlatformPalette) {
    Fixture f;
    auto* box = new QMessageBox(&f.window);
    auto* menu = new QMenu(&f.window);
    // Qt does not pass a parent's palette on to children that are windows themselves, so this menu
    // shows that propagateTo() is what turns the other two dark.
    auto* unpropagated = new QMenu(&f.window);
    WindowAppearance::propagateTo(box);
    WindowAppearance::propagateTo(menu);

    f.preferences->setAppearance(u"dark"_s);
    EXPECT_TRUE(isDark(f.window));
    EXPECT_LT(QToolTip::palette().color(QPalette::ToolTipBase).lightness(), 100);
    EXPECT_TRUE(isDark(*box));
    EXPECT_TRUE(isDark(*menu));
    EXPECT_FALSE(isDark(*unpropagated));

    f.preferences->setAppearance(u"system"_s);
    // Qt sets this attribute on a widget given a palette of its own. Equal colours alone would not
    // show that the window follows the application's palette again.
    EXPECT_FALSE(f.window.testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(f.window.palette(), QApplication::palette());
    EXPECT_EQ(box->palette(), QApplication::palette());
    EXPECT_EQ(QToolTip::palette(), QApplication::palette());
}

// Choosing the scheme the desktop is in already changes nothing: the window keeps the desktop's palette.
TEST(WindowAppearance, ForcingThePlatformsOwnSchemeKeepsThePlatformsPalette) {
    const QPalette platform = QApplication::palette();
    for (const ColorScheme platformScheme : {ColorScheme::Light, ColorScheme::Dark}) {
        SCOPED_TRACE(platformScheme == ColorScheme::Dark ? "dark desktop" : "light desktop");
        // A desktop palette unlike ours in every colour.
        QPalette desktop = Palettes::forScheme(platformScheme, QColor(0x80, 0x40, 0xc0));
        // With its own background, the desktop's palette can be told from the one Palettes builds
        // by the Window colour alone.
        desktop.setColor(QPalette::Window, platformScheme == ColorScheme::Dark ? QColor(0x10, 0x20, 0x30)
                                                                               : QColor(0xe0, 0xe8, 0xf0));
        // Set before the fixture is built, because this test reports no scheme through `system`:
        // the application's palette is all it supplies about the desktop.
        QApplication::setPalette(desktop);
        Fixture f;
        const bool dark = platformScheme == ColorScheme::Dark;
        f.preferences->setAppearance(dark ? u"dark"_s : u"light"_s);
        EXPECT_EQ(f.window.palette().color(QPalette::Window), desktop.color(QPalette::Window));
        EXPECT_FALSE(f.window.testAttribute(Qt::WA_SetPalette));
        // The opposite scheme does need a palette other than the desktop's, but the desktop's
        // highlight colour must survive in it.
        f.preferences->setAppearance(dark ? u"light"_s : u"dark"_s);
        EXPECT_EQ(isDark(f.window), !dark);
        EXPECT_NE(f.window.palette().color(QPalette::Window), desktop.color(QPalette::Window));
        EXPECT_EQ(f.window.palette().color(QPalette::Highlight), desktop.color(QPalette::Highlight));
    }
    QApplication::setPalette(platform);
}

TEST(TextTone, SecondaryTextIsPrimaryAt80PercentUnlessContrastIsIncreased) {
    Fixture f;
    AccessibilitySettings accessibility;
    auto* secondary = new QLabel(u"summary"_s, &f.window);
    auto* fixed = new QLabel(u"explanation"_s, &f.window);
    TextTone::secondary(secondary, &accessibility);
    TextTone::translucent(fixed, 0.8);
    const auto alphaOf = [](const QLabel* label) {
        return label->palette().color(QPalette::WindowText).alphaF();
    };
    EXPECT_NEAR(alphaOf(secondary), 0.8, 0.01);

    // Only the label tied to the accessibility settings becomes opaque; the one with a fixed
    // opacity stays at 0.8.
    accessibility.setIncreaseContrast(true);
    EXPECT_NEAR(alphaOf(secondary), 1.0, 0.01);
    EXPECT_NEAR(alphaOf(fixed), 0.8, 0.01);

    // A scheme switch recolours the toned text from the window's new primary.
    f.preferences->setAppearance(u"dark"_s);
    const QColor primary = Colors::primary(f.window.palette());
    // rgb() leaves the alpha out, so the colours can be compared here and the opacity on its own
    // below.
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText).rgb(), primary.rgb());
    EXPECT_EQ(fixed->palette().color(QPalette::WindowText).rgb(), primary.rgb());
    EXPECT_NEAR(alphaOf(fixed), 0.8, 0.01);
}
