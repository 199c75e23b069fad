/*
 * Checks how typed settings travel between setters, change signals and an INI file on disk. Tests
 * that go through the disk write with one object or a raw QSettings, then open a second
 * Preferences on the same path, as a restart would. A setter changes the value and signals at
 * once, but the file follows later, so checks on its content first wait for it or let the object
 * be destroyed.
 */
#include "platform/Preferences.h"

#include <QFile>
#include <QMetaEnum>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Puts a text in the file without the checks a setter makes. The object passed in only lends its
// path, so callers read the result through a new Preferences. QSettings writes out what is pending
// when raw is destroyed, so the file is complete on return.
void writeRaw(const Preferences& preferences, const QString& key, const QString& text) {
    QSettings raw(preferences.path(), QSettings::IniFormat);
    raw.setValue(key, text);
}

} // namespace

TEST(Preferences, FirstRunReadsDefaultsAndStoresNothing) {
    const auto preferences = Preferences::createTemporary();
    EXPECT_EQ(preferences->scriptTextSize(), 25.0);
    EXPECT_TRUE(preferences->autoAdvance());
    EXPECT_EQ(preferences->appearance(), u"system"_s);
    EXPECT_FALSE(preferences->obsEnabled());
    EXPECT_EQ(preferences->obsHost(), u"localhost"_s);
    EXPECT_EQ(preferences->obsPort(), 4455);
    EXPECT_FALSE(preferences->obsStartRecording());
    EXPECT_FALSE(preferences->obsSaveChapters());
    // The page on other devices is the user's explicit choice, and read-only until they allow more.
    EXPECT_FALSE(preferences->viewerEnabled());
    EXPECT_FALSE(preferences->viewerControl());
    EXPECT_EQ(preferences->viewerPort(), 8757);
    EXPECT_EQ(preferences->roughCutHandle(), 0.3);
    // The stage view starts as today's window would have it: on another screen, unmirrored, no guide.
    EXPECT_EQ(preferences->stageScreen(), QString());
    EXPECT_EQ(preferences->stageTextSize(), 44.0);
    EXPECT_FALSE(preferences->stageMirror());
    EXPECT_FALSE(preferences->readingGuide());
    EXPECT_EQ(preferences->guideHeight(), 33);
    EXPECT_FALSE(preferences->speakingRateByHand());
    EXPECT_EQ(preferences->speakingRate(), 150);
    // Comes after the getters on purpose: reading a default must not store it.
    for (const auto& entry : Preferences::definitions())
        EXPECT_FALSE(preferences->isStored(entry.key)) << entry.name.toStdString();
    EXPECT_FALSE(QFile::exists(preferences->path()));
}

TEST(Preferences, KeysTypesAndDefaultsComeFromOneTable) {
    const auto& table = Preferences::definitions();
    // Set by hand, so adding or removing a key means changing this number too.
    ASSERT_EQ(table.size(), 20);
    EXPECT_EQ(Preferences::definition(Preferences::Key::ScriptTextSize).name, u"scriptTextSize"_s);
    EXPECT_EQ(Preferences::definition(Preferences::Key::AutoAdvance).name, u"autoAdvance"_s);
    EXPECT_EQ(Preferences::definition(Preferences::Key::Appearance).name, u"appearance"_s);
    EXPECT_EQ(Preferences::definition(Preferences::Key::CountOvertime).name, u"countOvertime"_s);
    EXPECT_EQ(Preferences::definition(Preferences::Key::CountOvertime).defaultValue, QVariant(false));
    // A default must carry exactly the type its entry names; an int 25 for a key declared as
    // double would fail here.
    for (const auto& entry : table)
        EXPECT_EQ(entry.defaultValue.metaType().id(), int(entry.type)) << entry.name.toStdString();
}

// Every key has exactly one definition, and looking it up gives that one, whatever the table's order.
TEST(Preferences, EveryKeyHasItsOwnDefinition) {
    // The enum is the reference here, so a key added to it without a table entry fails. Keys are
    // taken by index and then turned into values, so the enum's values need not run from 0 without
    // gaps.
    const QMetaEnum keys = QMetaEnum::fromType<Preferences::Key>();
    const auto& table = Preferences::definitions();
    EXPECT_EQ(table.size(), keys.keyCount());
    for (int i = 0; i < keys.keyCount(); ++i) {
        const auto key = static_cast<Preferences::Key>(keys.value(i));
        EXPECT_EQ(Preferences::definition(key).key, key) << keys.key(i);
        EXPECT_EQ(std::count_if(table.cbegin(), table.cend(),
                                [key](const auto& entry) { return entry.key == key; }),
                  1)
            << keys.key(i);
    }
}

