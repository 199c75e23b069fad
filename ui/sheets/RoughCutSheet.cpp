/*
 * Turns a take and a video into a rough cut, lists its clips, and exports it as project, edit
 * list, chapter and video files. Control runs in one direction: setVideo() probes the format,
 * showCut() derives m_cut from it and the spin boxes, and exportCut() writes the files and then
 * starts the render if asked. Probing, writing and rendering are asynchronous, and busy() covers
 * all three. The steps that change this state end in refresh(), which sets the controls to match
 * it. Messages go through say().
 */
#include "ui/sheets/RoughCutSheet.h"

#include "core/CmxEdl.h"
#include "core/FfmpegCut.h"
#include "core/FileSystem.h"
#include "core/MinutesSeconds.h"
#include "core/MltProject.h"
#include "core/NewFiles.h"
#include "library/CutRender.h"
#include "library/ResumeOn.h"
#include "library/VideoProbe.h"
#include "platform/FileDialogs.h"
#include "platform/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtConcurrent>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize minimumSheet(560, 560);
constexpr QSize idealSheet(680, 680);
// In seconds; it bounds both the spin box and the value read from the preferences.
constexpr double longestHandle = 5;
constexpr int progressSteps = 1000;

// "1:05.3": where a clip lies, to a tenth of a second.
QString clipTime(double seconds) {
    // Cuts off rather than rounds: 65.37 s gives 653 tenths, so 65 whole seconds and a 3,
    // "1:05.3". A shown length can therefore differ by a tenth from the difference of the two
    // shown times: 1.05 to 3.00 reads 1.0 to 3.0, but its length 1.9.
    const qint64 tenths = qint64(std::floor(std::max(0.0, seconds) * 10));
    return minutesSeconds(tenths / 10) + u'.' + QString::number(tenths % 10);
}

// Plain text, because titles and file names end up in these labels and a QLabel would otherwise
// render anything that looks like markup.
QLabel* plainLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A field that keeps to its own width, as a number needs no more.
QLayout* atItsSize(QWidget* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

QString quotedName(const QString& path) {
    return u"\u201c"_s + QFileInfo(path).fileName() + u"\u201d"_s;
}

// The chapter files written beside the cut, by the name each format is known by.
struct ChapterChoice {
    // The untranslated source text, marked for the RoughCutSheet context and passed through tr()
    // when the combo box is filled.
    const char* name;
    Chapters::Format format;
    // Appended to the stem shared by the exported files, as in "talk rough cut.chapters.vtt".
    QString suffix;
};
// The combo box stores indexes into this list as item data, and its first entry is the one
// selected at the start.
const QList<ChapterChoice>& chapterChoices() {
    static const QList<ChapterChoice> choices = {
        {QT_TRANSLATE_NOOP("RoughCutSheet", "YouTube description"), Chapters::Format::YouTube,
         u".chapters.txt"_s},
        {QT_TRANSLATE_NOOP("RoughCutSheet", "WebVTT"), Chapters::Format::WebVtt, u".chapters.vtt"_s},
        {QT_TRANSLATE_NOOP("RoughCutSheet", "FFmpeg metadata"), Chapters::Format::FfMetadata,
         u".ffmetadata"_s},
        {QT_TRANSLATE_NOOP("RoughCutSheet", "Podcasting 2.0 JSON"), Chapters::Format::PodcastJson,
         u".chapters.json"_s},
    };
    return choices;
}

} // namespace

