#pragma once

#include <QLabel>

// A sheet's heading: bold title-2 text that follows the application font.
class SheetHeading : public QLabel {
    Q_OBJECT
public:
    explicit SheetHeading(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void applyFont();
};