TEST(Preferences, ChangeIsAnnouncedBeforeTheSetterReturnsAndSurvivesARestart) {
    const auto preferences = Preferences::createTemporary();
    QSignalSpy sizes(preferences.get(), &Preferences::scriptTextSizeChanged);
    QSignalSpy any(preferences.get(), &Preferences::changed);
    // Two views bound to the key, as the settings form and the library pane are.
    double first = 0, second = 0;
    // With sender and receiver on one thread, these run inside the emit. No event loop turns
    // between the setter and the checks below, so a signal sent late would leave both at 0.
    QObject::connect(preferences.get(), &Preferences::scriptTextSizeChanged, [&](double v) { first = v; });
    QObject::connect(preferences.get(), &Preferences::scriptTextSizeChanged, [&](double v) { second = v; });

    preferences->setScriptTextSize(40);
    EXPECT_EQ(first, 40.0);
    EXPECT_EQ(second, 40.0);
    ASSERT_EQ(sizes.count(), 1);
    ASSERT_EQ(any.count(), 1);
    EXPECT_EQ(any.first().first().value<Preferences::Key>(), Preferences::Key::ScriptTextSize);

    // The file follows a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(preferences->path()); }, 2000));
    // Opened while the first object still lives, so the value can only have come through the file.
    // AutoAdvance was never set and must still count as not stored, which shows that defaults are
    // not written along with a change.
    Preferences reopened(preferences->path());
    EXPECT_EQ(reopened.scriptTextSize(), 40.0);
    EXPECT_TRUE(reopened.isStored(Preferences::Key::ScriptTextSize));
    EXPECT_FALSE(reopened.isStored(Preferences::Key::AutoAdvance));
}

TEST(Preferences, SettingTheValueItHasWritesAndAnnouncesNothing) {
    const auto preferences = Preferences::createTemporary();
    QSignalSpy any(preferences.get(), &Preferences::changed);
    // These three equal the defaults, so the comparison is with the value in effect, even when
    // nothing is stored.
    preferences->setAutoAdvance(true);
    preferences->setAppearance(u"system"_s);
    preferences->setScriptTextSize(25);
    EXPECT_EQ(any.count(), 0);
    EXPECT_FALSE(QFile::exists(preferences->path()));

    // The first call is a change from true; the second meets the false just set, so the count
    // stays at 1.
    preferences->setAutoAdvance(false);
    preferences->setAutoAdvance(false);
    EXPECT_EQ(any.count(), 1);
    EXPECT_FALSE(preferences->autoAdvance());
}

TEST(Preferences, StoredTextsReadAsTheKeysTypeOrAsTheDefault) {
    struct Case {
        const char* key;
        QString stored;
        QVariant expected;
    };
    // A text that does not parse as the key's type gives the default: "44.5" is no whole number,
    // so the port reads 4455 rather than 44 or 45. These cases go through value(), which does not
    // apply the range: 99 stays 99 here, while scriptTextSize() would give 40.
    const QList<Case> cases = {
        {"scriptTextSize", u"30"_s, 30.0},
        {"scriptTextSize", u"12.5"_s, 12.5}, // out of range stays as written
        {"scriptTextSize", u"99"_s, 99.0},
        {"scriptTextSize", u"large"_s, 25.0},
        {"scriptTextSize", u"nan"_s, 25.0},
        {"scriptTextSize", u"inf"_s, 25.0},
        {"autoAdvance", u"false"_s, false},
        {"autoAdvance", u"true"_s, true},
        {"autoAdvance", u"maybe"_s, true},
        {"appearance", u"dark"_s, u"dark"_s},
        {"appearance", u"sepia"_s, u"sepia"_s}, // kept; means "system" to the windows
        {"obs/port", u"4456"_s, 4456},
        {"obs/port", u"44.5"_s, 4455},
        {"obs/port", u"port"_s, 4455},
    };
    for (const Case& c : cases) {
        const auto preferences = Preferences::createTemporary();
        // A slash in a key makes a group in QSettings, so "obs/port" lands as port under [obs].
        writeRaw(*preferences, QString::fromUtf8(c.key), c.stored);
        Preferences reader(preferences->path());
        const auto& table = Preferences::definitions();
        // The result is dereferenced directly, so each case must spell its key exactly as the
        // table does.
        const auto key =
            std::ranges::find(table, QString::fromUtf8(c.key), &Preferences::Definition::name)->key;
        EXPECT_EQ(reader.value(key), c.expected) << c.key << " = " << c.stored.toStdString();
    }
}

