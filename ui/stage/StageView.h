#pragma once

#include <QObject>
#include <QPointer>

class ClockPresenter;
class Preferences;
class QScreen;
class QWidget;
class Screens;
class StageWindow;

// The stage view's life: opened and closed by its command, full screen on the screen chosen in the
// settings, or on another screen than the main window's when none is chosen or the chosen one is not
// connected. It follows screens as they come and go: when its screen goes it moves to another, or closes
// rather than cover the main window's; when the chosen screen comes back it moves there. It takes the
// keyboard only when a window of Pacewell had it as it opened, so that a remote never takes the keyboard
// from the program in front; nothing else ever raises it.
class StageView : public QObject {
    Q_OBJECT
public:
    // `mainWindow` is the window whose screen the view avoids; `presenter` is the main window's clock's.
    StageView(ClockPresenter& presenter, Preferences& preferences, Screens& screens, QWidget* mainWindow,
              QObject* parent = nullptr);
    ~StageView() override;

    bool isOpen() const;
    void setOpen(bool open);
    // The open window; null while closed.
    StageWindow* window() const;

    // Where the view goes among `screens`: `chosen` when it is one, else `current` when it is another than
    // `main`, else the first other than `main`, else `main`; null without screens.
    static QScreen* screenFor(const QList<QScreen*>& screens, QScreen* chosen, QScreen* current,
                              QScreen* main);

Q_SIGNALS:
    void openChanged(bool open);
    // A window was made for the view; it is new each time the view opens.
    void windowCreated(QWidget* window);

private:
    void open();
    void close();
    void place();
    void showOn(QScreen* screen);

    ClockPresenter& m_presenter;
    Preferences& m_preferences;
    Screens& m_screens;
    QWidget* m_mainWindow;
    QPointer<StageWindow> m_window;
    QPointer<QScreen> m_screen; // where the window is
};
