/*
 * Uses the core and library classes from a small console program with older Qt idioms, such as
 * string-based connections, foreach and implicit string conversion. It turns the example script
 * into Markdown and back, attaches a watcher to a store, and reports the outcome as its exit code.
 */
#include "core/Recording.h"
#include "core/ScriptFormat.h"
#include "library/LibraryStorage.h"
#include "library/Store.h"

#include <QCoreApplication>
#include <QObject>
#include <QStandardPaths>
#include <QTextStream>

class TitleWatcher : public QObject {
    Q_OBJECT
public:
    explicit TitleWatcher(Store* store) : m_store(store) {
        connect(store, SIGNAL(recordingsChanged()), this, SLOT(onRecordingsChanged()));
    }

signals:
    void titlesSeen(const QString& titles);

public slots:
    void onRecordingsChanged() {
        QString titles = "";
        foreach (const Recording& recording, m_store->recordings())
            titles += recording.title + " ";
        emit titlesSeen(titles);
    }

private:
    Store* m_store;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Must come before the default path is asked for, so that it points to Qt's test locations.
    QStandardPaths::setTestModeEnabled(true);
    QString heading = "# ";
    Result<QString> markdown = ScriptFormat::markdown(Recording::example());
    if (!markdown || !markdown->startsWith(heading))
        return 1;
    // The title has to come from the heading; "fallback" would fail the comparison.
    Result<Recording> parsed = ScriptFormat::parse(*markdown, "fallback");
    if (!parsed || parsed->title != Recording::example().title)
        return 1;
    QTextStream(stdout) << "consumer: " << parsed->title << " has " << parsed->cues.size() << " sections\n";
    Store store(std::nullopt, false);
    TitleWatcher watcher(&store);
    return LibraryStorage::defaultPath().endsWith("scripts.json") ? 0 : 1;
}

#include "main.moc"
