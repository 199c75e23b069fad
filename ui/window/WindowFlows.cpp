/*
 * Carries a request from the window through a sheet, dialog or file panel to the Store, the takes
 * or a file. A flow that opens something sets its flag in m_presentations, returns to the event
 * loop, and clears the flag in the callback that reports the end. New scripts, edits, imports and
 * measured timings all meet in openEditor(), whose save callback is where a draft enters the
 * Store. Files named from outside wait in m_waitingFiles while the Store loads or saves. Failures
 * are told through the one ErrorAlert.
 */
#include "ui/window/WindowFlows.h"

#include "library/ResumeOn.h"
#include "library/SpeakingPace.h"
#include "library/Store.h"
#include "library/Takes.h"
#include "platform/DesktopServices.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/UndoStack.h"
#include "ui/editor/Editor.h"
#include "ui/sheets/ChaptersSheet.h"
#include "ui/sheets/FormatHelp.h"
#include "ui/sheets/RoughCutSheet.h"
#include "ui/sheets/TakeSheet.h"
#include "ui/window/ErrorAlert.h"
#include "ui/window/ScriptFiles.h"

#include <QWidget>
#include <utility>

// The pace is a child of this object, while the alert belongs to the window, as the sheets do.
WindowFlows::WindowFlows(Store& store, const Services& services, QString libraryFolder, QWidget* window)
    : QObject(window), m_store(store), m_services(services), m_libraryFolder(std::move(libraryFolder)),
      m_window(window), m_alert(new ErrorAlert(store, services.messageBoxes, window)),
      m_pace(new SpeakingPace(store, services.takes, this)) {
    // Queued: a file opens from the event loop, once the Store has finished its change.
    for (const auto signal : {&Store::loadingChanged, &Store::savingChanged})
        connect(&m_store, signal, this, &WindowFlows::openWaitingFiles, Qt::QueuedConnection);
    // Pause first, so that a running section does not end under the old rule while the new one is copied.
    connect(&m_services.preferences, &Preferences::autoAdvanceChanged, this, [this](bool autoAdvance) {
        m_store.pause();
        m_store.setAutoAdvance(autoAdvance);
    });
    connect(&m_services.takes, &Takes::problem, m_alert, &ErrorAlert::report);
    followSpeakingRate();
}

void WindowFlows::followSpeakingRate() {
    // Gives the pace a rate only while the by-hand setting is on. A stored rate of 150 arrives as
    // 150.0 with it on and as nullopt with it off, so a leftover number does not override what the
    // takes taught.
    const auto byHand = [this] {
        const Preferences& stored = m_services.preferences;
        m_pace->setByHand(stored.speakingRateByHand() ? std::optional(double(stored.speakingRate()))
                                                      : std::nullopt);
    };
    // Either key can alter what byHand() passes on, so both lead to it. The pace is the context
    // object, which ends the connection when the pace goes.
    connect(&m_services.preferences, &Preferences::changed, m_pace, [byHand](Preferences::Key key) {
        if (key == Preferences::Key::SpeakingRateByHand || key == Preferences::Key::SpeakingRate)
            byHand();
    });
    // The signal tells only of later changes, so the stored setting is applied once here.
    byHand();
}

Editor* WindowFlows::editor() const {
    return m_editor;
}

// Looked up by the selected script's id at each call, so the answer follows the selection. Empty
// when nothing is selected.
std::optional<Take> WindowFlows::lastTake() const {
    const Recording* selected = m_store.recording();
    return selected ? m_services.takes.lastOf(selected->id) : std::nullopt;
}

// The change is made before the signal goes out, so a listener that reads presentations() sees the
// new state. Flags set past this method would leave listeners unaware.
void WindowFlows::changePresentations(const std::function<void(Presentations&)>& change) {
    change(m_presentations);
    Q_EMIT presentationsChanged();
}

void WindowFlows::newScript() {
    m_store.pause();
    openEditor(ScriptFiles::newScript());
}

void WindowFlows::editScript() {
    m_store.pause();
    if (const Recording* selected = m_store.recording())
        openEditor(*selected);
}

// The draft is copied into the presentations, and nothing reaches the Store until the editor calls
// the lambda below. What upsert() returns goes back to the editor, which can thus learn that a
// save failed.
void WindowFlows::openEditor(const Recording& draft) {
    changePresentations([&](Presentations& p) { p.editing = draft; });
    m_editor = new Editor(
        draft, [this](const Recording& edited) { return m_store.upsert(edited); }, m_services.messageBoxes,
        m_services.accessibility, m_pace->rate(), m_window);
    // open() returns at once and nobody here deletes the sheet, so it has to delete itself on
    // closing. The other sheets rely on the same attribute.
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    // The pointer is cleared before the flag, because the flag's signal may lead a listener to
    // editor(), which must then be null.
    connect(m_editor, &QDialog::finished, this, [this] {
        m_editor = nullptr; // it goes later, and is no longer the open one
        changePresentations([](Presentations& p) { p.editing.reset(); });
    });
    m_editor->open();
}

