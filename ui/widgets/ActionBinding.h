#pragma once

class QAbstractButton;
class QAction;
class QWidget;

// Controls that stand for one of the window's actions, so that the action's rule is the only one.
namespace ActionBinding {

// `widget` is enabled exactly when `action` is.
void followEnabled(QWidget* widget, QAction* action);
// As followEnabled(), and a click triggers `action`; the button keeps its own text and symbol.
void bind(QAbstractButton* button, QAction* action);

} // namespace ActionBinding
