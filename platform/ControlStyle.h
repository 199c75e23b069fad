#pragma once

#include <QHash>
#include <QPalette>
#include <QProxyStyle>

class AccessibilitySettings;

// Fusion, with the edges and indicators of controls that read on any palette. Fusion draws them in the
// window colour made 40 % darker, about 1.2:1 on a dark window and 2:1 on a light one; here they reach
// 3:1 against the window and a field's inside, 4.5:1 while the user asks for increased contrast.
class ControlStyle : public QProxyStyle {
    Q_OBJECT
public:
    // How Fusion draws an outline from the window colour: its value divided by `darker` percent, and
    // covering `coverage` of the outermost pixels.
    struct FusionOutline {
        int darker;
        double coverage;
    };

    ControlStyle();

    bool increasedContrast() const { return m_increasedContrast; }
    void setIncreasedContrast(bool increased);
    // Keeps the contrast setting in step with the desktop's.
    void follow(const AccessibilitySettings& settings);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // `palette` with the window colour Fusion draws `fusion` outlines from moved so that they read; the
    // window itself is painted from the widget's own palette, not the option's.
    const QPalette& withReadableEdges(const QPalette& palette, const FusionOutline& fusion) const;
    // Runs `draw` with a copy of `option` that carries readable edges; false for an option of another kind.
    template <typename Draw>
    bool drawWithEdges(const QStyleOption* option, const Draw& draw, const FusionOutline& fusion) const;

    bool m_increasedContrast = false;
    mutable bool m_inControl = false; // drawing the parts of a control that already has its edges
    mutable QHash<qint64, QPalette> m_palettes;
};
