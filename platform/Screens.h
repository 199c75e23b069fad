#pragma once

#include <QList>
#include <QObject>

class QScreen;

// The screens the desktop offers now, and word when that changes (a screen connected or disconnected).
// What a view placed on a screen of the user's choice reads; tests give a list of their own.
class Screens : public QObject {
    Q_OBJECT
public:
    explicit Screens(QObject* parent = nullptr);

    // The screens, the primary one first.
    virtual QList<QScreen*> all() const;
    // The screen named `name` among all(); null when none is.
    QScreen* named(const QString& name) const;
    // The name that tells `screen` apart among all(): the desktop's name for it ("HDMI-1"), followed by its
    // place among the screens of that name when it shares it (separate X screens each read "screen"), or
    // its position when the desktop gives none.
    QString nameOf(const QScreen* screen) const;

Q_SIGNALS:
    // A screen was added or removed; read all() again.
    void changed();
};
