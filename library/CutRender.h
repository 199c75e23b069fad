#pragma once

#include "core/Error.h"
#include "core/FfmpegCut.h"
#include "core/RoughCut.h"

#include <QObject>
#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;

// Renders a rough cut with FFmpeg into a new file beside the video, in the background: it says how far it
// got as it goes, can be cancelled, and never replaces a file. The cut is written into a temporary file
// that takes its name only once it is complete and on the disk.
class CutRender : public QObject {
    Q_OBJECT
public:
    // `program` is FFmpeg's name or path.
    explicit CutRender(QString program = QStringLiteral("ffmpeg"), QObject* parent = nullptr);
    ~CutRender() override;

    // Renders `cut` of the video at `videoPath` into "<stem><suffix>", the suffix of the video's type, or the
    // first free "<stem> 2<suffix>" and so on. Ignored while rendering.
    void start(const RoughCut& cut, const QString& videoPath, const QString& stem);
    // Stops rendering and removes what was written; cancelled() follows.
    void cancel();
    bool rendering() const { return m_rendering; }

Q_SIGNALS:
    // How much of the cut is written, from 0 to 1.
    void progressed(double fraction);
    // The cut is complete in the new file `path`.
    void rendered(const QString& path);
    // One sentence on why there is no cut; not after cancel().
    void failed(const QString& sentence);
    void cancelled();

private:
    void readProgress();
    void ended();
    void fail(const QString& sentence);
    Result<void> prepare(const RoughCut& cut);

    QString m_program;
    QProcess* m_process = nullptr;
    std::unique_ptr<QTemporaryDir> m_work; // the filter graph and the chapters, for this run
    QString m_output;                      // the temporary file FFmpeg writes
    QString m_stem;
    FfmpegCut::Container m_container;
    double m_seconds = 0; // the cut's length
    QByteArray m_errors;  // the end of what FFmpeg said went wrong
    bool m_rendering = false;
    bool m_cancelling = false;
};
