/*
 * Builds the template for a new script, derives export file names and moves scripts to and from
 * Markdown files. Reading and exporting run on QtConcurrent workers, and failures travel back
 * inside the Result that the returned future holds.
 */
#include "ui/window/ScriptFiles.h"

#include "core/FileSystem.h"
#include "core/ScriptFormat.h"

#include <QCoreApplication>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace ScriptFiles {

namespace {

// The text is made in full before the file is touched, so a script that cannot be turned into
// Markdown leaves the target as it was.
Result<void> writeMarkdown(const QString& path, const Recording& recording) {
    const auto exportFailure = [](const Error& error) {
        return failure(
            QCoreApplication::translate("ScriptFiles", "Could not export the script. %1").arg(error.message));
    };
    const Result<QString> text = ScriptFormat::markdown(recording);
    if (!text)
        return exportFailure(text.error());
    if (Result<void> written = FileSystem::replace(path, text->toUtf8()); !written)
        return exportFailure(written.error());
    return {};
}

} // namespace

Recording newScript() {
    const QString title = QCoreApplication::translate("ScriptFiles", "Untitled script");
    const QString section = QCoreApplication::translate("ScriptFiles", "Section 1");
    return Recording{QUuid::createUuid(), title, {Cue{QUuid::createUuid(), section, 10, QString()}}};
}

// The "/" would otherwise act as a folder separator in a path: "A/B test" becomes "A-B test.md".
QString exportName(const QString& title) {
    return QString(title).replace(u'/', u'-') + u".md"_s;
}

QFuture<Result<Recording>> read(const QString& path) {
    return QtConcurrent::run([path] { return ScriptFormat::read(path); });
}

QFuture<Result<void>> exportTo(const QString& path, const Recording& recording) {
    // Both arguments are captured by value, because the worker may run after the caller's own have
    // gone.
    return QtConcurrent::run([path, recording] { return writeMarkdown(path, recording); });
}

} // namespace ScriptFiles
