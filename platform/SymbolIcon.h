#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QLabel;
class QToolButton;
class QWidget;

// Shows a symbol's icon on a button or label and redraws it in the widget's text colour, or its disabled
// text colour, whenever its palette changes (a colour-scheme switch). Applying again to the same widget
// changes the symbol.
class SymbolIcon : public QObject {
    Q_OBJECT
public:
    // A button showing only `symbol`; `label` is its tooltip and what assistive technologies read.
    static QToolButton* button(const QString& symbol, const QString& label, QWidget* parent = nullptr);
    static void apply(QAbstractButton* button, const QString& symbol);
    // On a label, as a pixmap of `size` by `size`.
    static void apply(QLabel* label, const QString& symbol, int size);
    // The symbol shown on `widget`; empty when none was applied.
    static QString symbolOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SymbolIcon(QWidget* widget, int size);
    static SymbolIcon* bindingOf(QWidget* widget, int size);
    void setSymbol(const QString& symbol);
    void retint();

    QWidget* m_widget;
    int m_size;
    QString m_symbol;
};
