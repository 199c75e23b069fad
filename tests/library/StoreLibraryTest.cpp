/*
 * Drives a Store over a library file on disk through loading, saving, choosing, deleting, undoing
 * and recovering, and checks both what the Store reports and what the file then holds. Each test
 * builds a fresh StoreHarness, loads a library where it needs one, starts an operation and waits
 * for its future. Between call and wait lies the pending state, in which saving() is true, edits
 * are refused and the old list is still shown. An undo hands back no future, so its tests watch
 * savingChanged instead. NotifyLog counts the property signals, and FakeUndoManager holds the undo
 * steps that a deletion registers.
 */
#include "core/RecordingJson.h"
#include "core/ScriptFormat.h"
#include "library/Store.h"
#include "tests/library/NotifyLog.h"
#include "tests/library/StoreHarness.h"
#include "tests/support/FakeUndoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString blockedMessage =
    u"Wait for the library to finish loading or saving. Recover an unreadable library before editing."_s;
const QString readPrefix = u"Could not read saved scripts. Your original file has been kept. "_s;

// Success becomes an empty string, so comparing with QString() both checks for success and prints
// the actual error when the check fails.
QString messageOf(const Result<void>& result) {
    return result ? QString() : result.error().message;
}

// A file that cannot be decoded reads as an empty list, so a match with a non-empty expected list
// also proves that the file was decodable.
QList<Recording> decodedFile(const StoreHarness& h) {
    return RecordingJson::decodeList(h.library.readBytes()).value_or(QList<Recording>{});
}

// The Store's error is `prefix` followed by a description.
testing::AssertionResult errorStartsWith(const Store& store, const QString& prefix) {
    // The size check demands some text after the prefix: the bare prefix fails. Tests can thus
    // check a failure without knowing how its cause is worded.
    const std::optional<QString> error = store.error();
    if (error && error->startsWith(prefix) && error->size() > prefix.size())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "error is \"" << error.value_or(u"(none)"_s).toStdString() << '"';
}

// Runs the next restoration step after an undo, then waits for its write to finish.
void awaitRestoration(Store& store) {
    // The spy hears only signals sent after it is made, so create it before the event loop runs
    // again. That works because undo() returns before the restoration starts.
    QSignalSpy saving(&store, &Store::savingChanged);
    ASSERT_TRUE(saving.wait(5000));
    // The first signal normally marks the start of the write and the second its end. If the write
    // is already over when the first wait returns, no further signal is due and a second wait
    // would run into its timeout.
    if (store.saving()) {
        ASSERT_TRUE(saving.wait(5000));
    }
}

} // namespace

TEST(StoreLibrary, StartsLoadingWithEverythingAtRest) {
    StoreHarness h;
    const Store& store = *h.store;
    EXPECT_TRUE(store.recordings().isEmpty());
    EXPECT_FALSE(store.selected());
    EXPECT_TRUE(store.loading());
    EXPECT_FALSE(store.saving());
    EXPECT_FALSE(store.needsRecovery());
    EXPECT_FALSE(store.canEdit());
    EXPECT_FALSE(store.error());
    EXPECT_FALSE(store.notice());
    EXPECT_EQ(store.recording(), nullptr);
    EXPECT_EQ(store.cue(), nullptr);
    EXPECT_EQ(store.index(), 0);
    EXPECT_EQ(store.remaining(), 0);
    EXPECT_TRUE(store.autoAdvance());
    EXPECT_EQ(store.stateLabel(), u"Loading"_s);
    EXPECT_EQ(store.actionLabel(), u"Start"_s);
    // Nothing is read until asked.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(h.library.path()).absolutePath()));
}

