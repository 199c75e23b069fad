#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The one document a paired device loads: the page, its style and its script in one file, with its texts
// in the user's language. Every answer carries a nonce of its own, which the page's security policy names,
// so that nothing but the page's own script and style ever runs in it.
class ViewerPage {
public:
    // The page in the language of the application's texts, still holding the nonce's placeholder.
    // Built on the UI thread.
    static QByteArray document();
    // `document` with `nonce` in place of its placeholder.
    static QByteArray withNonce(const QByteArray& document, QByteArrayView nonce);
    // A new random nonce: 16 bytes in base64.
    static QByteArray nonce();
    // The security policy of an answer whose inline script and style carry `nonce`: the page may talk to
    // its own server at `host` (the request's Host field, left out unless it is a plain host and port),
    // and load nothing.
    static QByteArray securityPolicy(QByteArrayView nonce, QByteArrayView host);
};
