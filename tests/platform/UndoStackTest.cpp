#include "platform/UndoStack.h"

#include <QAction>
#include <QUndoStack>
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
    EXPECT_EQ(restored, 0);
    EXPECT_TRUE(undoAction->isEnabled());
    EXPECT_EQ(undoAction->text(), u"Undo Delete script"_s);

    undoAction->trigger();
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(undoAction->isEnabled());
    EXPECT_FALSE(redoAction->isEnabled());
    EXPECT_EQ(undo.stack()->count(), 0);
    undoAction->trigger();
    EXPECT_EQ(restored, 1);
}

TEST(UndoStack, StepsUndoInReverseOrder) {
    UndoStack undo;
    QStringList order;
    undo.registerUndo(u"Delete script"_s, [&] { order << u"first"_s; });
    undo.registerUndo(u"Delete script"_s, [&] { order << u"second"_s; });
    undo.stack()->undo();
    undo.stack()->undo();
    EXPECT_EQ(order, (QStringList{u"second"_s, u"first"_s}));
}