// The five library states, and that playback starts only where editing is allowed.
TEST(StoreLibrary, LibraryStatesTable) {
    // An array cut off in the middle is not valid JSON, so loading it fails and leaves the Store
    // in need of recovery.
    const QByteArray unreadable = "[{\"id\":";
    struct Case {
        const char* name;
        // Brings a fresh harness into the state under test. The two saving cases drop their future
        // on purpose: waiting for it would end the state before it could be checked.
        std::function<void(StoreHarness&)> reach;
        bool loading, saving, needsRecovery, canEdit;
        // Read after the toggle() below, not on arrival. That is why the Ready case expects
        // "Running", while the blocked states keep the label they had.
        const char16_t* stateLabel;
    };
    const Case cases[] = {
        {"Loading", [](StoreHarness&) {}, true, false, false, false, u"Loading"},
        {"Ready", [](StoreHarness& h) { h.loadWith({makeRecording()}); }, false, false, false, true,
         u"Running"},
        {"Saving",
         [](StoreHarness& h) {
             h.loadWith({makeRecording()});
             (void)h.store->upsert(makeRecording());
         },
         false, true, false, false, u"Ready"},
        {"Recovery needed",
         [&](StoreHarness& h) {
             h.library.writeBytes(unreadable);
             awaitVoid(h.store->load());
         },
         false, false, true, false, u"Ready"},
        {"Recovering",
         [&](StoreHarness& h) {
             // Recovery is accepted only after a load has failed. needsRecovery stays true while
             // the recovery is being written, so both flags are set here.
             h.library.writeBytes(unreadable);
             awaitVoid(h.store->load());
             (void)h.store->recover();
         },
         false, true, true, false, u"Ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHarness h;
        c.reach(h);
        const Store& store = *h.store;
        EXPECT_EQ(store.loading(), c.loading);
        EXPECT_EQ(store.saving(), c.saving);
        EXPECT_EQ(store.needsRecovery(), c.needsRecovery);
        EXPECT_EQ(store.canEdit(), c.canEdit);
        // Serves as a probe: playback must start exactly when canEdit is true, so one column of
        // the table checks both.
        h.store->toggle();
        EXPECT_EQ(store.running(), c.canEdit);
        EXPECT_EQ(store.stateLabel(), QString::fromUtf16(c.stateLabel));
    }
}

TEST(StoreLibrary, FirstRunShowsTheExampleAndWritesNothing) {
    StoreHarness h;
    const QFuture<void> loading = h.store->load();
    // Results are applied from the event loop, never inside the call, however fast the worker is.
    EXPECT_TRUE(h.store->loading());
    EXPECT_FALSE(loading.isFinished());
    awaitVoid(loading);
    // With no file on disk the example is shown from memory and selected like a loaded script.
    EXPECT_EQ(h.store->recordings(), QList<Recording>{Recording::example()});
    EXPECT_EQ(h.store->selected(), Recording::example().id);
    ASSERT_NE(h.store->recording(), nullptr);
    EXPECT_EQ(*h.store->recording(), Recording::example());
    EXPECT_TRUE(h.store->canEdit());
    EXPECT_EQ(h.store->remaining(), double(Recording::example().cues.first().seconds));
    EXPECT_EQ(h.store->stateLabel(), u"Ready"_s);
    // The path checked is the folder, not the file: even creating an empty folder would fail here.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(h.library.path()).absolutePath()));
}

TEST(StoreLibrary, EmptyLibrarySelectsNothing) {
    StoreHarness h;
    // An empty library differs from a missing one: the example is not put in, so there is nothing
    // to select, yet editing is allowed.
    h.loadWith({});
    EXPECT_TRUE(h.store->canEdit());
    EXPECT_FALSE(h.store->selected());
    EXPECT_EQ(h.store->recording(), nullptr);
    EXPECT_EQ(h.store->cue(), nullptr);
    EXPECT_EQ(h.store->total(), 0);
    EXPECT_EQ(h.store->stateLabel(), u"Ready"_s);
}

TEST(StoreLibrary, LoadsOnceEvenWhenAskedTwice) {
    StoreHarness h;
    const QList<Recording> first{makeRecording(), makeRecording()};
    h.library.writeBytes(RecordingJson::encodeList(first));
    NotifyLog log(h.store.get());
    const QFuture<void> loading = h.store->load();
    // The second call neither starts another read nor waits for the first: its future is already
    // finished while the first is still pending.
    EXPECT_TRUE(h.store->load().isFinished());
    awaitVoid(loading);
    EXPECT_EQ(h.store->recordings(), first);
    EXPECT_EQ(h.store->selected(), first.first().id);

    // Changes the file behind the Store's back. If load() read it again, the single new script
    // would replace the two in `first`.
    h.library.writeBytes(RecordingJson::encodeList({makeRecording()}));
    awaitVoid(h.store->load());
    EXPECT_EQ(h.store->recordings(), first);
    // Three calls to load() must add up to one change of each property. The log was attached
    // before the first call, so it has seen them all.
    const auto counts = log.take();
    EXPECT_EQ(counts.value(u"recordings"_s), 1);
    EXPECT_EQ(counts.value(u"loading"_s), 1);
}

TEST(StoreLibrary, UnreadableLibraryBlocksEditingAndIsLeftAlone) {
    StoreHarness h;
    const QByteArray broken = "[{\"id\":";
    h.library.writeBytes(broken);
    awaitVoid(h.store->load());
    EXPECT_TRUE(h.store->needsRecovery());
    EXPECT_FALSE(h.store->loading());
    EXPECT_TRUE(h.store->recordings().isEmpty());
    EXPECT_TRUE(errorStartsWith(*h.store, readPrefix));

    // The refusal comes from upsert itself, before any write. Were it let through, a list holding
    // just the new script would overwrite data that might still be rescued.
    EXPECT_EQ(messageOf(await(h.store->upsert(makeRecording()))), blockedMessage);
    EXPECT_EQ(h.library.readBytes(), broken);
    // No backup appears at this stage; the copy of the unreadable file is made by recover(), not
    // by a failed load.
    EXPECT_EQ(h.library.files(), QStringList{u"scripts.json"_s});
}

TEST(StoreLibrary, LoadFailureJoinsTheDescriptionToItsSentence) {
    StoreHarness h;
    const Recording twin = makeRecording();
    // The same recording twice means the same identifier twice. The contents are well formed, but
    // identifiers must be unique because upsert, choose and undo find scripts by them.
    h.loadWith({twin, twin});
    EXPECT_EQ(h.store->error(), readPrefix + u"The library contains duplicate script identifiers."_s);
}

TEST(StoreLibrary, UpsertReplacesInPlaceOrAppendsThenSelectsAndRewinds) {
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording(), c = makeRecording();
    h.loadWith({a, b, c});
    h.store->toggle();
    // Moves playback into the second section, so that the rewind to index 0 below is a real
    // change. The assertion on index() stops the test if the setup did not get there.
    h.clock.advance(12);
    h.store->tick();
    ASSERT_EQ(h.store->index(), 1);

    Recording changed = scriptOf({30, 40});
    // The identifier alone decides between replacing and appending. With b's identifier the
    // changed script takes b's place between a and c, although its title and sections differ.
    changed.id = b.id;
    changed.title = u"Changed"_s;
    EXPECT_EQ(messageOf(await(h.store->upsert(changed))), QString());
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, changed, c}));
    EXPECT_EQ(h.store->selected(), b.id);
    EXPECT_FALSE(h.store->running());
    EXPECT_EQ(h.store->index(), 0);
    EXPECT_EQ(h.store->remaining(), 30);
    EXPECT_EQ(h.store->stateLabel(), u"Ready"_s);

    // A recording with an identifier not yet in the list goes to the end, and the selection moves
    // to it.
    const Recording added = makeRecording(2, 7, u"Added"_s);
    EXPECT_EQ(messageOf(await(h.store->upsert(added))), QString());
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, changed, c, added}));
    EXPECT_EQ(h.store->selected(), added.id);
    EXPECT_EQ(decodedFile(h), h.store->recordings());
}

