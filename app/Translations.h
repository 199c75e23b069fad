#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// Pacewell's texts and Qt's own (the standard dialogs, the shortcuts' names) in the first of the user's
// languages that Pacewell has a catalogue for; installed on the application while this object lives.
class Translations {
public:
    explicit Translations(const QLocale& locale = QLocale::system());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language of the catalogue in use ("de", "en"); empty when none of the user's languages has one.
    QString language() const;

private:
    QTranslator m_own;
    QTranslator m_qt;
};
