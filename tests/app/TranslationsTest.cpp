/*
 * Runs the application under different LANGUAGE values and compares the texts a user would see
 * with the English or German ones. shownWith() sets the language, installs the translations,
 * brings up the fixture and collects menu, window, settings, Qt dialog and parser texts into a
 * Shown. The order matters: the language must be in place before the translations are made, and
 * the translations before any window that takes its texts from them. The tests then compare the
 * copied strings after all of those objects are gone.
 */
#include "tests/app/AppFixture.h"

#include "app/Translations.h"
#include "core/ScriptFormat.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/window/WindowMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sets LANGUAGE as a user's session would, for the system locale to read, and puts it back afterwards.
class Language {
public:
    // The old value is read in the initialisers, before the body overwrites it.
    explicit Language(const QByteArray& value)
        : m_old(qgetenv("LANGUAGE")), m_had(qEnvironmentVariableIsSet("LANGUAGE")) {
        qputenv("LANGUAGE", value);
    }
    ~Language() {
        if (m_had)
            qputenv("LANGUAGE", m_old);
        else
            qunsetenv("LANGUAGE");
    }

private:
    QByteArray m_old;
    // Needed beside m_old because qgetenv() gives an empty array both for an unset variable and
    // for one set to nothing, and the two are restored differently.
    bool m_had;
};

// Every menu's title followed by its items' texts, as the menu bar shows them.
QStringList menuTexts(const WindowMenus& commands) {
    QStringList texts;
    for (const QMenu* menu : commands.menus()) {
        texts << menu->title();
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
    }
    return texts;
}

// The texts of every label and button in the main window: its panes' headings, states and controls.
QStringList windowTexts(const MainWindow& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

// Holds copies of the texts, so it can outlive the fixture and the translations it was taken
// under.
struct Shown {
    QStringList menus;
    QStringList window;
    QString settingsTitle;
    QString qtCancel;
    QString importMessage;
};

// What a user sees with the translations installed as the program installs them at start.
Shown shownWith(const QByteArray& language) {
    // The locals are destroyed in reverse: the fixture goes first, then the translations, and
    // LANGUAGE is put back last.
    const Language session(language);
    const Translations translations;
    AppFixture f;
    f.showLoaded();
    f.app->showSettings();
    // The text of a standard button comes from Qt's own catalogue, so this shows whether Qt's
    // translations were installed along with the program's.
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return {menuTexts(*f.app->menus()), windowTexts(f.window()), f.app->settingsWindow()->windowTitle(),
            buttons.button(QDialogButtonBox::Cancel)->text(),
            ScriptFormat::parse(u"| Section | Time | Script |\n| A | 0:00-0:10 |"_s, u"T"_s).error().message};
}

// In menu bar order, each title followed by its items, with separators left out as in menuTexts().
// A doubled ampersand is Qt's way of writing a literal one, since a single one marks the mnemonic.
const QStringList englishMenus = {u"&File"_s,
                                  u"New script"_s,
                                  u"Import Markdown…"_s,
                                  u"Export script…"_s,
                                  u"Quit"_s,
                                  u"&Edit"_s,
                                  u"Undo"_s,
                                  u"Redo"_s,
                                  u"Settings…"_s,
                                  u"&Script"_s,
                                  u"Edit script…"_s,
                                  u"Delete script…"_s,
                                  u"Export chapters…"_s,
                                  u"Export rough cut…"_s,
                                  u"Script format && prompt…"_s,
                                  u"&Playback"_s,
                                  u"Start"_s,
                                  u"Previous section"_s,
                                  u"Next section"_s,
                                  u"Retake section"_s,
                                  u"Restart script"_s,
                                  u"Last take…"_s,
                                  u"Stage view"_s,
                                  u"Show on another device…"_s,
                                  u"&Help"_s,
                                  u"Pacewell Help"_s,
                                  u"Contact support…"_s};

// The timer panel's heading, state, start button and progress title, and the library pane's heading, on
// the first-run example script.
const QStringList englishWindow = {u"Section timer"_s, u"Ready"_s, u"Start"_s, u"Script progress"_s,
                                   u"Script library"_s};
const QStringList germanWindow = {u"Abschnittsuhr"_s, u"Bereit"_s, u"Starten"_s, u"Skriptfortschritt"_s,
                                  u"Skriptbibliothek"_s};

// Checks that the texts are among those shown rather than equal to them, because the window has
// other labels and buttons that are not listed here. On failure it prints the whole list.
void expectAllShown(const QStringList& expected, const QStringList& shown) {
    for (const QString& text : expected)
        EXPECT_TRUE(shown.contains(text))
            << text.toStdString() << " not in: " << shown.join(u'|').toStdString();
}

} // namespace

TEST(Translations, WithoutAGermanLanguageTheTextsAreExactlyTheEnglishOnes) {
    // "en:de" lists German second: the English catalogue must win over it.
    for (const QByteArray& language : {QByteArray(), "C"_ba, "en_US:de"_ba}) {
        SCOPED_TRACE(language.toStdString());
        const Shown shown = shownWith(language);
        // Joined into one string, so a missing, extra or reordered entry fails and the message
        // shows both lists in full.
        EXPECT_EQ(shown.menus.join(u'|').toStdString(), englishMenus.join(u'|').toStdString());
        expectAllShown(englishWindow, shown.window);
        EXPECT_EQ(shown.settingsTitle.toStdString(), "Settings");
        EXPECT_EQ(shown.qtCancel.toStdString(), "Cancel");
        EXPECT_EQ(shown.importMessage.toStdString(),
                  "Line 2: Expected 3 columns. Escape a pipe inside text as \\|.");
    }
}

TEST(Translations, LanguageDeGivesGermanMenusPanesWindowsErrorsAndQtDialogs) {
    // "de_AT:en" covers two things: a regional variant uses the general German catalogue, and
    // English in second place does not win over it.
    for (const QByteArray& language : {"de"_ba, "de_AT:en"_ba}) {
        SCOPED_TRACE(language.toStdString());
        const Shown shown = shownWith(language);
        // menuTexts() puts the title of the first menu first, so this is the File menu.
        EXPECT_EQ(shown.menus.first().toStdString(), "&Datei");
        EXPECT_TRUE(shown.menus.contains(u"&Wiedergabe"_s));
        EXPECT_TRUE(shown.menus.contains(u"Starten"_s));
        EXPECT_TRUE(shown.menus.contains(u"Skriptformat && Prompt …"_s));
        expectAllShown(germanWindow, shown.window);
        EXPECT_EQ(shown.settingsTitle.toStdString(), "Einstellungen");
        EXPECT_EQ(shown.qtCancel.toStdString(), "Abbrechen");
        EXPECT_EQ(shown.importMessage.toStdString(),
                  "Zeile 2: 3 Spalten erwartet. Schreiben Sie einen senkrechten Strich im Text als \\|.");
    }
}

TEST(Translations, AreRemovedWithTheirObject) {
    {
        const Language session("de");
        const Translations translations;
        // Shows that German really was in force inside the block. Without this, the English
        // message below would prove nothing.
        EXPECT_EQ(translations.language().toStdString(), "de");
    }
    // A default Recording has no name, so validation fails with this message, which must be
    // English again once the translations are destroyed.
    EXPECT_EQ(ScriptFormat::validate(Recording{}).error().message.toStdString(), "Enter a script name.");
}