TEST(StoreLibrary, WritesTheFileBeforeShowingTheChange) {
    StoreHarness h;
    const Recording a = makeRecording();
    h.loadWith({a});
    QList<Recording> onDiskWhenShown;
    // Reads the file at the very moment the new list is announced. Were the signal sent before the
    // write finished, the captured list would be just {a}. Connecting after loadWith keeps the
    // load's own signal out.
    QObject::connect(h.store.get(), &Store::recordingsChanged, [&] { onDiskWhenShown = decodedFile(h); });

    const Recording added = makeRecording();
    const QFuture<Result<void>> saving = h.store->upsert(added);
    EXPECT_FALSE(saving.isFinished());
    EXPECT_TRUE(h.store->saving());
    EXPECT_FALSE(h.store->canEdit());
    // List and selection stay as they were until the write succeeds, so a failed write has nothing
    // to roll back.
    EXPECT_EQ(h.store->recordings(), QList<Recording>{a});
    EXPECT_EQ(h.store->selected(), a.id);

    EXPECT_EQ(messageOf(await(saving)), QString());
    EXPECT_EQ(onDiskWhenShown, (QList<Recording>{a, added}));
    EXPECT_FALSE(h.store->saving());
    EXPECT_TRUE(h.store->canEdit());
}

TEST(StoreLibrary, OneWriteAtATime) {
    StoreHarness h;
    const Recording a = makeRecording();
    h.loadWith({a});
    const Recording first = makeRecording(), second = makeRecording();
    Recording invalid = makeRecording();
    // A script without sections does not pass validation, which gives the test an error distinct
    // from the blocked message.
    invalid.cues.clear();

    const QFuture<Result<void>> writing = h.store->upsert(first);
    // A second edit is refused at once, not queued: its future is already finished, and `second`
    // never turns up in the final list.
    const QFuture<Result<void>> refused = h.store->upsert(second);
    ASSERT_TRUE(refused.isFinished());
    EXPECT_EQ(messageOf(refused.result()), blockedMessage);
    // Validation comes before the wait for the pending write.
    EXPECT_EQ(messageOf(await(h.store->upsert(invalid))), ScriptFormat::validate(invalid).error().message);
    h.store->choose(a.id);
    EXPECT_EQ(h.store->selected(), a.id);

    EXPECT_EQ(messageOf(await(writing)), QString());
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, first}));
    EXPECT_EQ(h.store->selected(), first.id);
}

