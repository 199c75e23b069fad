#pragma once

#include <QWidget>

class QPushButton;

// The library's three file buttons, in the first arrangement that fits the width: one row Import, Format,
// Export; else Import and Export above Format.
class FileButtons : public QWidget {
    Q_OBJECT
public:
    enum class Arrangement { OneRow, TwoRows };

    explicit FileButtons(QWidget* parent = nullptr);

    QPushButton* importButton() const { return m_import; }
    QPushButton* formatButton() const { return m_format; }
    QPushButton* exportButton() const { return m_export; }
    Arrangement arrangement() const { return arrangementFor(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    Arrangement arrangementFor(int width) const;
    int oneRowWidth() const;
    int rowHeight() const;
    void place();

    QPushButton* m_import;
    QPushButton* m_format;
    QPushButton* m_export;
};
