#pragma once

#include "platform/ColorScheme.h"

#include <QObject>
#include <optional>

class DesktopPortal;

// The desktop's preferred colour scheme, followed while the user's appearance is "system".
// Absent when the desktop states none: the platform's own palette then applies.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    // Reads and follows the portal's "color-scheme"; without a portal it stays absent until set.
    explicit SystemColorScheme(DesktopPortal* portal = nullptr, QObject* parent = nullptr);

    std::optional<ColorScheme> preferred() const { return m_preferred; }
    void setPreferred(std::optional<ColorScheme> scheme);

Q_SIGNALS:
    void preferredChanged();

private:
    void applyPortalValue(const QVariant& value);

    std::optional<ColorScheme> m_preferred;
};