TEST(StoreLibrary, ChooseIsIgnoredWhileSaving) {
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording();
    h.loadWith({a, b});
    // Saving a script unchanged still goes through a write, which is enough to hold the Store in
    // its saving state during choose().
    const QFuture<Result<void>> writing = h.store->upsert(a);
    h.store->choose(b.id);
    EXPECT_EQ(h.store->selected(), a.id);
    await(writing);
}

TEST(StoreLibrary, FailedWriteChangesNothingAndClearsSaving) {
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording();
    h.loadWith({a, b});
    // Selects the second script and starts playback first, so that a lost selection or a stray
    // rewind would show after the failure.
    h.store->choose(b.id);
    h.store->toggle();
    h.blockWrites();

    const QString message = messageOf(await(h.store->upsert(makeRecording())));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, b}));
    EXPECT_EQ(h.store->selected(), b.id);
    EXPECT_FALSE(h.store->saving());
    EXPECT_TRUE(h.store->canEdit());
    EXPECT_TRUE(h.store->running()); // playback rewinds only after a change
    EXPECT_FALSE(h.store->error());  // upsert's caller shows its own failures
}

TEST(StoreLibrary, ChooseTakesAnyIdentifierAndRewinds) {
    StoreHarness h;
    const Recording a = scriptOf({10, 6}), b = scriptOf({25});
    h.loadWith({a, b});
    h.store->toggle();
    // Eleven seconds is one second into the second section of a, so both the index and the time
    // left must change when b is chosen.
    h.clock.advance(11);
    h.store->tick();

    h.store->choose(b.id);
    EXPECT_EQ(h.store->recording()->id, b.id);
    EXPECT_EQ(h.store->index(), 0);
    EXPECT_FALSE(h.store->running());
    EXPECT_FALSE(h.store->started());
    EXPECT_EQ(h.store->remaining(), 25);

    const QUuid unknown = QUuid::createUuid();
    // choose() does not check that the identifier exists. The selection then points at no script,
    // recording() and cue() are null, and toggle() has nothing to start.
    h.store->choose(unknown);
    EXPECT_EQ(h.store->selected(), unknown);
    EXPECT_EQ(h.store->recording(), nullptr);
    EXPECT_EQ(h.store->cue(), nullptr);
    EXPECT_EQ(h.store->remaining(), 0);
    EXPECT_EQ(h.store->total(), 0);
    h.store->toggle();
    EXPECT_FALSE(h.store->running());
}

