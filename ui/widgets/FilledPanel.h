#pragma once

#include <QWidget>

// A widget on a subtle rounded background, the way grouped content is set off from the window.
class FilledPanel : public QWidget {
    Q_OBJECT
public:
    enum class Fill { Quaternary, Quinary };
    static constexpr qreal smallRadius = 6;
    static constexpr qreal largeRadius = 10;

    FilledPanel(Fill fill, qreal radius, QWidget* parent = nullptr);

    // A panel holding `content` with `padding` on every side, seen through the content's own background;
    // it marks when the content has focus.
    static FilledPanel* around(QWidget* content, Fill fill, qreal radius, int padding);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Fill m_fill;
    qreal m_radius;
    QWidget* m_focusContent = nullptr;
};
