/*
 * Sets up file dialogs for opening and saving, and reports the chosen path, or nothing, through a
 * callback. The public methods only configure a dialog and hand it to run(), which shows it
 * without blocking and returns at once. A path given to setNextFileName() answers the next request
 * in place of a dialog.
 */
#include "platform/FileDialogs.h"

#include "platform/WindowAppearance.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

FileDialogs::FileDialogs(QObject* parent) : QObject(parent) {}

void FileDialogs::openMarkdown(QWidget* parent, Done done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(tr("Markdown (*.md *.markdown)"));
    run(dialog, std::move(done));
}

void FileDialogs::openVideo(QWidget* parent, Done done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({tr("Videos (*.mkv *.mp4 *.mov *.webm *.flv *.ts *.m4v)"), tr("All files (*)")});
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    run(dialog, std::move(done));
}

void FileDialogs::saveMarkdown(QWidget* parent, const QString& proposedName, Done done) {
    saveFile(parent, proposedName, tr("Markdown (*.md)"), u"md"_s, std::move(done));
}

void FileDialogs::saveFile(QWidget* parent, const QString& proposedName, const QString& filter,
                           const QString& suffix, Done done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    // Added when the typed name has no suffix: "notes" becomes "notes.md" for "md".
    dialog->setDefaultSuffix(suffix);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(proposedName);
    run(dialog, std::move(done));
}

// Serves a single request; an empty optional withdraws a path not yet used.
void FileDialogs::setNextFileName(std::optional<QString> path) {
    m_nextFileName = std::move(path);
}

void FileDialogs::run(QFileDialog* dialog, Done done) {
    if (m_nextFileName) {
        // Answer as a real panel would: later, from the event loop.
        QTimer::singleShot(0, this, [done = std::move(done), answer = *m_nextFileName] { done(answer); });
        // The lambda holds its own copy of the path, so the field can be cleared here and the
        // following request shows a dialog.
        m_nextFileName.reset();
        // Never shown, so it would not be deleted by closing.
        delete dialog;
        return;
    }
    WindowAppearance::propagateTo(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::finished, this, [this, dialog, done = std::move(done)](int result) {
        // Cleared before the callback, which may open another dialog and set it anew.
        m_current = nullptr;
        const QStringList files = dialog->selectedFiles();
        // Accepting without a file counts as cancelling.
        if (result == QDialog::Accepted && !files.isEmpty())
            done(files.first());
        else
            done(std::nullopt);
    });
    m_current = dialog;
    dialog->open();
}