// Deleting selects the first script, not the neighbour; undoing puts the script back where it was.
TEST(StoreLibrary, DeleteAndUndoTable) {
    struct Case {
        int scripts;
        int deleted;
    };
    // One script: deleting it leaves nothing selected. Five, deleting index 2: the rest are 0, 1,
    // 3 and 4, and 0 is selected, not 3. Three, deleting index 0: undo must insert at the front,
    // since appending would give the wrong order.
    for (const Case c : {Case{1, 0}, Case{5, 2}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.scripts << " scripts, deleting " << c.deleted);
        StoreHarness h;
        QList<Recording> scripts;
        for (int i = 0; i < c.scripts; ++i)
            scripts.append(makeRecording(1 + i, 10 + i));
        h.loadWith(scripts);
        h.store->choose(scripts[c.deleted].id);
        FakeUndoManager undo;

        awaitVoid(h.store->deleteScript(&undo));
        QList<Recording> remaining = scripts;
        remaining.removeAt(c.deleted);
        EXPECT_EQ(h.store->recordings(), remaining);
        EXPECT_EQ(decodedFile(h), remaining);
        // The optional is empty when the last script has gone; otherwise the first of those left
        // is selected.
        EXPECT_EQ(h.store->selected(),
                  remaining.isEmpty() ? std::nullopt : std::optional(remaining.first().id));
        EXPECT_EQ(undo.actionNames(), QStringList{u"Delete script"_s});

        // undo() only sets the restoration going. The list and the file may be compared only after
        // awaitRestoration has seen the write end.
        ASSERT_TRUE(undo.undo());
        awaitRestoration(*h.store);
        EXPECT_EQ(h.store->recordings(), scripts);
        EXPECT_EQ(decodedFile(h), scripts);
        // Restoring also selects the script again and rewinds to the full length of its first
        // section.
        EXPECT_EQ(h.store->selected(), scripts[c.deleted].id);
        EXPECT_EQ(h.store->remaining(), double(scripts[c.deleted].cues.first().seconds));
        EXPECT_TRUE(undo.registrations().isEmpty()); // an undone deletion offers no redo
        EXPECT_FALSE(h.store->error());
    }
}

TEST(StoreLibrary, UndoReturnsAtOnceAndRestoresAsItsOwnStep) {
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording();
    h.loadWith({a, b});
    FakeUndoManager undo;
    // Loading selected the first script, so a is the one deleted.
    awaitVoid(h.store->deleteScript(&undo));

    ASSERT_TRUE(undo.undo());
    // The list still lacks a and no write has begun: the restoration waits for the event loop, so
    // code that calls undo() must not expect the script back on return.
    EXPECT_FALSE(h.store->saving());
    EXPECT_EQ(h.store->recordings(), QList<Recording>{b});
    awaitRestoration(*h.store);
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, b}));
}

TEST(StoreLibrary, UndoIntoAShorterListAppends) {
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording(), c = makeRecording(), d = makeRecording();
    h.loadWith({a, b, c, d});
    // d sits at index 3 when deleted. By the time of the undo only a is left, so index 3 lies past
    // the end and d goes in at index 1 instead.
    h.store->choose(d.id);
    FakeUndoManager undo;
    awaitVoid(h.store->deleteScript(&undo));
    h.store->choose(b.id);
    // A null undo manager is accepted: the script is deleted without an undo step on offer.
    awaitVoid(h.store->deleteScript(nullptr));
    h.store->choose(c.id);
    awaitVoid(h.store->deleteScript(nullptr));
    ASSERT_EQ(h.store->recordings(), QList<Recording>{a});
    EXPECT_EQ(undo.registrations().size(), 1);

    ASSERT_TRUE(undo.undo());
    awaitRestoration(*h.store);
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, d}));
    EXPECT_EQ(h.store->selected(), d.id);
}

