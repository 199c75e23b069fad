#include "remote/ViewerPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>

using namespace Qt::Literals::StringLiterals;

// Resources of a static library are registered by hand.
static void initViewerPage() {
    Q_INIT_RESOURCE(viewer);
}

namespace {

constexpr QByteArrayView noncePlaceholder("{{nonce}}");

// The texts the page shows by itself, before and between the updates that bring the rest.
QJsonObject pageTexts() {
    return {
        {u"connecting"_s, QCoreApplication::translate("ViewerPage", "Connecting to Pacewell…")},
        {u"lost"_s, QCoreApplication::translate("ViewerPage", "Connection lost")},
        {u"retrying"_s, QCoreApplication::translate("ViewerPage", "Trying again…")},
        {u"tooMany"_s,
         QCoreApplication::translate("ViewerPage",
                                     "Too many devices are showing this clock. Close it on another one.")},
        {u"forgotten"_s,
         QCoreApplication::translate(
             "ViewerPage", "Pacewell forgot this device. Scan the new code in Pacewell's settings.")},
        {u"progress"_s, QCoreApplication::translate("ScriptProgress", "Script progress")},
        {u"endingSoon"_s, QCoreApplication::translate("CountdownDots", "Section ending soon")},
        {u"previous"_s, QCoreApplication::translate("TimerPanel", "Previous section")},
        {u"next"_s, QCoreApplication::translate("TimerPanel", "Next section")},
        {u"secondsRemaining"_s, QCoreApplication::translate("ClockDisplay", "%1 seconds remaining")},
        {u"secondsOver"_s, QCoreApplication::translate("ClockDisplay", "%1 seconds over")},
    };
}

// JSON that may stand inside a script element: no "<" can close the element early.
QByteArray scriptSafe(QByteArray json) {
    return json.replace('<', "\\u003c").replace('>', "\\u003e").replace('&', "\\u0026");
}

// The language the page's texts are in, as its lang attribute says it: that of the catalogue in use, which
// need not be the system's.
QByteArray language() {
    const QByteArray tag =
        QCoreApplication::translate("ViewerPage", "en", "the language of this translation, as a BCP 47 tag")
            .toLatin1();
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(u"[A-Za-z0-9-]{1,35}"_s));
    return plain.match(QString::fromLatin1(tag)).hasMatch() ? tag : "en"_ba;
}

} // namespace

QByteArray ViewerPage::document() {
    initViewerPage();
    QFile file(u":/viewer/page.html"_s);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("ViewerPage: the page is missing from the resources");
    QByteArray page = file.readAll();
    const QByteArray texts = scriptSafe(QJsonDocument(pageTexts()).toJson(QJsonDocument::Compact));
    return page.replace("{{lang}}", language()).replace("{{texts}}", texts);
}

QByteArray ViewerPage::withNonce(const QByteArray& document, QByteArrayView nonce) {
    return QByteArray(document).replace(noncePlaceholder, nonce);
}

QByteArray ViewerPage::nonce() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toBase64();
}

QByteArray ViewerPage::securityPolicy(QByteArrayView nonce, QByteArrayView host) {
    const QByteArray quoted = "'nonce-" + nonce.toByteArray() + "'";
    // 'self' covers the page's own WebSocket in current browsers; older ones need the address spelt out.
    static const QRegularExpression hostAndPort(
        QRegularExpression::anchoredPattern(u"([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?"_s));
    const QByteArray socket = hostAndPort.match(QString::fromLatin1(host)).hasMatch()
                                  ? " ws://" + host.toByteArray()
                                  : QByteArray();
    return "default-src 'none'; script-src " + quoted + "; style-src " + quoted + "; connect-src 'self'" +
           socket + "; img-src data:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}