void WindowFlows::showLastTake() {
    // A take is found only through a selected script, so recording() below is not null once there
    // is a take. This holds as long as pause() leaves the selection alone.
    const std::optional<Take> take = lastTake();
    if (!take)
        return;
    m_store.pause();
    openTakeSheet(*take, *m_store.recording());
}

void WindowFlows::openTakeSheet(const Take& take, const Recording& script) {
    changePresentations([](Presentations& p) { p.showingTake = true; });
    auto* sheet = new TakeSheet(take, script, m_services.takes.history(), m_window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.showingTake = false; }); });
    // The measured timings open in the editor as a preview: nothing is stored unless it saves.
    connect(sheet, &TakeSheet::timingsChosen, this, [this, sheet](const Recording& timed) {
        // Accepting first makes finished() clear showingTake before openEditor() sets its own
        // flag, so the two presentations are not marked open together. The sheet is deleted later
        // from the event loop, so `timed` can still be read after this call.
        sheet->accept();
        openEditor(timed);
    });
    // Keeping an attempt does not close the sheet, unlike the two requests around it.
    connect(sheet, &TakeSheet::attemptKept, &m_services.takes,
            [this](const QUuid& take, qsizetype entry) { m_services.takes.keep(take, entry); });
    connect(sheet, &TakeSheet::roughCutRequested, this, [this, sheet](const Take& take) {
        // The same order as for the timings: showingTake goes off before exportingCut goes on.
        sheet->accept();
        openRoughCut(take);
    });
    sheet->open();
}

void WindowFlows::exportRoughCut() {
    if (const std::optional<Take> take = lastTake()) {
        m_store.pause();
        openRoughCut(*take);
    }
}

// Takes the take as an argument because there are two ways in: the command passes the newest one,
// the take sheet passes the one it shows.
void WindowFlows::openRoughCut(const Take& take) {
    changePresentations([](Presentations& p) { p.exportingCut = true; });
    auto* sheet = new RoughCutSheet(take, m_services.preferences, m_services.fileDialogs, {}, m_window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.exportingCut = false; }); });
    sheet->open();
}

void WindowFlows::exportChapters() {
    const Recording* selected = m_store.recording();
    if (!selected)
        return;
    m_store.pause();
    changePresentations([](Presentations& p) { p.exportingChapters = true; });
    // A script without a take gets its sheet too, with an empty optional in the take's place.
    auto* sheet =
        new ChaptersSheet(*selected, lastTake(), m_services.fileDialogs, m_services.messageBoxes, m_window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.exportingChapters = false; }); });
    sheet->open();
}

void WindowFlows::requestImport() {
    m_store.pause();
    changePresentations([](Presentations& p) { p.importing = true; });
    // The panel answers later through a plain callback that no QObject's life ends, so the
    // QPointer tells whether this object is still there. The export panel and the two questions
    // guard themselves the same way.
    m_services.fileDialogs.openMarkdown(
        m_window, [flows = QPointer<WindowFlows>(this)](std::optional<QString> path) {
            if (!flows)
                return;
            // Cleared whether or not a file was picked. With a path, importFile() then raises
            // importingFile for the reading; without one the flow ends here.
            flows->changePresentations([](Presentations& p) { p.importing = false; });
            if (path)
                flows->importFile(*path);
        });
}

void WindowFlows::importFile(const QString& path) {
    m_store.pause();
    // Stays set while the file is read and is cleared in finishImport(), whatever the result.
    changePresentations([](Presentations& p) { p.importingFile = true; });
    // Dropped if the window goes first.
    resumeOn(this, ScriptFiles::read(path), [this](const Result<Recording>& read) { finishImport(read); });
}

bool WindowFlows::importDropped(const QList<QUrl>& urls) {
    // An empty list is refused as well as two or more files. True means only that reading has
    // begun: a file that cannot be read is reported later by finishImport().
    if (urls.size() != 1) {
        m_alert->report(tr("Drop one Markdown file at a time."));
        return false;
    }
    importFile(urls.first().toLocalFile());
    return true;
}

void WindowFlows::openFile(const QString& path) {
    // An open presentation refuses the file outright, while a busy Store only delays it. Recovery
    // is judged last, when no load is under way that could still change the answer.
    if (m_presentations.busy()) {
        m_alert->report(tr("Close the open sheet first, then open the file again."));
        return;
    }
    if (m_store.loading() || m_store.saving()) {
        m_waitingFiles << path;
        return;
    }
    if (m_store.needsRecovery()) {
        m_alert->report(tr("Recover the unreadable library first, then open the file again."));
        return;
    }
    importFile(path);
}

// The list is emptied before the loop because openFile() may append to it again. With A and B
// waiting, A starts its import and B is then refused as busy, not queued once more.
void WindowFlows::openWaitingFiles() {
    // One of the two may have ended while the other still runs. The files then stay listed for the
    // next signal.
    if (m_store.loading() || m_store.saving())
        return;
    // In the order they were named; the first one's preview turns the others away.
    for (const QString& path : std::exchange(m_waitingFiles, {}))
        openFile(path);
}

