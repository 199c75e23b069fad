/*
 * Checks which links reach the desktop when support mail and a folder are opened, and how texts
 * are worded here. The catcher takes over the mailto and file schemes, so QDesktopServices hands
 * it the URLs and no program starts. The two mail tests differ in whether a mail program was set
 * up first.
 */
#include "platform/DesktopServices.h"
#include "platform/PlatformTexts.h"
#include "tests/support/MailDesktop.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Catches what the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by name through the meta-object, so "open" must match a slot exactly; a
    // misspelling still compiles.
    UrlCatcher() {
        QDesktopServices::setUrlHandler(u"mailto"_s, this, "open");
        QDesktopServices::setUrlHandler(u"file"_s, this, "open");
    }
    // Handlers are registered for the whole process, so they must be gone before this object is.
    ~UrlCatcher() override {
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QDesktopServices::unsetUrlHandler(u"file"_s);
    }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(DesktopServices, MailLinkAndFolderGoToTheDesktop) {
    MailDesktop desktop;
    desktop.setUpMailProgram();
    UrlCatcher catcher;
    ASSERT_TRUE(DesktopServices::mailSupport().has_value());
    ASSERT_TRUE(DesktopServices::openFolder(u"/tmp/Pacewell folder"_s).has_value());
    // Stops here on a wrong count, since the lines below index both entries. The order is that of
    // the calls: mail first, folder second.
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl(u"mailto:"_s + DesktopServices::supportAddress()));
    EXPECT_TRUE(DesktopServices::supportAddress().contains(u'@'));
    EXPECT_EQ(catcher.opened[1].toLocalFile(), u"/tmp/Pacewell folder"_s);
}

// Without a mail program the link would go out and fail unseen: it is not sent, and the sentence gives the
// address to write to.
TEST(DesktopServices, WithoutAMailProgramTheMailLinkSaysSoAndNamesTheAddress) {
    MailDesktop desktop;
    UrlCatcher catcher;
    const Result<void> mailed = DesktopServices::mailSupport();
    ASSERT_FALSE(mailed.has_value());
    EXPECT_EQ(mailed.error().message, u"No mail program is set up on this computer. Write to "_s +
                                          DesktopServices::supportAddress() + u"."_s);
    EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST(PlatformTexts, NamesThisDesktop) {
    EXPECT_EQ(PlatformTexts::forPlatform(u"Show library in Finder"_s), u"Show library folder"_s);
    EXPECT_EQ(PlatformTexts::forPlatform(u"Changes save locally on this Mac."_s),
              u"Changes save locally on this computer."_s);
    // A text with nothing tied to a platform comes back unchanged.
    EXPECT_EQ(PlatformTexts::forPlatform(u"Delete script"_s), u"Delete script"_s);
}

#include "DesktopServicesTest.moc"
