#pragma once

#include <QWidget>

class QLabel;

// Drawn over the whole main window while a drag hovers over it: a tinted rounded field with the
// invitation to drop in its middle. It takes no mouse or drag events of its own.
class DropOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DropOverlay(QWidget* window);

    // The invitation, "Drop Markdown to preview script".
    QLabel* label() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
    QWidget* m_badge;
};