void WindowFlows::finishImport(const Result<Recording>& read) {
    // Off before the editor opens or the alert appears, so reading no longer counts as under way
    // in either case.
    changePresentations([](Presentations& p) { p.importingFile = false; });
    if (read)
        openEditor(*read);
    else
        m_alert->report(read.error().message);
}

void WindowFlows::exportScript() {
    const Recording* selected = m_store.recording();
    if (!selected)
        return;
    // A copy, since the panel answers later and the Store's recording may have changed or gone by
    // then. The file gets the script as it was when the export was asked for.
    const Recording recording = *selected;
    m_store.pause();
    // One flag spans both the panel and the writing; writeExport() clears it.
    changePresentations([](Presentations& p) { p.exporting = true; });
    m_services.fileDialogs.saveMarkdown(
        m_window, ScriptFiles::exportName(recording.title),
        [flows = QPointer<WindowFlows>(this), recording](std::optional<QString> path) {
            if (flows)
                flows->writeExport(path, recording);
        });
}

void WindowFlows::writeExport(const std::optional<QString>& path, const Recording& recording) {
    // The single end of an export. A cancelled panel passes a default result, which counts as
    // success, so it clears the flag without an alert.
    const auto done = [this](const Result<void>& written) {
        if (!written)
            m_alert->report(written.error().message);
        changePresentations([](Presentations& p) { p.exporting = false; });
    };
    if (!path)
        done({});
    else
        resumeOn(this, ScriptFiles::exportTo(*path, recording), done);
}

void WindowFlows::requestDelete() {
    m_store.pause();
    changePresentations([](Presentations& p) { p.deleting = true; });
    m_services.messageBoxes.ask(
        m_window, tr("Delete this saved script?"), tr("You can undo deletion from the Edit menu."),
        {{tr("Delete script"), QMessageBox::DestructiveRole}, {tr("Cancel"), QMessageBox::RejectRole}}, 1,
        [flows = QPointer<WindowFlows>(this)](std::optional<int> chosen) {
            if (!flows)
                return;
            flows->changePresentations([](Presentations& p) { p.deleting = false; });
            // `chosen` is the index in the button list: 0 deletes, 1 is Cancel. An empty optional
            // does not equal 0, so a question left without a choice deletes nothing.
            if (chosen == 0)
                flows->m_store.deleteScript(&flows->m_services.undo);
        });
}

void WindowFlows::showFormatHelp() {
    m_store.pause();
    changePresentations([](Presentations& p) { p.showingFormat = true; });
    auto* sheet = new FormatHelp(m_services.fileDialogs, m_services.messageBoxes, m_window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.showingFormat = false; }); });
    sheet->open();
}

void WindowFlows::confirmRecovery() {
    // The banner's button, not one of the window's commands: it keeps its own condition.
    if (m_presentations.busy() || !m_store.needsRecovery() || m_store.saving())
        return;
    changePresentations([](Presentations& p) { p.confirmingRecovery = true; });
    // Cancel answers Return: nothing is set aside unless the user picks the button.
    m_services.messageBoxes.ask(
        m_window, tr("Preserve the unreadable library and start again?"),
        tr("The original file will be copied beside the library before any replacement. If the backup fails, "
           "nothing will be replaced."),
        {{tr("Back up and create library"), QMessageBox::AcceptRole},
         {tr("Cancel"), QMessageBox::RejectRole}},
        1, [flows = QPointer<WindowFlows>(this)](std::optional<int> chosen) {
            if (!flows)
                return;
            flows->changePresentations([](Presentations& p) { p.confirmingRecovery = false; });
            if (chosen == 0)
                flows->m_store.recover();
        });
}

// Opens nothing inside the window, so it neither pauses nor sets a flag.
void WindowFlows::showLibraryFolder() {
    if (const Result<void> opened = DesktopServices::openFolder(m_libraryFolder); !opened)
        m_alert->report(opened.error().message);
}

void WindowFlows::setDropTargeted(bool targeted) {
    // Written directly, so a drag that enters or leaves sends no presentationsChanged().
    m_presentations.dropTargeted = targeted;
}

bool WindowFlows::mayClose() {
    if (!m_editor)
        return true;
    // Saving is checked before changes: a draft on its way to the Store must not be offered for
    // discarding.
    if (m_editor->saving()) {
        m_editor->raise();
        return false;
    }
    if (!m_editor->changed())
        return true;
    m_editor->raise();
    // This call returns false whatever the user answers. If the changes are discarded, the editor
    // closes and a later mayClose() finds none open.
    m_editor->reject(); // asks whether to discard the changes
    return false;
}

void WindowFlows::closeAll() {
    if (m_editor)
        m_editor->reject(); // nothing to lose: it closes at once
}
