#pragma once

#include <QDialog>

class QVBoxLayout;

// A window-modal sheet: its title as a heading above the content, items 16 apart and 24 in from every
// edge. It opens centred over the window it covers, at its ideal size or smaller where the screen is short
// of room, and takes on that window's colour scheme.
class Sheet : public QDialog {
    Q_OBJECT
public:
    QSize sizeHint() const override { return m_idealSize; }

protected:
    // The space between a sheet's items.
    static constexpr int itemSpacing = 16;

    Sheet(const QString& title, QSize minimumSize, QSize idealSize, QWidget* parent);
    // The column below the heading, to which the sheet adds its content.
    QVBoxLayout* column() const { return m_column; }

private:
    QSize m_idealSize;
    QVBoxLayout* m_column;
};
