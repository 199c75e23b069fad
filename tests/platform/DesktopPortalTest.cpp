#include "platform/DesktopPortal.h"
#include "platform/AccessibilitySettings.h"
#include "platform/SystemColorScheme.h"
#include "tests/platform/FakeSettingsPortal.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A portal reached over a private bus, answering from a fake whose replies the test releases.
struct PortalFixture {
    PrivateBus bus;
    std::unique_ptr<FakeSettingsPortal> fake;
    std::unique_ptr<DesktopPortal> portal;

    bool start() {
        if (!bus.running())
            return false;
        fake = std::make_unique<FakeSettingsPortal>(bus.connect(u"portal"_s));
        portal = std::make_unique<DesktopPortal>(bus.connect(u"pacewell"_s));
        return fake->registered() && portal->available();
    }
    bool awaitReads(qsizetype count) const {
        return QTest::qWaitFor([&] { return fake->heldCount() == count; }, 5000);
    }
};

} // namespace

TEST(DesktopPortal, ReadsTheDesktopsSettingsAndGnomesWhereThePortalHasNone) {
    PortalFixture f;
    if (!f.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    f.fake->values = {{u"org.freedesktop.appearance/color-scheme"_s, 1u},
                      {u"org.freedesktop.appearance/reduced-motion"_s, 1u},
                      {u"org.gnome.desktop.a11y.interface/high-contrast"_s, true}};
    SystemColorScheme scheme(f.portal.get());
    AccessibilitySettings accessibility(f.portal.get());
    ASSERT_TRUE(f.awaitReads(3));
    f.fake->release();
    // The missing contrast key is asked of GNOME next.
    ASSERT_TRUE(f.awaitReads(1));
    f.fake->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.increaseContrast(); }, 5000));
    EXPECT_EQ(scheme.preferred(), ColorScheme::Dark);
    EXPECT_TRUE(accessibility.reduceMotion());

    // And follows what the desktop changes later.
    f.fake->announce(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 2u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.preferred() == ColorScheme::Light; }, 5000));
}

TEST(DesktopPortal, AnAnswerForWhoeverHasGoneIsDropped) {
    PortalFixture f;
    if (!f.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    f.fake->values = {{u"org.freedesktop.appearance/color-scheme"_s, 1u},
                      {u"org.freedesktop.appearance/contrast"_s, 1u}};
    auto scheme = std::make_unique<SystemColorScheme>(f.portal.get());
    auto accessibility = std::make_unique<AccessibilitySettings>(f.portal.get());
    bool goneAnswered = false;
    auto gone = std::make_unique<QObject>();
    f.portal->read(u"org.freedesktop.appearance"_s, u"color-scheme"_s, gone.get(),
                   [&](std::optional<QVariant>) { goneAnswered = true; });
    ASSERT_TRUE(f.awaitReads(4));
    scheme.reset();
    accessibility.reset();
    gone.reset();

    // Answers come in order: once this one is in, the earlier ones have been dealt with.
    QObject asker;
    std::optional<QVariant> answer;
    f.portal->read(u"org.freedesktop.appearance"_s, u"color-scheme"_s, &asker,
                   [&](std::optional<QVariant> value) { answer = value.value_or(QVariant()); });
    ASSERT_TRUE(f.awaitReads(5));
    f.fake->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer->toUInt(), 1u);
    EXPECT_FALSE(goneAnswered);
}
