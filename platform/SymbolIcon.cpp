/*
 * Ties a symbol to a button or label through a child object of that widget. apply() finds or makes
 * the child, which stores the symbol, draws it, and draws it again when the widget's palette
 * changes. The child is the only record of the binding, so symbolOf() looks for it in the same
 * way.
 */
#include "platform/SymbolIcon.h"

#include "platform/Icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

QToolButton* SymbolIcon::button(const QString& symbol, const QString& label, QWidget* parent) {
    auto* button = new QToolButton(parent);
    apply(button, symbol);
    button->setToolTip(label);
    button->setAccessibleName(label);
    return button;
}

void SymbolIcon::apply(QAbstractButton* button, const QString& symbol) {
    bindingOf(button, 0)->setSymbol(symbol);
}

void SymbolIcon::apply(QLabel* label, const QString& symbol, int size) {
    bindingOf(label, size)->setSymbol(symbol);
}

QString SymbolIcon::symbolOf(const QWidget* widget) {
    const auto* binding = widget->findChild<SymbolIcon*>(QString(), Qt::FindDirectChildrenOnly);
    return binding ? binding->m_symbol : QString();
}

// The widget is the parent, so it deletes the binding along with itself.
SymbolIcon::SymbolIcon(QWidget* widget, int size) : QObject(widget), m_widget(widget), m_size(size) {
    widget->installEventFilter(this);
}

SymbolIcon* SymbolIcon::bindingOf(QWidget* widget, int size) {
    // Direct children only: a container must not pick up the binding of a button inside it.
    // Reusing the one found also keeps a widget from gathering several event filters.
    auto* binding = widget->findChild<SymbolIcon*>(QString(), Qt::FindDirectChildrenOnly);
    if (!binding)
        binding = new SymbolIcon(widget, size);
    // A label first given size 16 and then 24 is drawn at 24.
    binding->m_size = size;
    return binding;
}

void SymbolIcon::setSymbol(const QString& symbol) {
    m_symbol = symbol;
    retint();
}

bool SymbolIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && event->type() == QEvent::PaletteChange)
        retint();
    return QObject::eventFilter(watched, event);
}

void SymbolIcon::retint() {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        // Disabled, as light as the disabled text beside it.
        const QPalette& palette = button->palette();
        button->setIcon(Icons::icon(m_symbol, palette.color(QPalette::Active, QPalette::ButtonText),
                                    palette.color(QPalette::Disabled, QPalette::ButtonText)));
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        // A label takes a finished pixmap, so size, pixel ratio and enabled state are settled
        // here: size 16 at ratio 2 asks for 32 device pixels a side.
        const QIcon icon =
            Icons::icon(m_symbol, label->palette().color(QPalette::Active, QPalette::WindowText));
        label->setPixmap(icon.pixmap(QSize(m_size, m_size), label->devicePixelRatioF(),
                                     label->isEnabled() ? QIcon::Normal : QIcon::Disabled));
    }
}
