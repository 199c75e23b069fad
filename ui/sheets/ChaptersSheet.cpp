/*
 * Previews chapter marks in a chosen format, and copies them or saves them to a file. The marks
 * come from the last take or from the script's planned timings. The preview, the clipboard and the
 * file each call bytes(), which encodes afresh from the current controls, so that all three follow
 * the same choices. A change to a control runs showChapters. Saving goes from the file dialog to
 * write, which hands the bytes to another thread; until that ends, done refuses to close the
 * sheet.
 */
#include "ui/sheets/ChaptersSheet.h"

#include "library/ResumeOn.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Typography.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize minimumSheet(520, 480);
constexpr QSize idealSheet(640, 600);

struct FileType {
    QString filter;
    QString suffix;
};

// Gives the save dialog its filter and suffix. Without a default case a compiler can warn when a
// new format is missing here; the empty result after the switch is for values outside the
// enumeration.
FileType fileType(ChaptersSheet::Format format) {
    switch (format) {
    case ChaptersSheet::Format::YouTube:
        return {ChaptersSheet::tr("Text (*.txt)"), u"txt"_s};
    case ChaptersSheet::Format::WebVtt:
        return {ChaptersSheet::tr("WebVTT (*.vtt)"), u"vtt"_s};
    case ChaptersSheet::Format::FfMetadata:
        return {ChaptersSheet::tr("FFmpeg metadata (*.txt)"), u"txt"_s};
    case ChaptersSheet::Format::PodcastJson:
        return {ChaptersSheet::tr("JSON (*.json)"), u"json"_s};
    }
    return {};
}

} // namespace

ChaptersSheet::ChaptersSheet(const Recording& script, std::optional<Take> lastTake, FileDialogs& fileDialogs,
                             MessageBoxes& messageBoxes, QWidget* parent)
    : Sheet(tr("Export chapters"), minimumSheet, idealSheet, parent), m_script(script),
      m_take(std::move(lastTake)), m_fileDialogs(fileDialogs), m_messageBoxes(messageBoxes) {
    column()->addLayout(buildChoices());
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    m_text->setAccessibleName(tr("Chapters"));
    m_text->setFont(Typography::monospaced(TextStyle::Body));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    column()->addWidget(m_text, 1);
    m_warnings = new QLabel;
    m_warnings->setTextFormat(Qt::PlainText);
    m_warnings->setWordWrap(true);
    column()->addWidget(m_warnings);
    column()->addLayout(buildFooter());
    showChapters();
}

QLayout* ChaptersSheet::buildChoices() {
    auto* form = new QFormLayout;
    m_source = new QComboBox;
    m_source->setAccessibleName(tr("Chapters from"));
    // chapters() and showChapters() recognise the take by row 0, so it has to stay first.
    m_source->addItem(tr("The last take"));
    m_source->addItem(tr("The planned timings"));
    // Without a take only the plan is there to read.
    m_source->setCurrentIndex(m_take ? 0 : 1);
    m_source->setEnabled(m_take.has_value());
    form->addRow(tr("Chapters from"), m_source);
    m_format = new QComboBox;
    m_format->setAccessibleName(tr("Format"));
    // Each format travels as item data, which format() casts back, so the order of these rows does
    // not matter to it.
    m_format->addItem(tr("YouTube description"), int(Format::YouTube));
    m_format->addItem(tr("WebVTT"), int(Format::WebVtt));
    m_format->addItem(tr("FFmpeg metadata"), int(Format::FfMetadata));
    m_format->addItem(tr("Podcasting 2.0 JSON"), int(Format::PodcastJson));
    form->addRow(tr("Format"), m_format);
    m_keepPauses = new QCheckBox(tr("Keep paused time in"));
    form->addRow(m_keepPauses);
    // Connected only after the controls are filled: showChapters uses m_text, m_warnings and
    // m_copy, which the constructor has not created yet at this point.
    connect(m_source, &QComboBox::currentIndexChanged, this, &ChaptersSheet::showChapters);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ChaptersSheet::showChapters);
    connect(m_keepPauses, &QCheckBox::toggled, this, &ChaptersSheet::showChapters);
    return form;
}

