#pragma once

#include <QToolButton>

// The header of a disclosure group: an arrow that points right when closed and down when open, and the
// title; checkable for assistive technologies, but drawn flat in both states.
class DisclosureButton : public QToolButton {
    Q_OBJECT
public:
    explicit DisclosureButton(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
