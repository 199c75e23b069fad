#pragma once

#include <QHash>
#include <QLabel>
#include <QPainterPath>
#include <array>

class QFontMetricsF;

// A one-line label whose digits each sit centred in a cell as wide as the widest digit, so that a
// counting figure never changes width (common desktop fonts have proportional digits) and the space
// around a narrow digit stays even. When it is given less room than the text needs, the text shrinks down
// to `minimumScale` of its size, never elided or clipped; it is given less height only when its vertical
// size policy lets it shrink. A QLabel so that assistive technologies read it as text.
class TabularLabel : public QLabel {
    Q_OBJECT
public:
    explicit TabularLabel(qreal minimumScale = 1.0, QWidget* parent = nullptr);

    // The width the text takes at full size, and as drawn now.
    qreal naturalWidth() const;
    qreal drawnWidth() const;
    qreal scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Drawn mirrored left to right, for a view read through teleprompter glass.
    void setMirrored(bool mirrored);

protected:
    // The colour the text is drawn in; the palette's text colour unless a subclass says otherwise.
    virtual QColor textColour() const;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width of a digit's cell and where each of 0–9 is drawn in it, for the current font.
    struct Cells {
        qreal width = -1; // not yet measured
        std::array<qreal, 10> inkStart{};
    };

    const Cells& cells() const;
    qreal cellWidth() const;
    qreal advanceOf(QChar c) const;
    const QPainterPath& outlineOf(QChar c) const;
    static qreal inkStart(const QFontMetricsF& metrics, QChar digit, qreal cell);

    qreal m_minimumScale;
    bool m_mirrored = false;
    mutable Cells m_cells;                         // measured on first use
    mutable QHash<QChar, QPainterPath> m_outlines; // of the current font, for glyphs drawn as outlines
};