// The rows are added from top to bottom, and the first video is set only at the end: setVideo(),
// showCut() and refresh() use widgets from every part of the sheet without checking most of them
// for null.
RoughCutSheet::RoughCutSheet(const Take& take, Preferences& preferences, FileDialogs& fileDialogs,
                             const Tools& tools, QWidget* parent)
    : Sheet(tr("Export rough cut"), minimumSheet, idealSheet, parent), m_take(take),
      m_preferences(preferences), m_fileDialogs(fileDialogs), m_tools(tools),
      m_render(new CutRender(tools.ffmpeg, this)) {
    column()->addWidget(plainLabel(tr("%1, %2").arg(
        take.scriptTitle, QLocale().toString(take.startedAt.toLocalTime(), QLocale::ShortFormat))));
    column()->addLayout(buildSource());
    m_clips = new QTableWidget(0, 3);
    m_clips->setAccessibleName(tr("Clips of the rough cut"));
    m_clips->setHorizontalHeaderLabels({tr("Section"), tr("In the video"), tr("Length")});
    m_clips->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must come after the call for all columns, which would otherwise undo the stretching of the
    // title column.
    m_clips->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_clips->verticalHeader()->hide();
    m_clips->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_clips->setTabKeyNavigation(false);
    column()->addWidget(m_clips, 1);
    m_summary = plainLabel();
    column()->addWidget(m_summary);
    column()->addLayout(buildOutputs());
    m_progress = new QProgressBar;
    m_progress->setRange(0, progressSteps);
    m_progress->setAccessibleName(tr("Rendering"));
    m_progress->hide();
    column()->addWidget(m_progress);
    m_status = plainLabel();
    column()->addWidget(m_status);
    column()->addLayout(buildFooter());

    // The fraction is scaled to the bar's range: 0.4567 becomes 456.7 and is shown as step 457 of
    // 1000.
    connect(m_render, &CutRender::progressed, this,
            [this](double fraction) { m_progress->setValue(int(std::lround(fraction * progressSteps))); });
    connect(m_render, &CutRender::rendered, this, [this](const QString& path) {
        say(tr("Rendered the cut as %1.").arg(quotedName(path)));
        refresh();
    });
    connect(m_render, &CutRender::failed, this, [this](const QString& sentence) {
        say(sentence);
        refresh();
    });
    connect(m_render, &CutRender::cancelled, this, [this] {
        say(tr("Rendering was cancelled; nothing of it was kept."));
        refresh();
    });

    if (take.recordingPath.isEmpty())
        say(tr("No video was recorded with this take through the OBS link: choose the video it is in."));
    else if (!FileSystem::exists(take.recordingPath))
        say(tr("The video recorded with this take, %1, is no longer where it was: choose it where it is now.")
                .arg(quotedName(take.recordingPath)));
    else
        setVideo(take.recordingPath);
    // Needed for the two cases without a usable recording, which do not pass through showCut();
    // Export is disabled here because there is no cut.
    refresh();
}

RoughCutSheet::~RoughCutSheet() = default;

QLayout* RoughCutSheet::buildSource() {
    auto* form = new QFormLayout;
    m_video = plainLabel(tr("None chosen"));
    auto* choose = new QPushButton(tr("Choose video…"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &RoughCutSheet::chooseVideo);
    auto* video = new QHBoxLayout;
    video->addWidget(m_video, 1);
    video->addWidget(choose);
    form->addRow(tr("Video"), video);
    // Only a take placed on the video knows where it lies in it.
    if (!m_take.onVideo()) {
        // Stays null for a take that is already placed on the video, so each use of it elsewhere
        // checks the pointer first.
        m_takeStart = new QDoubleSpinBox;
        // From zero to 24 * 3600 = 86400 seconds, one day.
        m_takeStart->setRange(0, 24 * 3600);
        m_takeStart->setDecimals(1);
        m_takeStart->setSingleStep(0.1);
        m_takeStart->setSuffix(tr(" s"));
        m_takeStart->setAccessibleName(tr("The take began this far into the video"));
        connect(m_takeStart, &QDoubleSpinBox::valueChanged, this, &RoughCutSheet::showCut);
        form->addRow(tr("Take began at"), atItsSize(m_takeStart));
    }
    m_handle = new QDoubleSpinBox;
    m_handle->setRange(0, longestHandle);
    m_handle->setDecimals(1);
    m_handle->setSingleStep(0.1);
    m_handle->setSuffix(tr(" s"));
    // Set before the signal is connected: the handler would write the preference back and call
    // showCut(), whose table does not exist yet at this point.
    m_handle->setValue(std::clamp(m_preferences.roughCutHandle(), 0.0, longestHandle));
    m_handle->setAccessibleName(tr("Handles before and after each cut"));
    connect(m_handle, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        m_preferences.setValue(Preferences::Key::RoughCutHandle, seconds);
        showCut();
    });
    form->addRow(tr("Handles"), atItsSize(m_handle));
    return form;
}

QLayout* RoughCutSheet::buildOutputs() {
    auto* form = new QFormLayout;
    m_project = new QCheckBox(tr("MLT project for Shotcut and melt (.mlt)"));
    m_project->setChecked(true);
    m_edl = new QCheckBox(tr("Edit decision list, CMX 3600 (.edl)"));
    m_edl->setChecked(true);
    m_chapters = new QComboBox;
    m_chapters->setAccessibleName(tr("Chapters"));
    // -1 stands for no chapter file. The choices that follow carry their index in
    // chapterChoices(), which is one less than their row in the box.
    m_chapters->addItem(tr("None"), -1);
    for (qsizetype i = 0; i < chapterChoices().size(); ++i)
        m_chapters->addItem(tr(chapterChoices().at(i).name), int(i));
    // Row 1 is the first entry of chapterChoices(), as row 0 is "None".
    m_chapters->setCurrentIndex(1);
    m_renderIt = new QCheckBox(tr("Render the cut into a new video with FFmpeg"));
    form->addRow(m_project);
    form->addRow(m_edl);
    form->addRow(tr("Chapters"), m_chapters);
    form->addRow(m_renderIt);
    // Connected after the initial states are set, since refresh() uses the Export and Close
    // buttons and the progress bar, which are not all created yet.
    for (QCheckBox* box : {m_project, m_edl, m_renderIt})
        connect(box, &QCheckBox::toggled, this, &RoughCutSheet::refresh);
    connect(m_chapters, &QComboBox::currentIndexChanged, this, &RoughCutSheet::refresh);
    return form;
}

