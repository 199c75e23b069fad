#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <memory>

class QSettings;
class QTemporaryDir;

// The user's stored choices (reading, playback, overtime, the OBS link and the rough cut), over one INI file.
// Reading never writes: a key that has never been changed reads as its default and stays absent from the
// file. Every change is announced on the UI thread before the setter returns, so every view sees it before
// its next redraw.
class Preferences : public QObject {
    Q_OBJECT
public:
    enum class Key {
        ScriptTextSize,
        AutoAdvance,
        Appearance,
        CountOvertime,
        ObsEnabled,
        ObsHost,
        ObsPort,
        ObsStartRecording,
        ObsSaveChapters,
        ViewerEnabled,
        ViewerControl,
        ViewerPort,
        RoughCutHandle,
        StageScreen,
        StageTextSize,
        StageMirror,
        ReadingGuide,
        GuideHeight,
        SpeakingRateByHand,
        SpeakingRate
    };
    Q_ENUM(Key)

    // The stored key, its type and its default.
    struct Definition {
        Key key;
        QString name;
        QMetaType::Type type;
        QVariant defaultValue;
    };
    static const QList<Definition>& definitions();
    static const Definition& definition(Key key);

    // The settings file of `path`; defaultPath() is ~/.config/Pacewell/Pacewell.conf on Linux.
    explicit Preferences(const QString& path = defaultPath(), QObject* parent = nullptr);
    ~Preferences() override;
    static QString defaultPath();
    // An instance over a file in its own temporary folder, removed with it.
    static std::unique_ptr<Preferences> createTemporary();

    QString path() const;
    // The stored value of `key` converted to its type, or its default when absent or unreadable.
    QVariant value(Key key) const;
    // Stores `value` when it differs from what reads now, then announces the change; a value that
    // cannot be read as the key's type is ignored. The file is written a moment later, and at the latest
    // when this object goes.
    void setValue(Key key, const QVariant& value);
    bool isStored(Key key) const;

    // Points, from smallestScriptTextSize to largestScriptTextSize: a size stored outside (by hand, or by
    // another version) reads as the nearest end, so that every view shows and draws the same size.
    static constexpr double smallestScriptTextSize = 18;
    static constexpr double largestScriptTextSize = 40;
    double scriptTextSize() const;
    void setScriptTextSize(double points);
    bool autoAdvance() const;
    void setAutoAdvance(bool autoAdvance);
    // "system", "light" or "dark"; any other stored text is kept and means "system".
    QString appearance() const;
    void setAppearance(const QString& appearance);
    // While a section holds at zero, the clock counts the time past zero.
    bool countOvertime() const;
    void setCountOvertime(bool count);
    // The link to OBS; its password is never stored here. Changes are announced through changed() only.
    bool obsEnabled() const;
    QString obsHost() const;
    int obsPort() const;
    bool obsStartRecording() const;
    bool obsSaveChapters() const;
    // The clock on other devices: served at all, with its playback buttons, on which port (0: any free
    // one). Changes are announced through changed() only.
    bool viewerEnabled() const;
    bool viewerControl() const;
    int viewerPort() const;
    // Seconds of video kept before and after each cut of a rough cut.
    double roughCutHandle() const;
    // The stage view: the name of its screen (empty: another than the main window's), its text size in
    // points, mirrored for teleprompter glass, the reading guide and its height in percent of the text's
    // area, from its top.
    // Changes are announced through changed() only.
    QString stageScreen() const;
    double stageTextSize() const;
    bool stageMirror() const;
    bool readingGuide() const;
    int guideHeight() const;
    // The speaking rate in words a minute, when set by hand rather than learnt from the takes. Changes are
    // announced through changed() only.
    bool speakingRateByHand() const;
    int speakingRate() const;

Q_SIGNALS:
    void changed(Preferences::Key key);
    void scriptTextSizeChanged(double points);
    void autoAdvanceChanged(bool autoAdvance);
    void appearanceChanged(const QString& appearance);
    void countOvertimeChanged(bool count);

private:
    Preferences(std::unique_ptr<QTemporaryDir> folder, const QString& path);
    void announce(Key key);
    void write();

    std::unique_ptr<QTemporaryDir> m_folder; // only for temporary instances
    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QVariant> m_pending; // changes not yet handed to the settings file
    QTimer m_write;                     // a burst of changes, such as a slider drag, is written once
};
