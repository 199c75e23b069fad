#pragma once

#include "core/Chapters.h"
#include "core/RoughCut.h"
#include "core/Take.h"
#include "core/VideoFormat.h"
#include "ui/widgets/Sheet.h"

#include <QString>
#include <optional>

class CutRender;
class FileDialogs;
class Preferences;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// A take's kept attempts as a rough cut of its video: the clips in script order with their handles,
// written beside the video as an MLT project, a CMX 3600 edit decision list and chapters re-timed for the
// cut, and rendered by FFmpeg into a new file of its own when asked. The video is the one recorded with
// the take, or one the user chooses. Window-modal; nothing beside the video is ever replaced, and it
// never touches the library or the take file.
class RoughCutSheet : public Sheet {
    Q_OBJECT
public:
    // The programs that read and render the video, by name or path.
    struct Tools {
        QString ffprobe = QStringLiteral("ffprobe");
        QString ffmpeg = QStringLiteral("ffmpeg");
    };

    // The handle length is read from and kept in `preferences`; both services must outlive the sheet.
    RoughCutSheet(const Take& take, Preferences& preferences, FileDialogs& fileDialogs, const Tools& tools,
                  QWidget* parent = nullptr);
    ~RoughCutSheet() override;

    // The cut as it would be exported now; nothing until the video has been read.
    const std::optional<RoughCut>& cut() const { return m_cut; }
    // Reading the video, writing the files or rendering.
    bool busy() const;

public Q_SLOTS:
    // While files are written it waits; while rendering, closing cancels the render and the sheet stays.
    void done(int result) override;

private:
    QLayout* buildSource();
    QLayout* buildOutputs();
    QLayout* buildFooter();
    void chooseVideo();
    void setVideo(const QString& path);
    void showCut();
    void exportCut();
    void written(const Result<QStringList>& paths, const QString& stem);
    void say(const QString& sentence);
    void refresh();

    Take m_take;
    Preferences& m_preferences;
    FileDialogs& m_fileDialogs;
    Tools m_tools;
    QString m_videoPath;
    std::optional<VideoFormat> m_format;
    std::optional<RoughCut> m_cut;
    bool m_probing = false;
    bool m_writing = false;
    CutRender* m_render = nullptr;
    QString m_saved; // the files the last export wrote
    QString m_note;  // the latest word on reading, rendering or a failure

    QLabel* m_video = nullptr;
    QDoubleSpinBox* m_takeStart = nullptr;
    QDoubleSpinBox* m_handle = nullptr;
    QTableWidget* m_clips = nullptr;
    QLabel* m_summary = nullptr;
    QCheckBox* m_project = nullptr;
    QCheckBox* m_edl = nullptr;
    QComboBox* m_chapters = nullptr;
    QCheckBox* m_renderIt = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
};