QLayout* RoughCutSheet::buildFooter() {
    m_export = new QPushButton(tr("Export"));
    m_export->setDefault(true);
    m_close = new QPushButton(tr("Close"));
    m_close->setAutoDefault(false);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_export);
    footer->addStretch(1);
    footer->addWidget(m_close);
    connect(m_export, &QPushButton::clicked, this, &RoughCutSheet::exportCut);
    // reject() leads to done(), so this button, also when it reads "Cancel rendering", follows the
    // same rules as Escape.
    connect(m_close, &QPushButton::clicked, this, &RoughCutSheet::reject);
    return footer;
}

bool RoughCutSheet::busy() const {
    return m_probing || m_writing || m_render->rendering();
}

void RoughCutSheet::chooseVideo() {
    // The choice arrives through a callback. By then the sheet may be gone or an export may have
    // begun, and refresh() does not disable the button that opens the panel, so busy() is checked
    // here to keep the video from changing under a running job.
    m_fileDialogs.openVideo(this, [sheet = QPointer<RoughCutSheet>(this)](std::optional<QString> path) {
        if (sheet && path && !sheet->busy())
            sheet->setVideo(*path);
    });
}

void RoughCutSheet::setVideo(const QString& path) {
    m_videoPath = path;
    // Without a format the showCut() below empties the table and the cut, so the previous video's
    // clips are not left standing while the new one is read.
    m_format.reset();
    m_video->setText(QFileInfo(path).fileName());
    m_video->setToolTip(path);
    m_probing = true;
    say(tr("Reading the video…"));
    showCut();
    resumeOn(this, VideoProbe::read(path, m_tools.ffprobe), [this, path](const Result<VideoFormat>& read) {
        // A result for a video that is no longer the chosen one is dropped, and m_probing stays
        // set for the read that replaced it.
        if (path != m_videoPath)
            return;
        // Cleared before showCut(), whose refresh() would otherwise still see the sheet as busy
        // and keep Export disabled.
        m_probing = false;
        if (read) {
            m_format = *read;
            // The note is emptied before showCut() runs, as that may put its own error there.
            say({});
        } else {
            say(read.error().message);
        }
        showCut();
    });
}

// Rebuilds the cut and its table from scratch on each change of video, handle or start. Everything
// is cleared first, so if there is no format or RoughCut::of fails, m_cut stays empty and Export
// disabled.
void RoughCutSheet::showCut() {
    m_cut.reset();
    m_clips->setRowCount(0);
    m_summary->clear();
    if (m_format) {
        auto cut = RoughCut::of(m_take, *m_format, m_handle->value(), m_takeStart ? m_takeStart->value() : 0);
        if (cut)
            m_cut = *std::move(cut);
        else
            say(cut.error().message);
    }
    if (m_cut) {
        const VideoFormat& video = m_cut->video();
        for (const CutClip& clip : m_cut->clips()) {
            const int row = m_clips->rowCount();
            m_clips->insertRow(row);
            const QStringList cells{
                clip.title,
                tr("%1 to %2").arg(clipTime(video.secondsAt(clip.in)), clipTime(video.secondsAt(clip.out))),
                clipTime(video.secondsAt(clip.length()))};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells.at(c));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                m_clips->setItem(row, c, item);
            }
        }
        const QString length = clipTime(video.secondsAt(m_cut->frames()));
        const qsizetype clips = m_cut->clips().size();
        // Without a loaded translation %n only inserts the number, so a single clip needs its own
        // sentence to avoid "1 clips".
        QString summary = clips == 1 ? tr("1 clip, %1 in all.").arg(length)
                                     : tr("%n clips, %1 in all.", nullptr, int(clips)).arg(length);
        if (!m_cut->leftOut().isEmpty())
            summary +=
                u' ' + tr("Left out, as the video does not show them: %1.").arg(m_cut->leftOut().join(u", "));
        m_summary->setText(summary);
    }
    refresh();
}

