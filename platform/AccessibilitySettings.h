#pragma once

#include <QObject>

class DesktopPortal;

// The desktop's reduce-motion and increase-contrast settings; both off unless the desktop says otherwise.
class AccessibilitySettings : public QObject {
    Q_OBJECT
public:
    // Reads and follows the portal's keys, or GNOME's where the portal has none; without a portal both
    // stay off until set.
    explicit AccessibilitySettings(DesktopPortal* portal = nullptr, QObject* parent = nullptr);

    bool reduceMotion() const { return m_reduceMotion; }
    bool increaseContrast() const { return m_increaseContrast; }
    void setReduceMotion(bool reduce);
    void setIncreaseContrast(bool increase);

Q_SIGNALS:
    void reduceMotionChanged(bool reduce);
    void increaseContrastChanged(bool increase);

private:
    void follow(DesktopPortal* portal);
    void apply(const QString& group, const QString& key, const QVariant& value);

    bool m_reduceMotion = false;
    bool m_increaseContrast = false;
};
