#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

using namespace Qt::Literals::StringLiterals;

Translations::Translations(const QLocale& locale) {
    // The English catalogue is empty but counts as a match, so that a user who lists English before German
    // keeps the texts as written.
    if (!m_own.load(locale, u"pacewell"_s, u"_"_s, u":/i18n"_s))
        return;
    QCoreApplication::installTranslator(&m_own);
    // Qt's catalogue follows ours, so that a dialog never mixes two languages.
    if (m_qt.load(QLocale(m_own.language()), u"qtbase"_s, u"_"_s,
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations() {
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_own);
}

QString Translations::language() const {
    return m_own.language();
}
