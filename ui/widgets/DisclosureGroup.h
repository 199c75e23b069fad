#pragma once

#include <QWidget>

class DisclosureButton;

// A titled group whose content shows only while the user has it open; closed at first.
class DisclosureGroup : public QWidget {
    Q_OBJECT
public:
    DisclosureGroup(const QString& title, QWidget* content, QWidget* parent = nullptr);

private:
    DisclosureButton* m_toggle;
    QWidget* m_content;
};
