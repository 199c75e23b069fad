#pragma once

#include <QColor>
#include <QWidget>

// One line of text on the stage view, elided when too long, drawn mirrored on request. Plain text only:
// a section title is never markup. Read out by assistive technologies by its text.
class StageLine : public QWidget {
    Q_OBJECT
public:
    explicit StageLine(Qt::Alignment alignment, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Repaints only when the text changes.
    void setText(const QString& text);
    // The text's colour; a badge draws it on a filled, rounded backing of `badge`.
    void setColours(const QColor& text, const QColor& badge = {});
    void setMirrored(bool mirrored);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QMarginsF badgeMargins() const;

    Qt::Alignment m_alignment;
    QString m_text;
    QColor m_colour;
    QColor m_badge;
    bool m_mirrored = false;
};