TEST(StoreLibrary, UndoAfterTheScriptCameBackChangesNothing) {
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording();
    h.loadWith({a, b});
    FakeUndoManager undo;
    awaitVoid(h.store->deleteScript(&undo));
    // Saving a again appends it, because its identifier left the list with the deletion. Undo must
    // notice that it is back: a second copy would be a duplicate identifier, which loading
    // rejects.
    ASSERT_EQ(messageOf(await(h.store->upsert(a))), QString());
    ASSERT_EQ(h.store->recordings(), (QList<Recording>{b, a}));
    h.store->choose(b.id);

    NotifyLog log(h.store.get());
    ASSERT_TRUE(undo.undo());
    // Gives a queued restoration its chance to run. awaitRestoration would not do here: with no
    // write there is no savingChanged, and it would time out.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{b, a}));
}

TEST(StoreLibrary, DeleteWithoutASelectedScriptDoesNothing) {
    StoreHarness h;
    h.loadWith({makeRecording()});
    // An identifier that matches no script leaves deleteScript without a target, although the
    // library itself is not empty.
    h.store->choose(QUuid::createUuid());
    FakeUndoManager undo;
    NotifyLog log(h.store.get());
    const QFuture<void> deleting = h.store->deleteScript(&undo);
    EXPECT_TRUE(deleting.isFinished());
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_TRUE(undo.registrations().isEmpty());
}

TEST(StoreLibrary, FailedDeleteBecomesAnErrorAndRegistersNothing) {
    const QString prefix = u"Could not delete the script. "_s;
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording();
    h.loadWith({a, b});
    FakeUndoManager undo;

    const QFuture<Result<void>> writing = h.store->upsert(a);
    // deleteScript returns a plain future without a result, so its failure reaches the user
    // through error(). Compare upsert, which returns its failure and leaves error() alone.
    awaitVoid(h.store->deleteScript(&undo));
    EXPECT_EQ(h.store->error(), prefix + blockedMessage);
    await(writing);

    // Clears the first failure, so that the error checked below can only come from the blocked
    // write.
    h.store->clearError();
    EXPECT_FALSE(h.store->error());
    h.blockWrites();
    awaitVoid(h.store->deleteScript(&undo));
    EXPECT_TRUE(errorStartsWith(*h.store, prefix));
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, b}));
    EXPECT_FALSE(h.store->saving());
    EXPECT_TRUE(undo.registrations().isEmpty());
}

// A failed restoration keeps the undo on offer, so that the deleted script is not out of reach.
TEST(StoreLibrary, FailedUndoBecomesAnErrorAndCanBeTriedAgain) {
    const QString prefix = u"Could not undo deletion. "_s;
    StoreHarness h;
    const Recording a = makeRecording(), b = makeRecording();
    h.loadWith({a, b});
    FakeUndoManager undo;
    awaitVoid(h.store->deleteScript(&undo));
    // Blocks writing only after the deletion has been saved, so that the restoration is the step
    // that fails.
    h.blockWrites();

    ASSERT_TRUE(undo.undo());
    // A failed write also turns saving on and off again, so the same helper serves for failures.
    awaitRestoration(*h.store);
    EXPECT_TRUE(errorStartsWith(*h.store, prefix));
    EXPECT_EQ(h.store->recordings(), QList<Recording>{b});
    EXPECT_FALSE(h.store->saving());
    // Running an undo uses up its registration. Finding the action here means that the failed
    // restoration registered it anew.
    EXPECT_EQ(undo.actionNames(), QStringList{u"Delete script"_s});

    // QFile::remove deletes files, not folders, so this lifts the block by removing what stands in
    // the place of the library's folder. The next write can then succeed from the list in memory.
    QFile::remove(QFileInfo(h.library.path()).absolutePath());
    ASSERT_TRUE(undo.undo());
    awaitRestoration(*h.store);
    EXPECT_EQ(h.store->recordings(), (QList<Recording>{a, b}));
    EXPECT_TRUE(undo.registrations().isEmpty());
}

