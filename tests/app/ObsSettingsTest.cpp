/*
 * Drives the OBS section of the settings window in a running application, with a fake OBS server
 * and an in-memory secret store. Settings types into the section's fields as a user would, and the
 * tests then read the results from the status lines, the link, the preferences, the ini file on
 * disk and the store's contents. The store and the link answer through the event loop, so checks
 * on them mostly wait with qWaitFor. A test that spans two runs builds two Settings in turn and
 * carries the secrets over by hand.
 */
#include "ui/settings/ObsSettings.h"
#include "remote/ObsConnection.h"
#include "tests/app/AppFixture.h"
#include "tests/remote/FakeObs.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/timer/TimerPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The settings window's OBS section of a running application.
struct Settings {
    AppFixture fixture;
    ObsSettings* section = nullptr;

    explicit Settings(bool secretStore = true, const QHash<QString, QString>& kept = {},
                      const std::function<void(Preferences&)>& stored = {})
        : fixture({}, stored, std::nullopt, {}, secretStore) {
        // In place before the store is first read, which happens once the event loop runs.
        fixture.secrets = kept;
        fixture.showLoaded();
        fixture.app->showSettings();
        section = fixture.app->settingsWindow()->findChild<ObsSettings*>();
        if (!section)
            qFatal("no OBS section in the settings");
    }
    // Return commits the text. Only a line edit is emptied first; in a spin box the keys would
    // join the digits already there, which is why connectTo sets the port with setValue.
    static void type(QWidget* field, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The switch comes last, so the link is first wanted when address and password are complete.
    // click() toggles, so the link must be off on entry.
    void connectTo(const FakeObs& obs, const QString& password) {
        type(section->hostField(), u"127.0.0.1"_s);
        section->portField()->setValue(obs.port());
        QTest::keyClick(section->portField(), Qt::Key_Return);
        type(section->passwordField(), password);
        section->enabledSwitch()->click();
    }
    QLabel* timerLine() const { return fixture.window().timerPanel()->linkStatus(); }
    // Reads the file on disk, not the Preferences object. A file that cannot be opened gives an
    // empty array, so wait for a text that must be there before relying on one being absent.
    QByteArray ini() const {
        QFile file(fixture.preferences().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// While the link is off nothing asks the secret store, which could wake the desktop's keyring.
TEST(ObsSettings, AsksTheSecretStoreOnlyOnceTheLinkIsWanted) {
    AppFixture fixture;
    fixture.showLoaded();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.secretReads, 0);
    fixture.preferences().setValue(Preferences::Key::ObsEnabled, true);
    fixture.preferences().setValue(Preferences::Key::ObsPort, 1);
    // The fake counts a read when it is asked, not when it answers, so no wait is needed. Enabling
    // the link costs one read; neither the port change nor opening the settings adds another.
    EXPECT_EQ(fixture.secretReads, 1);
    fixture.app->showSettings();
    EXPECT_EQ(fixture.secretReads, 1);
}

TEST(ObsSettings, StartsOffWithTheUsualAddress) {
    Settings s;
    EXPECT_FALSE(s.section->enabledSwitch()->isChecked());
    EXPECT_EQ(s.section->hostField()->text(), u"localhost"_s);
    EXPECT_EQ(s.section->portField()->value(), 4455);
    EXPECT_FALSE(s.section->startRecordingSwitch()->isChecked());
    EXPECT_FALSE(s.section->saveChaptersSwitch()->isChecked());
    EXPECT_TRUE(s.section->statusLine()->isHidden());
    EXPECT_TRUE(s.timerLine()->isHidden());
    EXPECT_EQ(s.fixture.app->obsConnection().link().status(), ObsLink::Status::Off);

    // The link is still off here: both choices are stored regardless of it.
    s.section->startRecordingSwitch()->click();
    s.section->saveChaptersSwitch()->click();
    EXPECT_TRUE(s.fixture.preferences().obsStartRecording());
    EXPECT_TRUE(s.fixture.preferences().obsSaveChapters());
}

// The password reaches OBS and the secret store, never the settings file or the log; a later run reads
// it back from the store.
TEST(ObsSettings, KeepsThePasswordInTheSecretStoreOnly) {
    FakeObs obs;
    QStringList logged;
    // A message handler is a plain function pointer, so its lambda cannot capture; the static
    // pointer gives it a way to reach the local list.
    static QStringList* sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { sink->append(m); });
    QHash<QString, QString> kept;
    {
        Settings s;
        s.connectTo(obs, FakeObs::examplePassword);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return s.section->statusLine()->text() == u"Connected to OBS"_s; }));
        // isVisibleTo asks whether the line would show if the main window did, whatever the
        // window's own state.
        EXPECT_TRUE(s.timerLine()->isVisibleTo(s.fixture.app->mainWindow()));
        EXPECT_EQ(s.timerLine()->text(), u"Connected to OBS"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.fixture.secrets.isEmpty(); }));
        EXPECT_EQ(s.fixture.secrets.values(), QStringList{FakeObs::examplePassword});
        EXPECT_TRUE(s.section->passwordNotice()->isHidden());
        // The settings file follows a moment after the change.
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.ini().contains("127.0.0.1"); }, 2000));
        EXPECT_FALSE(s.ini().contains(FakeObs::examplePassword.toUtf8()));
        kept = s.fixture.secrets;

        s.section->enabledSwitch()->click();
        EXPECT_TRUE(s.timerLine()->isHidden());
        EXPECT_TRUE(s.section->statusLine()->isHidden());
    }
    {
        // Nothing is typed in this run, so the password in the field can only come from the
        // secrets kept from the first.
        Settings again(true, kept, [&](Preferences& p) {
            p.setValue(Preferences::Key::ObsEnabled, true);
            p.setValue(Preferences::Key::ObsHost, u"127.0.0.1"_s);
            p.setValue(Preferences::Key::ObsPort, obs.port());
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return again.fixture.app->obsConnection().link().connected(); }));
        EXPECT_EQ(again.section->passwordField()->text(), FakeObs::examplePassword);
    }
    // Put back while the list that sink points to still exists.
    qInstallMessageHandler(previous);
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains(FakeObs::examplePassword)) << qPrintable(line);
}

TEST(ObsSettings, WithoutASecretStoreKeepsThePasswordForThisRun) {
    FakeObs obs;
    Settings s(false);
    // The link is still off and nothing has been written, so this notice comes from the read that
    // opening the settings causes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.section->passwordNotice()->isHidden(); }));
    EXPECT_EQ(s.section->passwordNotice()->text(), u"No secret store answered."_s);
    s.connectTo(obs, FakeObs::examplePassword);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.fixture.app->obsConnection().link().connected(); }));
    EXPECT_EQ(s.fixture.app->obsConnection().password(), FakeObs::examplePassword);
    EXPECT_TRUE(s.fixture.secrets.isEmpty());
    EXPECT_FALSE(s.ini().contains(FakeObs::examplePassword.toUtf8()));

    // A wrong password says so, in the settings and under the timer.
    s.type(s.section->passwordField(), u"guess"_s);
    // The switch stays on: committing a new password is enough to make the link try again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.timerLine()->text() == u"Wrong OBS password"_s; }));
    EXPECT_EQ(s.section->statusLine()->text(), u"Wrong OBS password"_s);
}
