#pragma once

#include <QObject>
#include <QPointer>

class AccessibilitySettings;
class QWidget;

// Draws a widget's text in its parent's primary colour at an opacity, kept in step when the window's
// colour scheme or the contrast setting changes. Owned by the widget it tones.
class TextTone : public QObject {
    Q_OBJECT
public:
    // Secondary text: primary at 80 %, full primary while `contrast` asks for increased contrast.
    static void secondary(QWidget* widget, const AccessibilitySettings* contrast);
    // Primary at `opacity` whatever the contrast setting.
    static void translucent(QWidget* widget, double opacity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextTone(QWidget* widget, double opacity, const AccessibilitySettings* contrast);
    void applyTone();

    QWidget* m_widget;
    double m_opacity;
    QPointer<const AccessibilitySettings> m_contrast;
};