TEST(Preferences, TheTextSizeReadsWithinItsRangeWhateverIsStored) {
    // Finite numbers are limited to 18 to 40, so -5 reads 18 and 1e308 reads 40. Infinity is not
    // treated as a very large number: like "nan" and "large" it gives the default, 25.
    const struct {
        QString stored;
        double read;
    } cases[] = {
        {u"25"_s, 25},  {u"18.7"_s, 18.7}, {u"18"_s, 18},   {u"40"_s, 40},    {u"17.9"_s, 18},
        {u"-5"_s, 18},  {u"0"_s, 18},      {u"40.5"_s, 40}, {u"1e9"_s, 40},   {u"1e308"_s, 40},
        {u"nan"_s, 25}, {u"inf"_s, 25},    {u"-inf"_s, 25}, {u"large"_s, 25},
    };
    for (const auto& c : cases) {
        const auto preferences = Preferences::createTemporary();
        writeRaw(*preferences, u"scriptTextSize"_s, c.stored);
        Preferences reader(preferences->path());
        EXPECT_EQ(reader.scriptTextSize(), c.read) << c.stored.toStdString();
    }
    // What is announced is what reads.
    const auto preferences = Preferences::createTemporary();
    QSignalSpy sizes(preferences.get(), &Preferences::scriptTextSizeChanged);
    // The signal has to carry the limited 40, not the 1e9 passed in, or a bound view would show a
    // size the getter never returns.
    preferences->setScriptTextSize(1e9);
    ASSERT_EQ(sizes.count(), 1);
    EXPECT_EQ(sizes.first().first().toDouble(), 40.0);
}

TEST(Preferences, UnreadableValuesAreNotStored) {
    const auto preferences = Preferences::createTemporary();
    QSignalSpy any(preferences.get(), &Preferences::changed);
    // setValue() takes a variant, so a text can reach a key of another type; one that cannot be
    // read as that type is dropped without a signal.
    preferences->setValue(Preferences::Key::ScriptTextSize, u"big"_s);
    preferences->setValue(Preferences::Key::AutoAdvance, u"perhaps"_s);
    EXPECT_EQ(any.count(), 0);
    EXPECT_FALSE(preferences->isStored(Preferences::Key::ScriptTextSize));
}

TEST(Preferences, DefaultFileIsThePacewellFolderOfTheUsersConfiguration) {
    // This location holds no organization or application name, so the folder and file name must
    // come from Preferences. QSettings falls back to "Unknown Organization" when no organization
    // is set.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(Preferences::defaultPath(), config + u"/Pacewell/Pacewell.conf"_s);
    EXPECT_FALSE(Preferences::defaultPath().contains(u"Unknown Organization"_s));
}

// A burst of changes, as a slider drag makes, reaches the file once and soon; whatever is pending is
// written when the preferences go.
TEST(Preferences, ABurstOfChangesIsWrittenOnceSoonAndOnExit) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Pacewell.conf"_s);
    // Opens the file afresh on each call and gives false while it is missing, so it can be polled.
    const auto fileHolds = [&](const QByteArray& line) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(line);
    };
    {
        Preferences preferences(path);
        // Thirteen changes with no event loop between them, so a delayed write cannot run until
        // the wait below.
        for (int size = 18; size <= 30; ++size)
            preferences.setScriptTextSize(size);
        EXPECT_FALSE(QFile::exists(path)); // not one write per step
        EXPECT_TRUE(QTest::qWaitFor([&] { return fileHolds("scriptTextSize=30"); }, 2000));
        // No wait follows: the end of this block destroys the object, which must write the pending
        // change itself.
        preferences.setAutoAdvance(false);
    }
    EXPECT_TRUE(fileHolds("autoAdvance=false"));
}
