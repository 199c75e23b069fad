/*
 * Turns desktop settings into two flags, reduce motion and increase contrast, and signals when
 * either changes. At construction it asks the portal for each setting and, if there is no answer,
 * asks again under a GNOME key. Those answers and later change notices all pass through apply(),
 * which translates each key's own encoding before calling a setter.
 */
#include "platform/AccessibilitySettings.h"

#include "platform/DesktopPortal.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString appearanceGroup = u"org.freedesktop.appearance"_s;
const QString contrastKey = u"contrast"_s;
const QString reducedMotionKey = u"reduced-motion"_s;
const QString gnomeA11yGroup = u"org.gnome.desktop.a11y.interface"_s;
const QString gnomeHighContrastKey = u"high-contrast"_s;
const QString gnomeInterfaceGroup = u"org.gnome.desktop.interface"_s;
const QString gnomeAnimationsKey = u"enable-animations"_s;

} // namespace

AccessibilitySettings::AccessibilitySettings(DesktopPortal* portal, QObject* parent) : QObject(parent) {
    if (portal)
        follow(portal);
}

// Announces real changes only, so a repeated value from the portal stays silent.
void AccessibilitySettings::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged(reduce);
}

void AccessibilitySettings::setIncreaseContrast(bool increase) {
    if (increase == m_increaseContrast)
        return;
    m_increaseContrast = increase;
    Q_EMIT increaseContrastChanged(increase);
}

void AccessibilitySettings::follow(DesktopPortal* portal) {
    // The portal's own key first; GNOME's setting where the portal is too old to have it. The portal is
    // still there when an answer comes: its pending reads go with it.
    const auto readWithFallback = [this, portal](const QString& group, const QString& key,
                                                 const QString& fallbackGroup, const QString& fallbackKey) {
        // `this` as the read's context drops the answer if this object has gone, so the captured
        // pointer is never used too late.
        portal->read(group, key, this, [=, this](std::optional<QVariant> value) {
            if (value) {
                apply(group, key, *value);
                return;
            }
            portal->read(fallbackGroup, fallbackKey, this, [=, this](std::optional<QVariant> fallback) {
                if (fallback)
                    apply(fallbackGroup, fallbackKey, *fallback);
            });
        });
    };
    readWithFallback(appearanceGroup, contrastKey, gnomeA11yGroup, gnomeHighContrastKey);
    readWithFallback(appearanceGroup, reducedMotionKey, gnomeInterfaceGroup, gnomeAnimationsKey);
    // Later changes take the same path as first answers; apply() ignores keys it does not know.
    connect(portal, &DesktopPortal::settingChanged, this, &AccessibilitySettings::apply);
}

// The portal's keys are numbers of which only 1 switches a setting on, so 0 and 2 both mean off.
// GNOME's are booleans, and enable-animations has the opposite sense: false there gives reduce
// motion true.
void AccessibilitySettings::apply(const QString& group, const QString& key, const QVariant& value) {
    if (group == appearanceGroup && key == contrastKey)
        setIncreaseContrast(value.toUInt() == 1);
    else if (group == appearanceGroup && key == reducedMotionKey)
        setReduceMotion(value.toUInt() == 1);
    else if (group == gnomeA11yGroup && key == gnomeHighContrastKey)
        setIncreaseContrast(value.toBool());
    else if (group == gnomeInterfaceGroup && key == gnomeAnimationsKey)
        setReduceMotion(!value.toBool());
}
