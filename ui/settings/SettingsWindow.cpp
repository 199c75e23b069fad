#include "ui/settings/SettingsWindow.h"

#include "library/Store.h"
#include "platform/WindowAppearance.h"
#include "ui/settings/OvertimeSettings.h"
#include "ui/settings/ReadingSettings.h"

#include <QAction>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(Store& store, Preferences& preferences, SystemColorScheme& colorScheme,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_form(new ReadingSettings(&preferences, this)),
      m_appearance(new WindowAppearance(this, &preferences, &colorScheme)) {
    setWindowTitle(tr("Settings"));
    // Closing settings never ends the program; closing the main window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    layout->addWidget(new OvertimeSettings(preferences, this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

void SettingsWindow::addSection(QWidget* section) {
    layout()->addWidget(section);
}

void SettingsWindow::present() {
    show();
    raise();
    activateWindow();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_store.pause();
}
