#pragma once

#include <QImage>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <optional>

// The current section's text in the stage view's large face, wrapped to its width. With the reading
// guide on, the text moves up through the section so that the part to say now sits at the guide band:
// the first line at the start, the last at the end, at an even pace in between. It moves in whole device
// pixels, and repaints only when it moves. Without the guide the text stands at the top.
class StageText : public QWidget {
    Q_OBJECT
public:
    explicit StageText(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The guide band centred at `height` (0 to 1, from the top) of this widget, or no guide.
    void setGuide(std::optional<double> height);
    // How far through the section the speaker is: 0 at its start, 1 at its end.
    void setReading(double reading);
    void setMirrored(bool mirrored);
    // Lays the text out again, as after a move to a screen of other device pixels.
    void reflow();

    // The device pixels the text travels over a whole section: the steps its reading is drawn in; 0 when
    // it does not move (no guide, or a single line).
    int steps() const { return m_steps; }
    // How far the text has moved up now, in device pixels.
    int offset() const { return m_offset; }
    // The guide band's top in this widget's coordinates, and the line sitting in it (from 0); none
    // without a guide or text.
    std::optional<qreal> bandTop() const;
    std::optional<int> lineAtGuide() const;
    int lineCount() const;

Q_SIGNALS:
    // steps() changed.
    void stepsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showOffset();
    qreal lineHeight() const;
    // Where each line starts: with the guide, clear of the band's marker.
    qreal indent() const;
    // The text's top in this widget's coordinates, as drawn now.
    qreal textTop() const;
    void drawInView(int first, int last, int passed);
    void drawLines(QPainter& painter, int first, int last, int passed) const;
    void paintBand(QPainter& painter, qreal top) const;
    void fadeEdges(QPainter& painter, std::optional<qreal> band) const;

    QString m_text;
    std::optional<double> m_guide;
    double m_reading = 0;
    bool m_mirrored = false;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_height = 0; // of the laid-out text
    int m_steps = 0;
    int m_offset = 0;
    // The lines in view as last drawn: from `first` to `last`, those before `passed` dimmed, `top` the
    // image's place in the text.
    struct InView {
        QImage image;
        qreal top = 0;
        int first = -1, last = -1, passed = -1;
    } m_inView;
};
