#pragma once

#include "tests/library/StoreHarness.h"
#include "tests/ui/WindowParts.h"
#include "ui/library/LibraryPane.h"
#include "ui/library/LibrarySectionList.h"
#include "ui/library/LibrarySectionRow.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The widget's accessible name, else what a screen reader announces as its name (a button's text without
// its shortcut marks). Qt names a combo box after its current item, whatever name it was given.
inline QString spokenName(QWidget* widget) {
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// A library pane on its own Store (temporary library, fake clock, no ticker) and temporary preferences,
// in a window of its own that belongs to the scene of a stand-in for the main window.
struct PaneFixture {
    StoreHarness harness;
    QWidget scene;
    WindowParts parts{*harness.store, harness.library.path(), harness.clock.function(), &scene};
    std::unique_ptr<Preferences>& preferences = parts.preferences;
    AccessibilitySettings& accessibility = parts.accessibility;
    std::unique_ptr<LibraryPane> pane;

    explicit PaneFixture(int width = 560, int height = 800) {
        pane = std::make_unique<LibraryPane>(store(), *preferences, accessibility, parts.actions, &scene);
        pane->setWindowFlag(Qt::Window);
        pane->resize(width, height);
        pane->show();
        if (!QTest::qWaitForWindowExposed(pane.get()))
            ADD_FAILURE() << "the pane did not show";
    }

    Store& store() { return *harness.store; }
    LibrarySectionList* list() const { return pane->sectionsList(); }

    // Loads `scripts`; the first one is selected.
    void loadWith(const QList<Recording>& scripts) { harness.loadWith(scripts); }

    // The one shown control under the pane that carries `name`, or null with a test failure.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        QList<T*> found;
        for (T* widget : pane->findChildren<T*>())
            if (widget->isVisibleTo(pane.get()) && spokenName(widget) == name)
                found.append(widget);
        if (found.size() != 1) {
            ADD_FAILURE() << found.size() << " controls named \"" << name.toStdString() << "\"";
            return nullptr;
        }
        return found.constFirst();
    }
    bool shows(const QString& name) const {
        for (QWidget* widget : pane->findChildren<QWidget*>())
            if (widget->isVisibleTo(pane.get()) && spokenName(widget) == name)
                return true;
        return false;
    }

    // The row of a section when it exists as a widget.
    LibrarySectionRow* row(qsizetype index) const {
        for (LibrarySectionRow* row : list()->boundRows())
            if (row->index() == index)
                return row;
        return nullptr;
    }
    // How far the centre of a section's row is from the centre of the list's viewport.
    int offCentre(qsizetype index) const {
        return list()->rowRect(index).center().y() - list()->viewport()->rect().center().y();
    }
};

// A script whose section `i` has the title "Section i+1".
inline Recording longScript(int sections, qint64 seconds = 10) {
    return makeRecording(sections, seconds, QStringLiteral("Long"));
}
