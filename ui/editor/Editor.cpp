/*
 * Builds the editing sheet around one EditorDraft and keeps the two in step. Each edit goes into
 * the draft first; refresh() then asks the draft for a candidate and sets the buttons and the
 * problem line from the answer. Saving goes from save() through the caller's operation to
 * finishSave(), which either closes the sheet or hands it back with the error shown. m_saving
 * locks the sheet for that time, and m_confirmingDiscard keeps the discard question from being
 * asked twice at once.
 */
#include "ui/editor/Editor.h"

#include "library/ResumeOn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformTexts.h"
#include "platform/SymbolIcon.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/editor/EditorSectionList.h"
#include "ui/widgets/DisclosureGroup.h"
#include "ui/widgets/TextWrap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int importSpacing = 8;
constexpr int pastedHeight = 90;
constexpr QSize minimumSheet(620, 560);
constexpr QSize idealSheet(700, 700);

QLabel* secondaryCaption(const QString& text, const AccessibilitySettings* contrast) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    Typography::apply(label, TextStyle::Caption);
    TextTone::secondary(label, contrast);
    return label;
}

} // namespace

// The draft keeps its own copy of `rate`, so unlike `messageBoxes` it need not outlive the sheet.
Editor::Editor(Recording draft, SaveOperation onSave, MessageBoxes& messageBoxes,
               const AccessibilitySettings& contrast, const SpeakingRate& rate, QWidget* parent)
    : Sheet(tr("Edit script"), minimumSheet, idealSheet, parent), m_draft(std::move(draft), rate),
      m_onSave(std::move(onSave)), m_messageBoxes(messageBoxes) {
    column()->addWidget(buildBody(&contrast), 1);
    column()->addLayout(buildFooter(&contrast));

    // Must come after both builders: it writes to m_body, m_cancel and m_status, and the refresh()
    // inside it touches the buttons and the problem line.
    setSaving(false);
}

QWidget* Editor::buildBody(const AccessibilitySettings* contrast) {
    m_body = new QWidget;
    m_name = new QLineEdit(m_draft.recording().title);
    m_name->setPlaceholderText(tr("Script name"));
    m_name->setAccessibleName(tr("Script name"));
    // The list works on this same draft, not on a copy, so nothing has to be collected from the
    // rows before a save.
    m_list = new EditorSectionList(m_draft, contrast);
    m_add = new QPushButton(tr("Add section"));
    SymbolIcon::apply(m_add, u"plus"_s);
    m_fit = new QPushButton(tr("Fit times to the text"));
    // Push buttons in a dialog are auto-default, so with the focus here this one would take Return
    // away from Save.
    m_fit->setAutoDefault(false);
    // The rate is rounded for the tooltip only, so 149.6 reads as 150; the estimates use the exact
    // value. The text cannot go stale, since the draft's rate is fixed at construction.
    m_fit->setToolTip(
        tr("Sets each section's seconds to how long its text takes to say at %1 words a minute, "
           "rounded up to 5 seconds. Nothing is saved until you save the script.")
            .arg(std::lround(m_draft.rate().wordsPerMinute)));

    m_problem = new QWidget;
    auto* problemIcon = new QLabel;
    // As tall as a line of the message beside it. With the top alignment below, the icon stays
    // level with the first line when the message wraps.
    SymbolIcon::apply(problemIcon, u"exclamationmark.triangle"_s,
                      QFontMetrics(Typography::font(TextStyle::Callout)).height());
    m_problemText = new QLabel;
    m_problemText->setWordWrap(true);
    m_problemText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Typography::apply(m_problemText, TextStyle::Callout);
    auto* problemRow = new QHBoxLayout(m_problem);
    problemRow->setContentsMargins({});
    problemRow->addWidget(problemIcon, 0, Qt::AlignTop);
    problemRow->addWidget(m_problemText, 1);

    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins({});
    layout->setSpacing(itemSpacing);
    layout->addWidget(m_name);
    layout->addWidget(secondaryCaption(
        tr("1–3,600 seconds per section · up to 1,000 sections · 24 hours total"), contrast));
    layout->addWidget(m_list, 1);
    auto* listActions = new QHBoxLayout;
    listActions->addWidget(m_add);
    listActions->addWidget(m_fit);
    listActions->addStretch(1);
    layout->addLayout(listActions);
    layout->addWidget(buildImport(contrast));
    layout->addWidget(m_problem);

    // Tab order can only be set between widgets of one window, so this waits until the layouts
    // have put them all under m_body. The order becomes name, rows, Add, Fit.
    m_list->setNeighbours(m_name, m_add);
    setTabOrder(m_add, m_fit);
    // textEdited reports typing only. The setText() in importTable() therefore does not come back
    // here as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& title) {
        m_draft.setTitle(title);
        refresh();
    });
    connect(m_list, &EditorSectionList::edited, this, &Editor::refresh);
    connect(m_add, &QPushButton::clicked, this, &Editor::addSection);
    connect(m_fit, &QPushButton::clicked, this, &Editor::fitTimes);
    return m_body;
}

