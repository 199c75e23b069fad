/*
 * Checks which controls of the library pane are enabled and which texts it shows in each state of
 * the library and the window. A table pairs a function that brings a fixture into a state with the
 * names expected to be enabled, disabled, shown or hidden, and one test walks through it with a
 * new fixture per case. States that exist only during an operation are reached by starting it and
 * not waiting for the end. A second test follows a recovery through to its notice.
 */
#include "tests/ui/LibraryPaneTestSupport.h"

#include <QFile>
#include <QLabel>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// These names serve both to look up controls and to search for visible text, so they must match
// the pane's wording exactly, including the ellipsis character.
const QString newScript = u"New script"_s;
const QString chooser = u"Saved script"_s;
const QString edit = u"Edit"_s;
const QString trash = u"Delete script"_s;
const QString import = u"Import Markdown…"_s;
const QString format = u"Script format & prompt"_s;
const QString exportName = u"Export…"_s;
const QString slider = u"Script text size"_s;
const QString recover = u"Back up original and start a new library…"_s;
const QString showFolder = u"Show library folder"_s;
const QString loading = u"Loading scripts…"_s;
const QString noScripts = u"No scripts"_s;

// Only names that are listed get checked. A control whose state does not matter in a case is left
// out of the lists, as Edit is while recovering.
struct StateCase {
    const char* name;
    // Brings the fixture into the state; the pane is shown with a fresh Store.
    std::function<void(PaneFixture&)> enter;
    QStringList enabled;
    QStringList disabled;
    QStringList shown;
    QStringList hidden;
    bool rowsEnabled;
};

void loadOne(PaneFixture& f) {
    f.loadWith({makeRecording(3)});
}

// The bytes are not valid JSON, so the load ends in the unreadable state. It is awaited, since the
// store counts as loading until then.
void loadUnreadable(PaneFixture& f) {
    f.harness.library.writeBytes("{ not json");
    awaitVoid(f.store().load());
}

// Built once, on first use. The functions in it run later, each on the fixture of its own case.
const QList<StateCase>& stateCases() {
    static const QList<StateCase> cases = {
        {"loaded",
         loadOne,
         {newScript, chooser, edit, trash, import, format, exportName, slider},
         {},
         {},
         {loading, recover, noScripts},
         true},
        {"empty",
         [](PaneFixture& f) { f.loadWith({}); },
         {newScript, chooser, import, format, slider},
         {edit, trash, exportName},
         {noScripts},
         {loading, recover},
         true},
        // Still empty, but not known to be: no "No scripts" yet.
        {"loading",
         [](PaneFixture&) {},
         {format, slider},
         {newScript, chooser, edit, trash, import, exportName},
         {loading},
         {noScripts, recover},
         false},
        {"unreadable",
         loadUnreadable,
         {format, slider, recover, showFolder},
         {newScript, chooser, edit, trash, import, exportName},
         {},
         {loading, noScripts},
         false},
        {"recovering",
         [](PaneFixture& f) {
             // Recovery starts from an unreadable library, so that state has to be reached first.
             loadUnreadable(f);
             f.store().recover(); // saving from here until the backup is made
         },
         {format, slider, showFolder},
         {recover, newScript, chooser, import},
         {},
         {noScripts},
         false},
        {"saving",
         [](PaneFixture& f) {
             loadOne(f);
             // The result is not awaited on purpose: the checks have to run while the save is
             // still pending.
             f.store().upsert(makeRecording(2));
         },
         {format, slider},
         {newScript, chooser, edit, trash, import, exportName},
         {},
         {noScripts, loading},
         false},
        {"presentation open",
         [](PaneFixture& f) {
             loadOne(f);
             // Asking to delete puts up a question first, which makes the window busy without
             // changing the library. The script stays loaded, yet the controls that would open
             // something else must be off.
             ASSERT_TRUE(f.parts.trigger(WindowCommands::Command::DeleteScript));
             ASSERT_TRUE(f.parts.flows.presentations().busy());
         },
         {slider},
         {newScript, chooser, edit, trash, import, format, exportName},
         {},
         {noScripts},
         false},
    };
    return cases;
}

} // namespace

TEST(LibraryPaneState, EveryControlFollowsTheLibraryAndTheWindow) {
    for (const StateCase& c : stateCases()) {
        SCOPED_TRACE(c.name);
        PaneFixture f;
        c.enter(f);
        for (const QString& name : c.enabled) {
            if (QWidget* control = f.control(name)) {
                EXPECT_TRUE(control->isEnabled()) << name.toStdString();
            }
        }
        for (const QString& name : c.disabled) {
            if (QWidget* control = f.control(name)) {
                EXPECT_FALSE(control->isEnabled()) << name.toStdString();
            }
        }
        for (const QString& name : c.shown)
            EXPECT_TRUE(f.shows(name)) << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(f.shows(name)) << name.toStdString();
        // Looks at the rows that are bound at the moment. In a state without rows the loop has
        // nothing to check.
        for (LibrarySectionRow* row : f.list()->boundRows())
            EXPECT_EQ(row->isEnabled(), c.rowsEnabled) << row->index();
    }
}

TEST(LibraryPaneState, ARecoveryShowsItsNoticeAsSelectableText) {
    PaneFixture f;
    loadUnreadable(f);
    EXPECT_TRUE(
        f.shows(u"Your saved library could not be read. Editing is paused to protect the original file."_s));
    // Awaited here, unlike in the state table, because the notice is expected only once the
    // recovery has finished.
    awaitVoid(f.store().recover());
    ASSERT_TRUE(f.store().notice().has_value());
    EXPECT_FALSE(f.shows(recover));
    // The label is looked up by the notice text itself, so the full message must be its name. The
    // assertion above makes sure there is a value to dereference.
    QLabel* notice = f.control<QLabel>(*f.store().notice());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(notice->textFormat(), Qt::PlainText); // the path is the user's, never markup
    // The fresh library's example script is listed and can be cued.
    EXPECT_FALSE(f.list()->boundRows().isEmpty());
}
