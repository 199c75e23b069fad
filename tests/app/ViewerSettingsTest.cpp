/*
 * Checks the settings section that offers the viewer page to other devices: its status sentence,
 * addresses, QR code and switches, and the language of the page itself. Most tests start an
 * AppFixture with viewer preferences, wait with serving() until the viewer reports a port, and
 * then read what the section shows. One builds its own section over the fixture's preferences and
 * viewer, with a list of host addresses that the test can change. Expected codes are encoded
 * afresh from the address and compared as images.
 */
#include "ui/settings/ViewerSettings.h"
#include "app/Translations.h"
#include "platform/Clipboard.h"
#include "platform/QrCode.h"
#include "remote/ViewerPage.h"
#include "remote/ViewerService.h"
#include "tests/app/AppFixture.h"
#include "ui/settings/ObsSettings.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/window/WindowMenus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Port 0 lets the system pick a free port, so runs do not collide. It is set before the switch so
// that the viewer is not turned on with another port first. The real port is read later from the
// viewer's status.
void serveOnAnyPort(Preferences& preferences) {
    preferences.setValue(Preferences::Key::ViewerPort, 0);
    preferences.setValue(Preferences::Key::ViewerEnabled, true);
}

// Keeps the event loop running for up to 5 seconds until the viewer has a port, and returns false
// if it gets none.
bool serving(const AppFixture& f) {
    return QTest::qWaitFor([&] { return f.app->viewer().status().port.has_value(); }, 5000);
}

// The code the section shows, as an image.
QImage shownCode(const ViewerSettings& section) {
    // Brought to one fixed format because a pixmap's own format depends on the platform, and
    // images of different formats do not compare equal.
    return section.code()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// The argument 4 has to agree with how the section draws its code, since the two images are
// compared pixel for pixel.
QImage codeOf(const QString& address) {
    return QrCode::encode(address.toUtf8())->image(4);
}

} // namespace

TEST(ViewerSettings, APortInUseIsSaidInOneSentenceAndNoAddressIsOffered) {
    QTcpServer taken;
    // The system chooses the port and this server holds it until the end of the test, so the
    // viewer given the same number cannot listen on it.
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    AppFixture f({}, [&](Preferences& preferences) {
        preferences.setValue(Preferences::Key::ViewerPort, taken.serverPort());
        preferences.setValue(Preferences::Key::ViewerEnabled, true);
    });
    f.showLoaded();
    f.app->showViewerSettings();
    ViewerSettings* section = f.app->viewerSettings();
    ASSERT_NE(section, nullptr);
    const QString sentence =
        u"Another program is already using port %1. Choose another port."_s.arg(taken.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->statusLine()->text() == sentence; }, 5000))
        << section->statusLine()->text().toStdString();
    EXPECT_TRUE(section->statusLine()->isVisible());
    EXPECT_FALSE(section->addressLine()->isVisible());
    EXPECT_FALSE(section->addressChoice()->isVisible());
    EXPECT_FALSE(section->code()->isVisible());
    EXPECT_TRUE(section->shownAddress().isEmpty());

    // Another port: the sentence goes and the address comes.
    f.preferences().setValue(Preferences::Key::ViewerPort, 0);
    // Changing the port preference is enough to start the viewer; the enabled switch is not
    // touched again.
    ASSERT_TRUE(serving(f));
    EXPECT_NE(section->statusLine()->text(), sentence);
    EXPECT_FALSE(section->shownAddress().isEmpty());
}