QWidget* Editor::buildImport(const AccessibilitySettings* contrast) {
    auto* content = new QWidget;
    m_pasted = new QPlainTextEdit;
    m_pasted->setFont(Typography::monospaced(TextStyle::Caption));
    m_pasted->setFixedHeight(pastedHeight);
    // Tab has to move on to the Import button; otherwise keyboard users would be stuck in this
    // field.
    m_pasted->setTabChangesFocus(true);
    TextWrap::follow(m_pasted);
    m_pasted->setAccessibleName(tr("Markdown table to import"));
    auto* importButton = new QPushButton(tr("Import table"));
    importButton->setAutoDefault(false);
    m_importMessage = new QLabel;
    m_importMessage->setWordWrap(true);
    m_importMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Typography::apply(m_importMessage, TextStyle::Caption);

    auto* actions = new QHBoxLayout;
    actions->addWidget(importButton);
    actions->addWidget(m_importMessage, 1);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    layout->setSpacing(importSpacing);
    layout->addWidget(secondaryCaption(tr("Paste Section | Time | Script, starting at 0:00 with continuous "
                                          "ranges. Import replaces this draft\u2019s sections."),
                                       contrast));
    layout->addWidget(m_pasted);
    layout->addLayout(actions);

    connect(importButton, &QPushButton::clicked, this, &Editor::importTable);
    return new DisclosureGroup(tr("Import a pasted Markdown table"), content);
}

QLayout* Editor::buildFooter(const AccessibilitySettings* contrast) {
    m_status = secondaryCaption(QString(), contrast);
    // secondaryCaption() turns wrapping on; the short status line should stay on one line next to
    // the stretch.
    m_status->setWordWrap(false);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(tr("Save script"));
    // Return in a single-line field presses Save, and does nothing while refresh() has Save
    // disabled.
    m_save->setDefault(true);

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_status);
    footer->addStretch(1);
    footer->addWidget(m_cancel);
    footer->addWidget(m_save);

    connect(m_cancel, &QPushButton::clicked, this, &Editor::reject);
    connect(m_save, &QPushButton::clicked, this, &Editor::save);
    return footer;
}

// The reference for changed() is taken when the sheet appears, not when it is built. Before that,
// changed() is false whatever the draft holds.
void Editor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Coming back from minimised is no new appearance: the changes so far must still count.
    if (!event->spontaneous())
        m_draft.markOriginal();
}

// Ignored while saving, so the sheet is still there to show the outcome. An unchanged draft closes
// at once, without a question.
void Editor::reject() {
    if (m_saving)
        return;
    if (m_draft.changed())
        askToDiscard();
    else
        QDialog::reject();
}

// The answer arrives later through the callback, so a second Escape can come in while the question
// is still open; the flag swallows it.
void Editor::askToDiscard() {
    if (m_confirmingDiscard)
        return;
    m_confirmingDiscard = true;
    // Return must not throw the draft away: the safe answer is the default.
    m_messageBoxes.ask(this, tr("Discard changes to this draft?"), QString(),
                       {{tr("Discard changes"), QMessageBox::DestructiveRole},
                        {tr("Keep editing"), QMessageBox::RejectRole}},
                       1, [sheet = QPointer<Editor>(this)](std::optional<int> chosen) {
                           // The sheet may have been destroyed while the question was open, and
                           // then the pointer is null.
                           if (!sheet)
                               return;
                           sheet->m_confirmingDiscard = false;
                           // Answers count from 0 in the order listed above, so 0 is Discard. No
                           // answer at all is not equal to 0 and keeps the draft. The base class
                           // is called directly because Editor::reject() would find the draft
                           // still changed and ask again.
                           if (chosen == 0)
                               sheet->QDialog::reject();
                       });
}

