/*
 * Holds the desktop's colour-scheme preference as an optional value and signals when it changes.
 * With a portal, the value comes from one initial read and then from change notifications, both
 * passing through the same conversion. Code may also set it directly, by the same setter.
 */
#include "platform/SystemColorScheme.h"

#include "platform/DesktopPortal.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString appearanceGroup = u"org.freedesktop.appearance"_s;
const QString colorSchemeKey = u"color-scheme"_s;
} // namespace

SystemColorScheme::SystemColorScheme(DesktopPortal* portal, QObject* parent) : QObject(parent) {
    if (!portal)
        return;
    portal->read(appearanceGroup, colorSchemeKey, this, [this](std::optional<QVariant> value) {
        if (value)
            applyPortalValue(*value);
    });
    // The signal carries settings of other groups and keys too, so both names must match before
    // the value is used.
    connect(portal, &DesktopPortal::settingChanged, this,
            [this](const QString& group, const QString& key, const QVariant& value) {
                if (group == appearanceGroup && key == colorSchemeKey)
                    applyPortalValue(value);
            });
}

void SystemColorScheme::setPreferred(std::optional<ColorScheme> scheme) {
    // Repeated reports of the same preference stop here, so listeners restyle only on a real
    // change.
    if (scheme == m_preferred)
        return;
    m_preferred = scheme;
    Q_EMIT preferredChanged();
}

// A value that does not convert to a number reads as 0 and so counts as no preference, as does 3
// or above.
void SystemColorScheme::applyPortalValue(const QVariant& value) {
    // 0: no preference, 1: prefer dark, 2: prefer light.
    switch (value.toUInt()) {
    case 1:
        setPreferred(ColorScheme::Dark);
        break;
    case 2:
        setPreferred(ColorScheme::Light);
        break;
    default:
        setPreferred(std::nullopt);
    }
}
