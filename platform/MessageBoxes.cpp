/*
 * Builds an alert or a question, opens it without waiting and hands the index of the chosen button
 * to a callback. An error is a question with one button, so both kinds go through ask(), which
 * records what is said and then either uses the prepared answer or opens a real box. That box
 * deletes itself once closed.
 */
#include "platform/MessageBoxes.h"

#include "platform/WindowAppearance.h"

#include <QPushButton>
#include <QTimer>

MessageBoxes::MessageBoxes(QObject* parent) : QObject(parent) {}

QMessageBox* MessageBoxes::showError(QWidget* parent, const QString& title, const QString& message,
                                     std::function<void()> done) {
    return ask(parent, title, message, {{tr("OK"), QMessageBox::AcceptRole}}, 0,
               [done = std::move(done)](auto) {
                   if (done)
                       done();
               });
}

QMessageBox* MessageBoxes::ask(QWidget* parent, const QString& title, const QString& message,
                               const QList<Button>& buttons, int defaultButton,
                               std::function<void(std::optional<int> chosen)> done) {
    Shown shown{title, message, {}, defaultButton};
    for (const Button& button : buttons)
        shown.buttons << button.text;
    m_lastShown = shown;
    if (m_nextAnswer) {
        // Answered from the event loop, so that `done` runs after ask() has returned, as it does
        // with a real box. An empty inner optional reports a dismissal.
        QTimer::singleShot(0, this, [done = std::move(done), answer = *m_nextAnswer] { done(answer); });
        m_nextAnswer.reset();
        return nullptr;
    }
    auto* box = new QMessageBox(parent);
    WindowAppearance::propagateTo(box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(buttons.size() > 1 ? QMessageBox::Question : QMessageBox::Critical);
    box->setWindowTitle(title);
    // The title leads in bold, as the desktop's alerts do; the message follows as the details.
    box->setText(title);
    box->setInformativeText(message);
    QList<QPushButton*> pushButtons;
    for (const Button& button : buttons)
        pushButtons << box->addButton(button.text, button.role);
    // Left to itself, the box would make the first button the default, even a destructive one.
    box->setDefaultButton(pushButtons.value(defaultButton));
    connect(box, &QMessageBox::finished, this, [this, box, pushButtons, done = std::move(done)] {
        m_current = nullptr;
        // A dismissal without a button leaves no clicked button, so the search gives -1 and `done`
        // gets nothing; the second of two buttons gives 1.
        const auto index = pushButtons.indexOf(qobject_cast<QPushButton*>(box->clickedButton()));
        done(index >= 0 ? std::optional<int>(index) : std::nullopt);
    });
    m_current = box;
    box->open();
    return box;
}

void MessageBoxes::setNextAnswer(std::optional<int> chosen) {
    m_nextAnswer = chosen;
}
