#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <optional>

// Icons for the symbol names the windows use ("play.fill", "trash", …): the desktop theme's icon of the
// matching freedesktop name where the theme has one, otherwise the bundled drawing in a given colour.
namespace Icons {

// Makes the bundled drawings available; call once, after the application object exists.
void install();
// Every symbol name with an icon.
QStringList symbols();
// The freedesktop icon name standing for `symbol`; empty for an unknown symbol.
QString themeName(const QString& symbol);
// The icon for `symbol`, drawn in `tint` when it is a bundled one, and when disabled in `disabledTint`
// (`tint` at 40 % unless given); a null icon for an unknown symbol.
QIcon icon(const QString& symbol, const QColor& tint, std::optional<QColor> disabledTint = std::nullopt);
// The path of the bundled drawing for `symbol`.
QString bundledPath(const QString& symbol);

} // namespace Icons
