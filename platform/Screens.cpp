/*
 * Lists the desktop's screens and gives them names that can be looked up again. named() and
 * nameOf() both go through all(), so an override of it governs them too, and its order decides how
 * namesakes are numbered.
 */
#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

Screens::Screens(QObject* parent) : QObject(parent) {
    // Queued: Qt announces a removed screen while it still lists it.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &Screens::changed, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Screens::changed, Qt::QueuedConnection);
}

QList<QScreen*> Screens::all() const {
    QList<QScreen*> screens = QGuiApplication::screens();
    // Taking the primary out first keeps it from being listed twice.
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
        screens.prepend(primary);
    return screens;
}

QScreen* Screens::named(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (QScreen* screen : all())
        if (nameOf(screen) == name)
            return screen;
    return nullptr;
}

QString Screens::nameOf(const QScreen* screen) const {
    if (screen->name().isEmpty()) {
        // A nameless screen whose left edge is at 1920 and top at 0 becomes "1920,0".
        const QPoint at = screen->geometry().topLeft();
        return u"%1,%2"_s.arg(at.x()).arg(at.y());
    }
    int place = 0, namesakes = 0;
    for (const QScreen* each : all())
        if (each->name() == screen->name()) {
            // Counts from 1, so two screens called "screen" become "screen 1" and "screen 2".
            ++namesakes;
            if (each == screen)
                place = namesakes;
        }
    return namesakes > 1 ? u"%1 %2"_s.arg(screen->name()).arg(place) : screen->name();
}
