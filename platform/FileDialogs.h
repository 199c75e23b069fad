#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The file-open and save panels for Markdown, other text files and videos. Both open without blocking and
// report once, on the UI thread: the chosen path, or nothing when the user cancels. Seam: setNextFileName()
// answers the next panel without showing one (nothing in it means "cancel").
class FileDialogs : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QString> path)>;

    explicit FileDialogs(QObject* parent = nullptr);

    // One existing .md or .markdown file.
    void openMarkdown(QWidget* parent, Done done);
    // One existing video file, starting in the user's videos folder.
    void openVideo(QWidget* parent, Done done);
    // A place to save a .md file, starting from `proposedName`; the suffix is added when left out.
    void saveMarkdown(QWidget* parent, const QString& proposedName, Done done);
    // A place to save a file of the type `filter` names ("WebVTT (*.vtt)"), starting from `proposedName`;
    // `suffix` is added when left out.
    void saveFile(QWidget* parent, const QString& proposedName, const QString& filter, const QString& suffix,
                  Done done);

    void setNextFileName(std::optional<QString> path);
    // The panel on screen now, if any.
    QFileDialog* current() const { return m_current; }

private:
    void run(QFileDialog* dialog, Done done);

    std::optional<std::optional<QString>> m_nextFileName;
    QPointer<QFileDialog> m_current;
};
