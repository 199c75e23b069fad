/*
 * Tones a widget's text by writing a faded copy of its parent's text colour into the widget's own
 * palette. Each tone is a child object of its widget that filters the widget's events and
 * recomputes on a palette change, a new parent or a change of the contrast setting.
 */
#include "platform/TextTone.h"

#include "platform/AccessibilitySettings.h"
#include "platform/Colors.h"

#include <QEvent>
#include <QWidget>

void TextTone::secondary(QWidget* widget, const AccessibilitySettings* contrast) {
    new TextTone(widget, 0.8, contrast);
}

void TextTone::translucent(QWidget* widget, double opacity) {
    new TextTone(widget, opacity, nullptr);
}

TextTone::TextTone(QWidget* widget, double opacity, const AccessibilitySettings* contrast)
    : QObject(widget), m_widget(widget), m_opacity(opacity), m_contrast(contrast) {
    widget->installEventFilter(this);
    if (contrast)
        connect(contrast, &AccessibilitySettings::increaseContrastChanged, this, &TextTone::applyTone);
    // Has no effect on a widget without a parent; the ParentChange event brings it back here once
    // one is set.
    applyTone();
}

bool TextTone::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange))
        applyTone();
    return QObject::eventFilter(watched, event);
}

void TextTone::applyTone() {
    // The parent's text colour is the primary; without a parent there is nothing to tone yet.
    const QWidget* source = m_widget->parentWidget();
    if (!source)
        return;
    // If the settings object is destroyed, the guarded pointer turns null and the tone's own
    // opacity applies again.
    const double opacity = m_contrast && m_contrast->increaseContrast() ? 1.0 : m_opacity;
    QPalette palette = m_widget->palette();
    // Each group is derived from the parent's same group, so a disabled parent's dimmer colour
    // carries over. Starting from the parent rather than from the widget's own, already toned
    // colour gives the same result on every run, which lets the check below end the recursion.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor colour =
            Colors::withOpacity(source->palette().color(group, QPalette::WindowText), opacity);
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Text, colour);
    }
    // Setting the palette announces a change again; stop once nothing differs.
    if (palette != m_widget->palette() || !m_widget->testAttribute(Qt::WA_SetPalette))
        m_widget->setPalette(palette);
}
