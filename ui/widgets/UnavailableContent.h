#pragma once

#include <QWidget>

class AccessibilitySettings;

// Stands in for content that is not there: a symbol, a title and a line saying what to do.
class UnavailableContent : public QWidget {
    Q_OBJECT
public:
    UnavailableContent(const QString& title, const QString& symbol, const QString& description,
                       const AccessibilitySettings& contrast, QWidget* parent = nullptr);
};
