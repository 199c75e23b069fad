#pragma once

#include "platform/AccessibilitySettings.h"
#include "platform/MessageBoxes.h"
#include "tests/support/TestLibrary.h"
#include "tests/ui/SheetTestSupport.h"
#include "ui/editor/Editor.h"

#include <QMessageBox>
#include <QPromise>
#include <memory>

// A save operation whose outcome the test decides: every call is recorded and stays pending until
// finish() (or until the fake goes away, which abandons it).
class FakeSave {
public:
    Editor::SaveOperation operation() {
        return [this](const Recording& recording) {
            saved.append(recording);
            auto promise = std::make_shared<QPromise<Result<void>>>();
            promise->start();
            m_pending.append(promise);
            return promise->future();
        };
    }
    void finish(const Result<void>& outcome) {
        const auto promise = m_pending.takeFirst();
        promise->addResult(outcome);
        promise->finish();
    }
    // Drops the oldest pending save without a result, as a torn-down library would.
    void abandon() { m_pending.removeFirst(); }

    QList<Recording> saved;

private:
    QList<std::shared_ptr<QPromise<Result<void>>>> m_pending;
};

// An editor on `draft`, shown on its own as a test opens it, estimating at `rate`.
struct OpenEditor {
    explicit OpenEditor(const Recording& draft, const SpeakingRate& rate = SpeakingRate::usual())
        : editor(std::make_unique<Editor>(draft, save.operation(), messageBoxes, contrast, rate)) {
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor.get()))
            ADD_FAILURE() << "the editor did not show";
    }
    QWidget* sheet() const { return editor.get(); }
    QLineEdit* field(const QString& name) const { return widgetNamed<QLineEdit>(sheet(), name); }
    QPlainTextEdit* textEditor(const QString& name) const {
        return widgetNamed<QPlainTextEdit>(sheet(), name);
    }
    QAbstractButton* button(const QString& name) const { return buttonNamed(sheet(), name); }
    QList<QLineEdit*> sectionTitles() const {
        return widgetsNamed<QLineEdit>(sheet(), QStringLiteral("Section title"));
    }
    // The result line beside "Import table".
    QString importMessage() const {
        QAbstractButton* import = button(QStringLiteral("Import table"));
        for (const QLabel* label : import->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->geometry().top() < import->geometry().bottom() &&
                label->geometry().bottom() > import->geometry().top() && label->x() > import->x())
                return label->text();
        return {};
    }
    // The discard confirmation, when it is shown.
    QMessageBox* confirmation() const {
        for (QMessageBox* box : editor->findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }
    // Saves and lets the fake answer with `outcome`, then lets the sheet react.
    void saveWith(const Result<void>& outcome) {
        button(QStringLiteral("Save script"))->click();
        save.finish(outcome);
        if (!QTest::qWaitFor([this] { return !editor->saving(); }))
            ADD_FAILURE() << "the save did not end";
    }

    FakeSave save;
    MessageBoxes messageBoxes;
    AccessibilitySettings contrast;
    std::unique_ptr<Editor> editor;
};
