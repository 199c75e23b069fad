#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Window-modal alerts and confirmations that never block: each reports once, on the UI thread.
// Seam: setNextAnswer() answers the next one without showing it, and lastShown() tells what it said.
class MessageBoxes : public QObject {
    Q_OBJECT
public:
    struct Button {
        QString text;
        QMessageBox::ButtonRole role;
    };
    struct Shown {
        QString title;
        QString message;
        QStringList buttons;
        int defaultButton;
    };

    explicit MessageBoxes(QObject* parent = nullptr);

    // An error in one sentence under the title `title`, with "OK". Gives the box shown, null when the seam
    // answered it.
    QMessageBox* showError(QWidget* parent, const QString& title, const QString& message,
                           std::function<void()> done = {});
    // A question with `buttons`, of which the one at `defaultButton` answers Return; `done` gets the index of
    // the chosen one, or nothing when the box was dismissed some other way (Escape picks the button with the
    // reject role, as usual). Gives the box shown, null when the seam answered it.
    QMessageBox* ask(QWidget* parent, const QString& title, const QString& message,
                     const QList<Button>& buttons, int defaultButton,
                     std::function<void(std::optional<int> chosen)> done);

    void setNextAnswer(std::optional<int> chosen);
    std::optional<Shown> lastShown() const { return m_lastShown; }
    // The box on screen now, if any.
    QMessageBox* current() const { return m_current; }

private:
    std::optional<std::optional<int>> m_nextAnswer;
    std::optional<Shown> m_lastShown;
    QPointer<QMessageBox> m_current;
};
