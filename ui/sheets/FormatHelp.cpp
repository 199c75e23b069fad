/*
 * Shows a writing-assistant prompt that can be copied in one click, and saves an example script to
 * a path the user picks. Prompt and example both come from ScriptFormat; this code only displays,
 * copies or writes them. Saving goes from the file panel's answer to a write on a worker thread
 * and back to the sheet, and m_writing spans that write. While it is set, done() ignores requests
 * to close.
 */
#include "ui/sheets/FormatHelp.h"

#include "core/FileSystem.h"
#include "core/ScriptFormat.h"
#include "library/ResumeOn.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/SymbolIcon.h"
#include "platform/Typography.h"
#include "ui/widgets/FilledPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text sits 16 from the panel's edge; the scroll bar stays inside the rounded corners.
constexpr int panelPadding = 4;
// 16 - 4 = 12: a document margin of 12 inside a panel padding of 4 puts the text 16 from the edge.
constexpr int promptPadding = 16 - panelPadding;
constexpr QSize minimumSheet(620, 500);
constexpr QSize idealSheet(740, 650);

} // namespace

FormatHelp::FormatHelp(FileDialogs& fileDialogs, MessageBoxes& messageBoxes, QWidget* parent)
    : Sheet(tr("Script format & prompt"), minimumSheet, idealSheet, parent), m_fileDialogs(fileDialogs),
      m_messageBoxes(messageBoxes) {

    auto* text =
        new QLabel(tr("Copy this prompt into your writing assistant, replace the brief, and save its "
                      "output as a .md file. Drop that file into Pacewell to preview and save it."));
    text->setWordWrap(true);
    Typography::apply(text, TextStyle::Body);

    m_copy = new QPushButton(tr("Copy prompt"));
    // A focused push button in a dialog takes over Enter unless autoDefault is off, so Enter stays
    // with Done.
    m_copy->setAutoDefault(false);
    SymbolIcon::apply(m_copy, u"doc.on.doc"_s);
    m_saveExample = new QPushButton(tr("Save example .md\u2026"));
    m_saveExample->setAutoDefault(false);
    auto* doneButton = new QPushButton(tr("Done"));
    doneButton->setDefault(true);

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_copy);
    footer->addWidget(m_saveExample);
    footer->addStretch(1);
    footer->addWidget(doneButton);

    column()->addWidget(text);
    column()->addWidget(buildPrompt(), 1);
    column()->addLayout(footer);

    // Start on Done rather than inside the prompt, where a caret would sit in read-only text.
    doneButton->setFocus();
    connect(m_copy, &QPushButton::clicked, this, &FormatHelp::copyPrompt);
    connect(m_saveExample, &QPushButton::clicked, this, &FormatHelp::saveExample);
    connect(doneButton, &QPushButton::clicked, this, &FormatHelp::accept);
}

QWidget* FormatHelp::buildPrompt() {
    auto* prompt = new QPlainTextEdit(ScriptFormat::prompt());
    prompt->setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own; this adds selecting by
    // keyboard.
    prompt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    prompt->setTabChangesFocus(true);
    prompt->setAccessibleName(tr("Prompt"));
    prompt->setFont(Typography::monospaced(TextStyle::Body));
    prompt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    prompt->document()->setDocumentMargin(promptPadding);
    return FilledPanel::around(prompt, FilledPanel::Fill::Quinary, FilledPanel::largeRadius, panelPadding);
}

// Accepting and rejecting both end here. A request made during a write is dropped, not queued, so
// the sheet has to be closed again afterwards.
void FormatHelp::done(int result) {
    if (!m_writing)
        QDialog::done(result);
}

void FormatHelp::copyPrompt() {
    Clipboard::setText(ScriptFormat::prompt());
    m_copy->setText(tr("Prompt copied"));
}

void FormatHelp::saveExample() {
    // The answer arrives through a callback, when the sheet may already be gone, hence the
    // QPointer; without a path nothing is written.
    m_fileDialogs.saveMarkdown(this, u"script-example.md"_s,
                               [sheet = QPointer<FormatHelp>(this)](std::optional<QString> path) {
                                   if (sheet && path)
                                       sheet->writeExample(*path);
                               });
}

void FormatHelp::writeExample(const QString& path) {
    m_writing = true;
    m_saveExample->setEnabled(false);
    // Off the UI thread: a slow or stuck disk must not freeze the window.
    const auto write = [path, bytes = ScriptFormat::example().toUtf8()] {
        return FileSystem::replace(path, bytes);
    };
    // Back on the sheet, m_writing is cleared before an error is shown, so that the sheet can be
    // closed again whatever the outcome.
    resumeOn(this, QtConcurrent::run(write), [this](const Result<void>& written) {
        m_writing = false;
        m_saveExample->setEnabled(true);
        if (!written)
            m_messageBoxes.showError(this, tr("Could not save the example file."), written.error().message);
    });
}
