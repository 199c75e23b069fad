#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>
#include <optional>

// Debian's chromium without a window, on a new empty profile, driven through its DevTools protocol:
// the real browser a phone would be, for the viewer page's tests and checks.
class HeadlessChromium {
public:
    // The browser, or empty when it is not installed.
    static QString executable();

    // Starts the browser on `url` in a window of `size`; started() says whether it is ready.
    explicit HeadlessChromium(const QUrl& url, QSize size = {390, 844});
    ~HeadlessChromium();
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    bool started() const { return !m_session.isEmpty(); }
    // What went wrong while starting, for a test's message.
    QString problem() const { return m_problem; }

    // Calls `method` on the page and gives its result, or nothing when it failed or took too long.
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {},
                                    int timeout = 10000);
    // The value of the JavaScript `expression` in the page (promises are awaited).
    std::optional<QJsonValue> evaluate(const QString& expression, int timeout = 10000);
    // Waits until `expression` is true in the page.
    bool waitFor(const QString& expression, int timeout = 10000);
    // The page at `size` CSS pixels, as a phone of that size at twice the density, with the device's
    // colour scheme `scheme` ("dark" or "light"), saved as a PNG file at `path`.
    bool screenshot(const QString& path, QSize size, const QString& scheme);
    // What the page logged as errors, security policy violations included.
    QStringList problems() const { return m_problems; }

private:
    bool connectToBrowser();
    std::optional<QJsonObject> send(const QString& method, const QJsonObject& params, const QString& session,
                                    int timeout);
    void receive(const QString& text);

    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    QString m_session;
    QString m_problem;
    int m_lastId = 0;
    QHash<int, QJsonObject> m_answers;
    QStringList m_problems;
};