void RoughCutSheet::exportCut() {
    // Repeats what the disabled button already ensures, so that the dereferences of m_cut below
    // hold for any caller.
    if (!m_cut || busy())
        return;
    const QFileInfo video(m_videoPath);
    // Only the last suffix is removed: "/videos/talk.v2.mp4" gives the stem "/videos/talk.v2 rough
    // cut", to which each file adds its own suffix.
    const QString stem = video.absolutePath() + u'/' + tr("%1 rough cut").arg(video.completeBaseName());
    const QString title = tr("%1, rough cut").arg(m_take.scriptTitle);
    QList<NewFiles::File> files;
    if (m_project->isChecked())
        files.append({u".mlt"_s, MltProject::encode(*m_cut, m_videoPath, title)});
    if (m_edl->isChecked())
        files.append({u".edl"_s, CmxEdl::encode(*m_cut, m_videoPath, title)});
    if (const int chosen = m_chapters->currentData().toInt(); chosen >= 0) {
        const ChapterChoice& choice = chapterChoices().at(chosen);
        files.append({choice.suffix, Chapters::encode(choice.format, m_cut->chapters(), title)});
    }
    // The rendered cut's name is kept free along with the others, so that they all share one.
    if (m_renderIt->isChecked())
        files.append({FfmpegCut::containerFor(m_videoPath).suffix, std::nullopt});
    m_writing = true;
    m_saved.clear();
    say({});
    // With m_writing set this disables the inputs, so the cut and the check boxes read again in
    // the continuation are still those of this export.
    refresh();
    const Error allTaken{tr("Every name for the rough cut beside %1 is taken.").arg(quotedName(m_videoPath))};
    // Off the UI thread: the video's folder may be on a slow or stuck disk.
    resumeOn(this,
             QtConcurrent::run([stem, files, allTaken] { return NewFiles::beside(stem, files, allTaken); }),
             [this, files](const Result<NewFiles::Written>& written) {
                 m_writing = false;
                 if (!written) {
                     say(written.error().message);
                     refresh();
                     return;
                 }
                 QStringList names;
                 // Paths match files by index. An entry without bytes only reserves the name for
                 // the render and is not reported as saved.
                 for (qsizetype i = 0; i < files.size(); ++i)
                     if (files.at(i).bytes)
                         names.append(quotedName(written->paths.at(i)));
                 if (!names.isEmpty())
                     m_saved = tr("Saved beside the video: %1.").arg(QLocale().createSeparatedList(names));
                 say({});
                 if (m_renderIt->isChecked()) {
                     m_progress->setValue(0);
                     // Uses the stem the files were written under, not the one asked for, so that
                     // the video shares their name.
                     m_render->start(*m_cut, m_videoPath, written->stem);
                 }
                 // Runs after the start, so that the progress bar and "Cancel rendering" can
                 // appear.
                 refresh();
             });
}

void RoughCutSheet::say(const QString& sentence) {
    m_note = sentence;
    // What was saved stays in view while the render that follows reports.
    QStringList lines{m_saved, m_note};
    // Drops the empty parts, so that a missing note or saved line leaves no blank line.
    lines.removeAll(QString());
    m_status->setText(lines.join(u'\n'));
}

// Derives the state of the controls from busy(), m_cut and the selected outputs. It keeps no state
// of its own, so it can be called at any time once the sheet is built, and has to be called after
// those change.
void RoughCutSheet::refresh() {
    const bool rendering = m_render->rendering();
    const bool anything = m_project->isChecked() || m_edl->isChecked() ||
                          m_chapters->currentData().toInt() >= 0 || m_renderIt->isChecked();
    // Needs a cut, no job in progress and at least one output selected.
    m_export->setEnabled(m_cut && !busy() && anything);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_handle, m_project, m_edl, m_chapters, m_renderIt})
        control->setEnabled(!busy());
    if (m_takeStart)
        m_takeStart->setEnabled(!busy());
    m_progress->setVisible(rendering);
    m_close->setText(rendering ? tr("Cancel rendering") : tr("Close"));
}

// Closing while rendering stops the render; the sheet stays to say so.
void RoughCutSheet::done(int result) {
    // The request is dropped, not remembered; the continuation of the write then reports on a
    // sheet that is still open.
    if (m_writing)
        return;
    if (m_render->rendering()) {
        // The render's cancelled signal brings the message and the refresh; closing the sheet
        // takes another request after that.
        m_render->cancel();
        return;
    }
    // Reading a video does not hold the sheet open, as nothing is being written then.
    QDialog::done(result);
}
