#pragma once

#include <QWidget>

class QToolButton;

// A titled group whose content shows only while the user has it open; closed at first.
class DisclosureGroup : public QWidget {
    Q_OBJECT
public:
    DisclosureGroup(const QString& title, QWidget* content, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The button that opens and closes the group.
    QToolButton* toggle() const { return m_toggle; }

private:
    QToolButton* m_toggle;
    QWidget* m_content;
};