QLayout* ChaptersSheet::buildFooter() {
    m_copy = new QPushButton(tr("Copy"));
    // In a dialog a focused auto-default button takes over the Return key; with this off, Return
    // stays with Close.
    m_copy->setAutoDefault(false);
    m_save = new QPushButton(tr("Save…"));
    m_save->setAutoDefault(false);
    auto* close = new QPushButton(tr("Close"));
    close->setDefault(true);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_copy);
    footer->addWidget(m_save);
    footer->addStretch(1);
    footer->addWidget(close);
    connect(m_copy, &QPushButton::clicked, this, &ChaptersSheet::copy);
    connect(m_save, &QPushButton::clicked, this, &ChaptersSheet::save);
    connect(close, &QPushButton::clicked, this, &ChaptersSheet::reject);
    close->setFocus();
    return footer;
}

ChaptersSheet::Format ChaptersSheet::format() const {
    return Format(m_format->currentData().toInt());
}

// Reads the take only when there is one and its row is chosen. The pause option plays no part in
// the planned timings.
QList<Chapter> ChaptersSheet::chapters() const {
    if (m_take && m_source->currentIndex() == 0)
        return Chapters::ofTake(*m_take, m_keepPauses->isChecked());
    return Chapters::fromRecording(m_script);
}

QByteArray ChaptersSheet::bytes() const {
    return Chapters::encode(format(), chapters(), m_script.title);
}

void ChaptersSheet::showChapters() {
    // Pauses are only in a take: the plan has none to keep. A take with a video is on the video's own
    // timeline, which holds the pauses the video holds.
    m_keepPauses->setEnabled(m_take && !m_take->onVideo() && m_source->currentIndex() == 0);
    m_text->setPlainText(QString::fromUtf8(bytes()));
    // Only the YouTube format has warnings; for the others the label is emptied and hidden.
    const QStringList warnings =
        format() == Format::YouTube ? Chapters::youtubeWarnings(chapters()) : QStringList();
    m_warnings->setText(warnings.join(u'\n'));
    m_warnings->setVisible(!warnings.isEmpty());
    // The text may now differ from what was copied, so "Copied" no longer holds.
    m_copy->setText(tr("Copy"));
}

void ChaptersSheet::copy() {
    Clipboard::setText(QString::fromUtf8(bytes()));
    m_copy->setText(tr("Copied"));
}

void ChaptersSheet::save() {
    const FileType type = fileType(format());
    // A slash would read as a folder in the path: the title "Part 1/2" saved as WebVTT suggests
    // "Part 1-2 chapters.vtt". The replacement works on a copy and leaves the title as it is.
    const QString name =
        tr("%1 chapters").arg(QString(m_script.title).replace(u'/', u'-')) + u'.' + type.suffix;
    // The answer may come after the sheet is gone, which the QPointer detects. Without a path
    // nothing is written.
    m_fileDialogs.saveFile(this, name, type.filter, type.suffix,
                           [sheet = QPointer<ChaptersSheet>(this)](std::optional<QString> path) {
                               if (sheet && path)
                                   sheet->write(*path);
                           });
}

// bytes() is called on the UI thread and its result captured, since the worker must not touch the
// widgets it reads. Save is disabled meanwhile, so that the user cannot start a second write over
// the first.
void ChaptersSheet::write(const QString& path) {
    m_writing = true;
    m_save->setEnabled(false);
    // Off the UI thread: a slow or stuck disk must not freeze the window.
    resumeOn(this, QtConcurrent::run([path, bytes = bytes()] { return Chapters::save(path, bytes); }),
             [this](const Result<void>& written) {
                 // Reset on success and failure alike, and before an error is shown, so that the
                 // user can try again or close the sheet.
                 m_writing = false;
                 m_save->setEnabled(true);
                 if (!written)
                     m_messageBoxes.showError(this, tr("Could not save the chapters."),
                                              written.error().message);
             });
}

// QDialog sends accept, reject and Escape through here, so all of them are ignored during a write.
// The request is dropped, not kept for later: the sheet has to be closed again once the write
// ends. Staying open also leaves the sheet there to report a failure.
void ChaptersSheet::done(int result) {
    if (!m_writing)
        QDialog::done(result);
}
