/*
 * Draws controls through Fusion with a palette whose Window colour is altered so that the outlines
 * Fusion derives from it reach the wanted contrast. Each draw override picks the elements that
 * have such outlines and sends them through drawWithEdges, which copies the option, swaps in a
 * palette from withReadableEdges and calls the base style; everything else goes to the base style
 * unchanged. Altered palettes are cached until the contrast setting changes or the cache fills.
 */
#include "platform/ControlStyle.h"

#include "platform/AccessibilitySettings.h"
#include "platform/Colors.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fusion draws outlines from the window colour, its value divided by `darker` percent, and some of them
// up to 10 % lighter; a radio button's circle, anti-aliased, covers about 85 % of its outermost pixels.
constexpr int fusionLightest = 110;
constexpr ControlStyle::FusionOutline frameOutline{140, 1.0};
constexpr ControlStyle::FusionOutline radioOutline{150, 0.8};
constexpr double underlayShare = 0.08;
constexpr double aimStep = 0.25;
constexpr std::size_t cachedPalettes = 64;

// The outline to hand Fusion: `ratio` against the window and a field's inside, however Fusion draws it,
// and also on the faint fills laid under some controls (group boxes, panels filled with primary at 8 %).
QColor readableOutline(const QPalette& palette, double ratio, const ControlStyle::FusionOutline& fusion) {
    // Colours are judged as they land on screen: with outline value at its lightest, then blended
    // with the window by coverage. At 0.8 a fifth of the window still shows through, so a radio
    // button's circle needs a stronger outline than a frame.
    const QColor window = palette.color(QPalette::Window);
    const QColor filled = Colors::mixed(window, palette.color(QPalette::WindowText), underlayShare);
    const auto reads = [&](const QColor& outline) {
        const QColor drawn = Colors::mixed(window, outline.lighter(fusionLightest), fusion.coverage);
        return Colors::contrast(drawn, window) >= ratio && Colors::contrast(drawn, filled) >= ratio &&
               Colors::contrast(drawn, palette.color(QPalette::Base)) >= ratio;
    };
    QColor outline = Colors::edge(palette, ratio);
    // Raises the aim until the drawn result reads: for a ratio of 3 it tries 3.25, 3.5 and so on.
    // 21 is the highest contrast there is, so the search ends there with the last outline found.
    for (double aim = ratio + aimStep; !reads(outline) && aim < 21; aim += aimStep)
        outline = Colors::edge(palette, aim);
    return outline;
}

// The window colour from which Fusion, darkening it by `darker` percent, draws `outline`.
QColor windowForOutline(const QColor& outline, int darker) {
    const QColor hsv = outline.toHsv();
    // Reverses Fusion's division: at 140 percent an outline of value 100 needs a window of 140,
    // which Fusion turns back into 100. Rounding up keeps the window from falling short, and the
    // cap at 255 means that no outline above about 182 can be had this way.
    const int value = std::min(255, int(std::ceil(hsv.value() * darker / 100.0)));
    // A grey has hue -1, which fromHsv accepts.
    return QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), value);
}

// Copies the option as its concrete type, because a plain QStyleOption copy would lose the fields
// Fusion reads, such as a button's text. Returns false without drawing for another type, so the
// caller can try the next.
template <typename Option, typename Draw>
bool drawCopy(const QStyleOption* option, const QPalette& palette, const Draw& draw) {
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed || typed->type != Option::Type)
        return false;
    Option copy(*typed);
    copy.palette = palette;
    draw(&copy);
    return true;
}

} // namespace

ControlStyle::ControlStyle() : QProxyStyle(u"Fusion"_s) {}

void ControlStyle::setIncreasedContrast(bool increased) {
    if (increased == m_increasedContrast)
        return;
    m_increasedContrast = increased;
    // The cached palettes were worked out for the previous ratio.
    m_palettes.clear();
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

void ControlStyle::follow(const AccessibilitySettings& settings) {
    // Takes the present value first, as the signal tells only of later changes.
    setIncreasedContrast(settings.increaseContrast());
    connect(&settings, &AccessibilitySettings::increaseContrastChanged, this,
            &ControlStyle::setIncreasedContrast);
}

const QPalette& ControlStyle::withReadableEdges(const QPalette& palette, const FusionOutline& fusion) const {
    // Keyed by the palette, so that Fusion's pixmap cache, keyed the same way, keeps working.
    const qint64 key = palette.cacheKey() * 2 + (fusion.darker == radioOutline.darker ? 1 : 0);
    if (const auto known = m_palettes.constFind(key); known != m_palettes.cend())
        return *known;
    // Emptied before the insert, so the reference returned below stays valid until the next call
    // that changes the cache.
    if (std::size_t(m_palettes.size()) >= cachedPalettes)
        m_palettes.clear();
    QPalette readable = palette;
    readable.setColor(
        QPalette::Window,
        windowForOutline(readableOutline(palette, Colors::edgeContrast(m_increasedContrast), fusion),
                         fusion.darker));
    return *m_palettes.insert(key, readable);
}

template <typename Draw>
bool ControlStyle::drawWithEdges(const QStyleOption* option, const Draw& draw,
                                 const FusionOutline& fusion) const {
    // Fusion draws parts of a control through the style again, with the altered palette already in
    // their option; altering that once more would shift the edges a second time. The caller then
    // draws the part as it is.
    if (m_inControl)
        return false;
    const QPalette& palette = withReadableEdges(option->palette, fusion);
    m_inControl = true;
    // The chain stops at the first type that matches, so draw runs at most once. Scroll bars come
    // with a slider option.
    const bool drawn = drawCopy<QStyleOptionButton>(option, palette, draw) ||
                       drawCopy<QStyleOptionFrame>(option, palette, draw) ||
                       drawCopy<QStyleOptionToolButton>(option, palette, draw) ||
                       drawCopy<QStyleOptionComboBox>(option, palette, draw) ||
                       drawCopy<QStyleOptionSpinBox>(option, palette, draw) ||
                       drawCopy<QStyleOptionSlider>(option, palette, draw) ||
                       drawCopy<QStyleOptionProgressBar>(option, palette, draw);
    m_inControl = false;
    return drawn;
}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
    case PE_FrameLineEdit:
    case PE_Frame:
    case PE_PanelButtonCommand:
        if (drawWithEdges(
                option,
                [&](const QStyleOption* readable) {
                    QProxyStyle::drawPrimitive(element, readable, painter, widget);
                },
                element == PE_IndicatorRadioButton ? radioOutline : frameOutline))
            return;
        // Reached when a part is drawn inside a control or the option's type is not handled; the
        // plain call below still draws it.
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == CE_ProgressBarGroove && drawWithEdges(
                                               option,
                                               [&](const QStyleOption* readable) {
                                                   QProxyStyle::drawControl(element, readable, painter,
                                                                            widget);
                                               },
                                               frameOutline))
        return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    switch (control) {
    case CC_ComboBox:
    case CC_SpinBox:
    case CC_Slider:
    case CC_ScrollBar:
        if (drawWithEdges(
                option,
                [&](const QStyleOption* readable) {
                    // The cast holds because the option came in as a complex one and the copy
                    // keeps its type.
                    QProxyStyle::drawComplexControl(
                        control, static_cast<const QStyleOptionComplex*>(readable), painter, widget);
                },
                frameOutline))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
