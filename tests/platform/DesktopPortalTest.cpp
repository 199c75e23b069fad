/*
 * Checks how desktop settings reach SystemColorScheme and AccessibilitySettings through
 * DesktopPortal. Two tests talk to a fake settings service over a private bus, and are skipped
 * where no bus can run. The fake holds its replies until released, so a test can wait until the
 * reads are in flight and then decide what happens before they are answered. The last test needs
 * no bus: it emits the portal's change signal directly and checks how each raw value is
 * understood.
 */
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
    // Declared first and so destroyed last: the portal goes before the fake, and both before the
    // bus they are connected to.
    PrivateBus bus;
    std::unique_ptr<FakeSettingsPortal> fake;
    std::unique_ptr<DesktopPortal> portal;

    bool start() {
        if (!bus.running())
            return false;
        // The fake takes its place on the bus before the portal is built, since the portal is
        // asked at once whether it is available. Each has a connection of its own, so calls really
        // cross the bus.
        fake = std::make_unique<FakeSettingsPortal>(bus.connect(u"portal"_s));
        portal = std::make_unique<DesktopPortal>(bus.connect(u"pacewell"_s));
        return fake->registered() && portal->available();
    }
    bool awaitReads(qsizetype count) const {
        // Waiting this way keeps the event loop running, which the calls need to arrive. The count
        // must match exactly, not merely be reached.
        return QTest::qWaitFor([&] { return fake->heldCount() == count; }, 5000);
    }
};

} // namespace

TEST(DesktopPortal, ReadsTheDesktopsSettingsAndGnomesWhereThePortalHasNone) {
    PortalFixture f;
    if (!f.start())
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    // Keys are group and key joined by a slash. The appearance group's contrast is left out on
    // purpose, to force the second question.
    f.fake->values = {{u"org.freedesktop.appearance/color-scheme"_s, 1u},
                      {u"org.freedesktop.appearance/reduced-motion"_s, 1u},
                      {u"org.gnome.desktop.a11y.interface/high-contrast"_s, true}};
    SystemColorScheme scheme(f.portal.get());
    AccessibilitySettings accessibility(f.portal.get());
    // One read for the scheme, and two for contrast and reduced motion.
    ASSERT_TRUE(f.awaitReads(3));
    f.fake->release();
    // The missing contrast key is asked of GNOME next.
    ASSERT_TRUE(f.awaitReads(1));
    f.fake->release();
    // Contrast takes a second round of questions, so once it is on, the scheme and motion answers
    // from the first round can be checked without waiting.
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
    // Three reads from the two settings objects and one from the bare QObject. All must be held
    // before the askers are destroyed, or there would be no pending answer to drop.
    ASSERT_TRUE(f.awaitReads(4));
    scheme.reset();
    accessibility.reset();
    gone.reset();

    // Answers come in order: once this one is in, the earlier ones have been dealt with.
    QObject asker;
    std::optional<QVariant> answer;
    // A missing value is stored as an invalid QVariant, so a filled `answer` means that a reply
    // came, whatever it held.
    f.portal->read(u"org.freedesktop.appearance"_s, u"color-scheme"_s, &asker,
                   [&](std::optional<QVariant> value) { answer = value.value_or(QVariant()); });
    // The four earlier reads are still held, and this one makes five; a single release then
    // answers them all.
    ASSERT_TRUE(f.awaitReads(5));
    f.fake->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer->toUInt(), 1u);
    EXPECT_FALSE(goneAnswered);
}

TEST(DesktopPortal, DesktopSettingsMapToSchemeContrastAndMotion) {
    DesktopPortal portal{QDBusConnection(QString())};
    ASSERT_FALSE(portal.available());
    SystemColorScheme scheme(&portal);
    AccessibilitySettings accessibility(&portal);
    const auto change = [&](const QString& group, const QString& key, const QVariant& value) {
        // Qt signals are public members, so the test can emit the portal's signal itself and needs
        // no bus to deliver a change.
        Q_EMIT portal.settingChanged(group, key, value);
    };
    const QString appearance = u"org.freedesktop.appearance"_s;

    // color-scheme: 0 no preference, 1 dark, 2 light.
    struct SchemeCase {
        uint value;
        std::optional<ColorScheme> expected;
    };
    // Dark comes again before 0, so the empty result shows that a preference was withdrawn, not
    // that none had ever been set.
    for (const SchemeCase& c : {SchemeCase{1, ColorScheme::Dark}, SchemeCase{2, ColorScheme::Light},
                                SchemeCase{1, ColorScheme::Dark}, SchemeCase{0, std::nullopt}}) {
        change(appearance, u"color-scheme"_s, c.value);
        EXPECT_EQ(scheme.preferred(), c.expected) << c.value;
    }
    change(u"org.gnome.desktop.interface"_s, u"color-scheme"_s, 1u); // another group's key of that name
    EXPECT_EQ(scheme.preferred(), std::nullopt);

    // contrast and reduced-motion: 1 on, 0 off; GNOME's high-contrast a boolean, and its
    // enable-animations the other way round.
    struct FlagCase {
        QString group;
        QString key;
        QVariant value;
        bool contrast;
        bool motion;
    };
    // The rows run in order on the same object, and each expects both flags, so a row also shows
    // that the other flag stayed put. Row two turns motion on while contrast is still on from row
    // one; moving a row changes what the later ones must expect.
    const QList<FlagCase> flags = {
        {appearance, u"contrast"_s, 1u, true, false},
        {appearance, u"reduced-motion"_s, 1u, true, true},
        {appearance, u"contrast"_s, 0u, false, true},
        {appearance, u"reduced-motion"_s, 0u, false, false},
        {u"org.gnome.desktop.a11y.interface"_s, u"high-contrast"_s, true, true, false},
        {u"org.gnome.desktop.interface"_s, u"enable-animations"_s, false, true, true},
        {u"org.gnome.desktop.interface"_s, u"enable-animations"_s, true, true, false},
        {u"org.gnome.desktop.a11y.interface"_s, u"high-contrast"_s, false, false, false},
    };
    for (const FlagCase& c : flags) {
        change(c.group, c.key, c.value);
        EXPECT_EQ(accessibility.increaseContrast(), c.contrast) << c.key.toStdString();
        EXPECT_EQ(accessibility.reduceMotion(), c.motion) << c.key.toStdString();
    }
}
