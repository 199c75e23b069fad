/*
 * Checks an undo list on top of QUndoStack, where a caller registers a name and a function that
 * restores the old state. Undoing runs the function once and drops the step, so there is never
 * anything to redo. The last test works on source text instead: it runs Qt's lupdate on the class
 * and looks for an action name in the catalogue that it writes.
 */
#include "platform/UndoStack.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(UndoStack, UndoItemNamesTheActionRunsItOnceAndOffersNoRedo) {
    UndoStack undo;
    QObject owner;
    QAction* undoAction = undo.createUndoAction(&owner);
    QAction* redoAction = undo.createRedoAction(&owner);
    EXPECT_FALSE(undoAction->isEnabled());

    int restored = 0;
    undo.registerUndo(u"Delete script"_s, [&] { ++restored; });
    // QUndoStack calls a command's redo() as soon as it is pushed, and the restoring function must
    // not run at that point.
    EXPECT_EQ(restored, 0);
    EXPECT_TRUE(undoAction->isEnabled());
    EXPECT_EQ(undoAction->text(), u"Undo Delete script"_s);

    undoAction->trigger();
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(undoAction->isEnabled());
    EXPECT_FALSE(redoAction->isEnabled());
    // QUndoStack normally keeps an undone command for redo; a count of 0 shows that it is gone
    // altogether.
    EXPECT_EQ(undo.stack()->count(), 0);
    undoAction->trigger();
    EXPECT_EQ(restored, 1);
}

TEST(UndoStack, StepsUndoInReverseOrder) {
    UndoStack undo;
    QStringList order;
    undo.registerUndo(u"Delete script"_s, [&] { order << u"first"_s; });
    // Both steps bear the same name, yet they have to stay two steps and not merge into one.
    undo.registerUndo(u"Delete script"_s, [&] { order << u"second"_s; });
    undo.stack()->undo();
    undo.stack()->undo();
    EXPECT_EQ(order, (QStringList{u"second"_s, u"first"_s}));
}

TEST(UndoStack, TheStoresActionNamesReachTheTranslationTools) {
    // The Store hands over untranslated keys, so only the names listed in this class are ever translated.
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + u"/lupdate"_s;
    // lupdate is one of Qt's development tools and need not be installed beside the libraries.
    if (!QFileInfo(lupdate).isExecutable())
        GTEST_SKIP() << "no lupdate";
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(u"pacewell.ts"_s);
    QProcess run;
    run.start(lupdate, {QStringLiteral(PACEWELL_TEST_DATA "/../../platform/UndoStack.cpp"), u"-silent"_s,
                        u"-ts"_s, catalogue});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    QFile file(catalogue);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList found;
    QString context;
    // In a catalogue the name of a context comes before the messages in it, so `context` already
    // holds the class when a source element is reached. The entries then read like "UndoStack:
    // Delete script".
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name"_s)
            context = xml.readElementText();
        else if (xml.name() == u"source"_s)
            found << context + u": "_s + xml.readElementText();
    }
    EXPECT_TRUE(found.contains(u"UndoStack: Delete script"_s)) << found.join(u", "_s).toStdString();
}
