#include "platform/Icons.h"

#include "platform/Colors.h"
#include "platform/TintedIconEngine.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

// Resources of a static library are registered by hand.
static void initBundledIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace {

const QHash<QString, QString>& themeNames() {
    static const QHash<QString, QString> names = {
        {u"plus"_s, u"list-add"_s},
        {u"minus.circle"_s, u"list-remove"_s},
        {u"trash"_s, u"edit-delete"_s},
        {u"square.and.arrow.down"_s, u"document-open"_s},
        {u"square.and.arrow.up"_s, u"document-save-as"_s},
        {u"doc.text"_s, u"text-x-generic"_s},
        {u"doc.badge.plus"_s, u"document-new"_s},
        {u"doc.on.doc"_s, u"edit-copy"_s},
        {u"backward.end.fill"_s, u"media-skip-backward"_s},
        {u"forward.end.fill"_s, u"media-skip-forward"_s},
        {u"forward.fill"_s, u"media-seek-forward"_s},
        {u"play.fill"_s, u"media-playback-start"_s},
        {u"pause.fill"_s, u"media-playback-pause"_s},
        {u"arrow.right.circle.fill"_s, u"go-next"_s},
        {u"exclamationmark.triangle"_s, u"dialog-warning"_s},
    };
    return names;
}

// Whether the desktop's own theme draws `name`; Qt keeps the answer, so asking again is cheap. The bundled
// drawings are not registered as Qt's fallback theme: Qt's answer could then no longer tell the two apart,
// and only the bundled ones are to be tinted.
bool desktopHas(const QString& name) {
    return !QIcon::themeName().isEmpty() && QIcon::hasThemeIcon(name);
}

} // namespace

namespace Icons {

void install() {
    initBundledIcons();
}

QStringList symbols() {
    QStringList result = themeNames().keys();
    result.sort();
    return result;
}

QString themeName(const QString& symbol) {
    return themeNames().value(symbol);
}

QIcon icon(const QString& symbol, const QColor& tint, std::optional<QColor> disabledTint) {
    const QString name = themeName(symbol);
    if (name.isEmpty())
        return {};
    if (desktopHas(name))
        return QIcon::fromTheme(name);
    return QIcon(new TintedIconEngine(bundledPath(symbol), tint,
                                      disabledTint.value_or(Colors::withOpacity(tint, 0.4))));
}

QString bundledPath(const QString& symbol) {
    return u":/icons/"_s + themeName(symbol) + u".svg"_s;
}

} // namespace Icons
