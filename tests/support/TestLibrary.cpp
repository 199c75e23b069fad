/*
 * Gives library tests a scratch folder, whole-file reads and writes, and generated scripts. Setup
 * that fails ends the program through qFatal, whereas a read that fails gives the same empty bytes
 * as an empty file.
 */
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

TestLibrary::TestLibrary() {
    if (!m_dir.isValid())
        qFatal("no temporary folder");
}

void TestLibrary::writeBytes(const QByteArray& bytes) const {
    writeTestFile(path(), bytes);
}

QByteArray TestLibrary::readBytes() const {
    return readTestFile(path());
}

QStringList TestLibrary::files() const {
    // Hidden and System make leftover dot files and broken links show up as well; a folder not
    // made yet gives an empty list.
    return QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void writeTestFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
}

QByteArray readTestFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Recording makeRecording(int sections, qint64 seconds, const QString& title) {
    Recording recording{QUuid::createUuid(), title, {}};
    // Numbers in titles and texts start at 1, so the cue at index 20 is "Section 21".
    for (int i = 0; i < sections; ++i)
        recording.cues.append(Cue{QUuid::createUuid(), u"Section "_s + QString::number(i + 1), seconds,
                                  u"Say line "_s + QString::number(i + 1)});
    return recording;
}