TEST(ViewerSettings, OffersEachAddressWithItsCodeAndForgetsDevicesOnRequest) {
    AppFixture f({}, serveOnAnyPort);
    f.showLoaded();
    ASSERT_TRUE(serving(f));
    QList<QHostAddress> hosts = {QHostAddress(u"192.168.1.20"_s), QHostAddress(u"10.0.0.7"_s)};
    // The callback captures hosts by reference, so changing the list later changes what the
    // section sees as this computer's addresses.
    ViewerSettings section(f.preferences(), f.app->viewer(), [&] { return hosts; });
    section.show();
    const quint16 port = *f.app->viewer().status().port;
    // The path is the same whichever host the address is made for, so it is taken from the
    // loopback address and joined to the other hosts below. It brings its own leading slash.
    const QString secret = f.app->viewer().address(QHostAddress(QHostAddress::LocalHost)).path();
    const QString first = u"http://192.168.1.20:%1%2"_s.arg(port).arg(secret);
    EXPECT_EQ(section.statusLine()->text(),
              u"On a phone or tablet on the same network, scan the code or open:"_s);
    EXPECT_TRUE(section.addressChoice()->isVisible());
    EXPECT_FALSE(section.addressLine()->isVisible());
    EXPECT_EQ(section.addressChoice()->count(), 2);
    EXPECT_EQ(section.shownAddress(), first);
    EXPECT_EQ(shownCode(section), codeOf(first));

    section.addressChoice()->setCurrentIndex(1);
    const QString second = u"http://10.0.0.7:%1%2"_s.arg(port).arg(secret);
    EXPECT_EQ(section.shownAddress(), second);
    EXPECT_EQ(shownCode(section), codeOf(second));
    section.copyButton()->click();
    EXPECT_EQ(Clipboard::text(), second);

    section.forgetButton()->click();
    // Forgetting devices changes the path. Host and port stay, and so does the choice of the
    // second address, as the next line checks.
    EXPECT_NE(section.shownAddress(), second);
    EXPECT_TRUE(section.shownAddress().startsWith(u"http://10.0.0.7:%1/"_s.arg(port)));
    EXPECT_EQ(shownCode(section), codeOf(section.shownAddress()));

    // One address: a line of text, no list.
    hosts = {QHostAddress(u"192.168.1.20"_s)};
    // Showing the section again makes it ask for the hosts anew; a changed list alone is not
    // noticed here.
    section.hide();
    section.show();
    EXPECT_TRUE(section.addressLine()->isVisible());
    EXPECT_FALSE(section.addressChoice()->isVisible());
    EXPECT_EQ(section.addressLine()->text(), section.shownAddress());
    // No network at all: said so, and the address for a browser on this computer.
    hosts.clear();
    section.hide();
    section.show();
    EXPECT_TRUE(section.shownAddress().startsWith(u"http://127.0.0.1:"_s));
    EXPECT_EQ(section.statusLine()->text(),
              u"This computer is on no network. Connect it to the network of the phone or tablet."_s);

    // The viewer was enabled by serveOnAnyPort(), so one click turns it off, and the section
    // writes that back to the preferences.
    section.enabledSwitch()->click();
    EXPECT_FALSE(f.preferences().viewerEnabled());
    EXPECT_FALSE(section.code()->isVisible());
    EXPECT_FALSE(section.statusLine()->isVisible());
    EXPECT_TRUE(section.shownAddress().isEmpty());
    EXPECT_FALSE(section.forgetButton()->isEnabled());
}

TEST(ViewerSettings, ThePlaybackItemOpensSettingsAtTheSectionAndEachSectionIsThereOnce) {
    AppFixture f;
    f.showLoaded();
    QAction* item = f.app->menus()->item(u"Show on another device…"_s);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ViewerSettings* section = f.app->viewerSettings();
    ASSERT_NE(section, nullptr);
    // The settings window has to be active first, because QApplication::focusWidget() reports
    // nothing while no window of the application has the focus.
    AppFixture::activate(f.app->settingsWindow());
    EXPECT_EQ(QApplication::focusWidget(), section->enabledSwitch());
    EXPECT_FALSE(section->enabledSwitch()->isChecked());
    EXPECT_FALSE(section->controlSwitch()->isChecked());

    f.app->settingsWindow()->close();
    f.app->showSettings();
    item->trigger();
    // The window was closed and then opened by two routes, the settings command and the menu item.
    // Neither may add a second copy of a section.
    EXPECT_EQ(f.app->settingsWindow()->findChildren<ViewerSettings*>().size(), 1);
    EXPECT_EQ(f.app->settingsWindow()->findChildren<ObsSettings*>().size(), 1);
}

TEST(ViewerSettings, ThePageSpeaksTheLanguageOfTheWindowsTexts) {
    {
        // The locale is passed in directly, so this does not depend on LANGUAGE. The Austrian
        // locale ends up with the general "de" catalogue.
        const Translations german(QLocale(u"de_AT"_s));
        ASSERT_EQ(german.language(), u"de"_s);
        const QByteArray page = ViewerPage::document();
        EXPECT_TRUE(page.contains("<html lang=\"de\">"));
        EXPECT_TRUE(page.contains("\"lost\":\"Verbindung verloren\""));
        EXPECT_TRUE(page.contains("\"progress\":\"Skriptfortschritt\""));
    }
    // A language without a catalogue: the texts are English, and the page says so.
    const Translations french(QLocale(u"fr_FR"_s));
    // The page is built again after the German object has left its block, so its texts follow the
    // translations installed at the time of the call.
    const QByteArray page = ViewerPage::document();
    EXPECT_TRUE(page.contains("<html lang=\"en\">"));
    EXPECT_TRUE(page.contains("\"lost\":\"Connection lost\""));
}