// Builds the candidate afresh and starts the caller's operation. The sheet is locked before that
// begins, so a second click returns at the first check.
void Editor::save() {
    if (m_saving)
        return;
    // Must be read before setSaving(true): disabling m_body takes the focus away from the field
    // that had it.
    m_focusBeforeSave = focusWidget();
    // Cleared before setSaving(), whose refresh() then removes the message of the previous
    // attempt.
    m_saveError.reset();
    setSaving(true);
    Result<Recording> candidate = m_draft.candidate();
    if (!candidate) {
        // Set before setSaving(false), because the refresh() in there is what puts the message on
        // screen.
        m_saveError = tr("Could not save. Your draft is still here. %1").arg(candidate.error().message);
        setSaving(false);
        return;
    }
    // A save that was dropped before it ended has no result; the draft must survive that too.
    const Result<void> interrupted = failure(tr("The save was interrupted before it finished."));
    // A cancelled future is turned into an ordinary failure, so finishSave() gets an outcome for
    // it too. Once the operation has started, finishSave() is the only place that unlocks the
    // sheet.
    resumeOn(this, m_onSave(*candidate).onCanceled([interrupted] { return interrupted; }),
             [this](const Result<void>& outcome) { finishSave(outcome); });
}

void Editor::finishSave(const Result<void>& outcome) {
    if (outcome) {
        // Closing comes first, so the user does not see the fields become active again for a
        // moment.
        accept();
        setSaving(false);
        return;
    }
    m_saveError = tr("Could not save. Your draft is still here. %1").arg(outcome.error().message);
    setSaving(false);
    // Only after setSaving(false), since a disabled widget cannot take the focus. The pointer is
    // null if the widget was deleted during the save.
    if (m_focusBeforeSave && m_focusBeforeSave->isEnabled())
        m_focusBeforeSave->setFocus();
}

// The order matters: the list takes its row count from the draft, and the new row must exist
// before it can be scrolled to. With three sections before, the new one is row 3.
void Editor::addSection() {
    m_draft.addSection();
    m_list->reload();
    m_list->scrollToRow(m_draft.sectionCount() - 1);
    refresh();
}

// The times change behind the rows' backs, so the list is reloaded to show them. reload() does not
// emit edited(), hence the refresh() here.
void Editor::fitTimes() {
    m_draft.fitTimesToText();
    m_list->reload();
    refresh();
}

void Editor::importTable() {
    if (m_draft.importTable(m_pasted->toPlainText())) {
        // The title is rewritten only when the import changed it, so that an equal one keeps its
        // caret and undo history.
        if (m_name->text() != m_draft.recording().title)
            m_name->setText(m_draft.recording().title);
        m_list->reload();
        // The imported script reads from its beginning, wherever the old one was scrolled to.
        m_list->scrollToRow(0);
    }
    // Shown for success and failure alike; after a failure the draft and the list are as they
    // were.
    m_importMessage->setText(m_draft.importMessage());
    refresh();
}

// The flag is set first because refresh() reads it to decide about Save. Disabling m_body covers
// all the fields, the list and the import area in one go.
void Editor::setSaving(bool saving) {
    m_saving = saving;
    m_body->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    m_status->setText(saving ? tr("Saving\u2026")
                             : PlatformTexts::forPlatform(u"Changes save locally on this Mac."_s));
    refresh();
}

// Run after every change to the draft. With "0" as the second section's time, the candidate fails,
// Save is disabled and the line names section 2.
void Editor::refresh() {
    const Result<Recording> candidate = m_draft.candidate();
    m_save->setEnabled(!m_saving && candidate.has_value());
    // These two may be enabled here during a save, but a child of a disabled parent stays disabled
    // until m_body is enabled again.
    m_add->setEnabled(m_draft.canAddSection());
    m_fit->setEnabled(m_draft.canFitTimes());
    // A failed save's message comes before any validation problem and stays through further edits
    // until save() clears it.
    const QString problem = m_saveError ? *m_saveError : candidate ? QString() : candidate.error().message;
    if (m_problemText->text() != problem)
        m_problemText->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
}