TEST(StoreLibrary, RecoveryKeepsTheOriginalAndStartsAfresh) {
    StoreHarness h;
    // Valid JSON of the wrong shape counts as unreadable too: the top level must be an array.
    const QByteArray broken = "{\"not\": \"an array\"}";
    h.library.writeBytes(broken);
    awaitVoid(h.store->load());
    ASSERT_TRUE(h.store->needsRecovery());

    const QFuture<void> recovering = h.store->recover();
    EXPECT_TRUE(h.store->saving());
    EXPECT_TRUE(h.store->recover().isFinished()); // one recovery at a time
    awaitVoid(recovering);

    EXPECT_FALSE(h.store->needsRecovery());
    EXPECT_FALSE(h.store->saving());
    EXPECT_TRUE(h.store->canEdit());
    EXPECT_FALSE(h.store->error());
    EXPECT_EQ(h.store->recordings(), QList<Recording>{Recording::example()});
    EXPECT_EQ(h.store->selected(), Recording::example().id);
    EXPECT_EQ(h.store->remaining(), double(Recording::example().cues.first().seconds));
    // Unlike a first run, recovery writes the example to disk, so the next load finds a readable
    // library.
    EXPECT_EQ(decodedFile(h), QList<Recording>{Recording::example()});

    const QStringList backups = h.library.files().filter(u"scripts-unreadable-"_s);
    // Exactly one backup also shows that the second recover() call above did no work of its own.
    ASSERT_EQ(backups.size(), 1);
    const QString backup = QFileInfo(h.library.path()).absoluteDir().filePath(backups.first());
    EXPECT_EQ(h.store->notice(),
              u"A new library is ready. Your original file is preserved at "_s + backup + u"."_s);
    QFile copy(backup);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The backup must match byte for byte; decoding and encoding again could not preserve a file
    // that does not decode.
    EXPECT_EQ(copy.readAll(), broken);

    // Only an unreadable library is recovered.
    EXPECT_TRUE(h.store->recover().isFinished());
    EXPECT_FALSE(h.store->saving());
}

TEST(StoreLibrary, FailedRecoveryCanBeRetried) {
    const QString prefix = u"Recovery failed. The original library has not been discarded. "_s;
    StoreHarness h;
    // An empty file is unreadable. It is neither an empty library nor a first run, both of which
    // would load without an error.
    h.library.writeBytes("");
    awaitVoid(h.store->load());
    // With the original gone there is nothing to preserve, so recovery fails and must not go on to
    // set up a new library.
    QFile::remove(h.library.path());

    awaitVoid(h.store->recover());
    EXPECT_TRUE(errorStartsWith(*h.store, prefix));
    EXPECT_TRUE(h.store->needsRecovery());
    EXPECT_FALSE(h.store->saving());
    EXPECT_FALSE(h.store->notice());
    EXPECT_TRUE(h.store->recordings().isEmpty());

    // needsRecovery survived the failure, so recover() may be called again without another load.
    // Success then clears the earlier error as well.
    h.library.writeBytes("");
    awaitVoid(h.store->recover());
    EXPECT_FALSE(h.store->needsRecovery());
    EXPECT_FALSE(h.store->error());
    EXPECT_TRUE(h.store->notice());
}

TEST(StoreLibrary, SignalsOnlyWhatReallyChanged) {
    StoreHarness h;
    const Recording a = scriptOf({10}), b = scriptOf({20});
    h.loadWith({a, b});
    NotifyLog log(h.store.get());

    // Each of these calls asks for what is already so: a is selected, there is no error and
    // playback is at its start.
    h.store->choose(a.id);
    h.store->clearError();
    h.store->reset();
    EXPECT_TRUE(log.take().isEmpty());

    h.store->choose(b.id);
    // The time left goes from 10 to 20. Index and running state were already at rest, so the
    // rewind adds no signals for them.
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"selected"_s, 1}, {u"remaining"_s, 1}}));

    await(h.store->upsert(b));
    // Saving goes on and off, which makes two. The saved list equals the old one, so recordings,
    // selection and time left stay silent.
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"saving"_s, 2}}));
}
