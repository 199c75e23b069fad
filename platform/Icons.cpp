#include "platform/Icons.h"

#include "platform/TintedIconEngine.h"

#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

// Resources of a static library are registered by hand.
static void initBundledIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace {

const QString bundledTheme = u"pacewell"_s;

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

// The names the desktop's own theme provides, found before the bundled theme joins the lookup (after
// that, Qt's answers no longer tell the two apart).
QSet<QString>& desktopNames() {
    static QSet<QString> names;
    return names;
}

} // namespace

namespace Icons {

void install() {
    initBundledIcons();
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Without a desktop theme Qt looks nowhere, not even in the fallback theme.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(u"hicolor"_s);
    for (const QString& name : themeNames())
        if (QIcon::hasThemeIcon(name))
            desktopNames().insert(name);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << u":/icons"_s);
    QIcon::setFallbackThemeName(bundledTheme);
}

QStringList symbols() {
    QStringList result = themeNames().keys();
    result.sort();
    return result;
}

QString themeName(const QString& symbol) {
    return themeNames().value(symbol);
}

QIcon icon(const QString& symbol, const QColor& tint) {
    const QString name = themeName(symbol);
    if (name.isEmpty())
        return {};
    if (desktopNames().contains(name))
        return QIcon::fromTheme(name);
    return QIcon(new TintedIconEngine(bundledPath(symbol), tint));
}

QString bundledPath(const QString& symbol) {
    return u":/icons/"_s + bundledTheme + u"/scalable/actions/"_s + themeName(symbol) + u".svg"_s;
}

} // namespace Icons
