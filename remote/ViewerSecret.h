#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The random secret in the viewer page's address: whoever has the address can see the clock, so it is
// 128 bits from the system's secure source, kept in a file of its own that only the user can read.
// Not in the preferences: that file is readable by others, and is copied and shared as a matter of course.
class ViewerSecret {
public:
    // The secret kept at `path`; nothing is read or written before value() or renew().
    explicit ViewerSecret(QString path);
    // The file beside the preferences file at `preferencesPath`.
    static QString pathBeside(const QString& preferencesPath);

    // The kept secret, or a new one kept from now on; never empty.
    QByteArray value();
    // Replaces the secret, so that every address given out so far stops working.
    void renew();
    // False when the secret could not be written down: it then lasts until Pacewell quits.
    bool isKept() const { return m_kept; }

    // Whether `candidate` is `secret`, in a time that does not depend on where they differ.
    static bool matches(QByteArrayView secret, QByteArrayView candidate);
    // A new secret: 16 random bytes in URL-safe base64, 22 characters.
    static QByteArray generate();

private:
    bool keep(const QByteArray& secret) const;

    QString m_path;
    QByteArray m_value;
    bool m_kept = true;
};
