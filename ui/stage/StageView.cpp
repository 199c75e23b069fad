#include "ui/stage/StageView.h"

#include "platform/Preferences.h"
#include "platform/Screens.h"
#include "ui/stage/StageWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

StageView::StageView(ClockPresenter& presenter, Preferences& preferences, Screens& screens,
                     QWidget* mainWindow, QObject* parent)
    : QObject(parent), m_presenter(presenter), m_preferences(preferences), m_screens(screens),
      m_mainWindow(mainWindow) {
    connect(&m_screens, &Screens::changed, this, &StageView::place);
    connect(&m_preferences, &Preferences::changed, this, [this](Preferences::Key key) {
        if (key == Preferences::Key::StageScreen)
            place();
    });
}

StageView::~StageView() {
    delete m_window;
}

bool StageView::isOpen() const {
    return m_window != nullptr;
}

StageWindow* StageView::window() const {
    return m_window;
}

QScreen* StageView::screenFor(const QList<QScreen*>& screens, QScreen* chosen, QScreen* current,
                              QScreen* main) {
    if (chosen && screens.contains(chosen))
        return chosen;
    if (current && current != main && screens.contains(current))
        return current;
    for (QScreen* screen : screens)
        if (screen != main)
            return screen;
    return screens.contains(main) ? main : screens.value(0);
}

void StageView::setOpen(bool open) {
    if (open == isOpen())
        return;
    if (open)
        this->open();
    else
        close();
}

void StageView::open() {
    QScreen* screen = screenFor(m_screens.all(), m_screens.named(m_preferences.stageScreen()), nullptr,
                                m_mainWindow->screen());
    if (!screen) {
        Q_EMIT openChanged(false);
        return;
    }
    m_window = new StageWindow(m_presenter, m_preferences);
    connect(m_window, &StageWindow::closed, this, &StageView::close);
    Q_EMIT windowCreated(m_window);
    // Asked for from a window of ours, the view takes the keyboard, so that Escape closes it; asked for
    // from outside, the program in front keeps it.
    const bool ours = QApplication::activeWindow() != nullptr;
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, !ours);
    showOn(screen);
    if (ours)
        m_window->activateWindow();
    Q_EMIT openChanged(true);
}

void StageView::close() {
    if (!m_window)
        return;
    StageWindow* window = m_window;
    m_window = nullptr;
    m_screen = nullptr;
    window->disconnect(this);
    window->hide();
    // Later: this may run inside the window's own close.
    window->deleteLater();
    Q_EMIT openChanged(false);
}

// After screens came or went, or another was chosen. A view whose screen went away never stays where no
// screen is, and never covers the main window's screen in its place.
void StageView::place() {
    if (!m_window)
        return;
    const QList<QScreen*> screens = m_screens.all();
    QScreen* main = m_mainWindow->screen();
    QScreen* target = screenFor(screens, m_screens.named(m_preferences.stageScreen()), m_screen, main);
    const bool lost = !screens.contains(m_screen.data());
    if (!target || (lost && target == main)) {
        close();
        return;
    }
    if (target != m_screen)
        showOn(target);
}

void StageView::showOn(QScreen* screen) {
    m_screen = screen;
    // A full-screen window fills the screen it is on: leave full screen, move, and fill the new one.
    if (m_window->isFullScreen())
        m_window->showNormal();
    m_window->setScreen(screen);
    m_window->setGeometry(screen->geometry());
    m_window->showFullScreen();
}
