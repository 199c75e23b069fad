#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

// Readable test failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Every glyph as wide as the next; QFontInfo::fixedPitch() is wrong for some monospaced fonts.
inline bool isMonospaced(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'));
}

// The name a screen reader announces: the accessible name, or a button's own text.
inline QString spokenName(const QWidget* widget) {
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// The widgets of type T under `root` that are shown and carry `name`, top to bottom.
template <typename T>
QList<T*> widgetsNamed(QWidget* root, const QString& name) {
    QList<T*> found;
    for (T* widget : root->findChildren<T*>())
        if (widget->isVisibleTo(root) && spokenName(widget) == name)
            found.append(widget);
    std::sort(found.begin(), found.end(),
              [root](T* a, T* b) { return a->mapTo(root, QPoint()).y() < b->mapTo(root, QPoint()).y(); });
    return found;
}

// The one shown widget of type T named `name`, or null with a test failure.
template <typename T>
T* widgetNamed(QWidget* root, const QString& name) {
    const QList<T*> found = widgetsNamed<T>(root, name);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " widgets named \"" << name.toStdString() << "\"";
        return nullptr;
    }
    return found.constFirst();
}

inline QAbstractButton* buttonNamed(QWidget* root, const QString& name) {
    return widgetNamed<QAbstractButton>(root, name);
}

// Types `text` into the field one key at a time; unlike QTest::keyClicks, not only Latin-1.
inline void type(QWidget* field, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Selects everything in the field and types `text` over it, the way a user replaces a value.
inline void retype(QWidget* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        type(field, text);
}

inline QString textOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(field))
        return editor->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(field))
        return label->text();
    return {};
}

// True when a label under `root` is shown with exactly `text`.
inline bool showsText(QWidget* root, const QString& text) {
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    return std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) {
        return label->isVisibleTo(root) && label->text() == text;
    });
}
