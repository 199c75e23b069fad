#include "platform/Typography.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

qreal scaleOf(TextStyle style) {
    switch (style) {
    case TextStyle::Caption:
        return 0.82;
    case TextStyle::Callout:
        return 0.92;
    case TextStyle::Body:
    case TextStyle::Headline:
        return 1.0;
    case TextStyle::Title2:
        return 1.33;
    }
    return 1.0;
}

QFont styled(TextStyle style, std::optional<QFont::Weight> weight) {
    QFont result = Typography::font(style);
    if (weight)
        result.setWeight(*weight);
    return result;
}

// Gives its widget the style again when the application font changes; owned by the widget.
class StyleKeeper : public QObject {
public:
    StyleKeeper(QWidget* widget, TextStyle style, std::optional<QFont::Weight> weight)
        : QObject(widget), m_style(style), m_weight(weight) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationFontChange)
            static_cast<QWidget*>(watched)->setFont(styled(m_style, m_weight));
        return QObject::eventFilter(watched, event);
    }

private:
    TextStyle m_style;
    std::optional<QFont::Weight> m_weight;
};

void keepStyle(QWidget* widget, TextStyle style, std::optional<QFont::Weight> weight) {
    widget->setFont(styled(style, weight));
    if (auto* keeper = widget->findChild<StyleKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        delete keeper;
    new StyleKeeper(widget, style, weight);
}

// Rounded faces with a light weight, Debian's packages first (fonts-quicksand, which the package depends
// on, names its light weight as a family of its own; fonts-comfortaa), then others desktops ship.
const QStringList& roundedFamilies() {
    static const QStringList families{u"Quicksand Light"_s, u"Quicksand"_s,    u"Comfortaa"_s,
                                      u"Nunito"_s,          u"Varela Round"_s, u"M PLUS Rounded 1c"_s};
    return families;
}

} // namespace

namespace Typography {

QFont font(TextStyle style) {
    return font(style, QGuiApplication::font());
}

QFont font(TextStyle style, const QFont& base) {
    QFont result = base;
    // An application font given in pixels has no point size.
    if (base.pointSizeF() > 0)
        result.setPointSizeF(base.pointSizeF() * scaleOf(style));
    else
        result.setPixelSize(qRound(base.pixelSize() * scaleOf(style)));
    if (style == TextStyle::Headline)
        result.setWeight(QFont::DemiBold);
    return result;
}

QFont monospaced(TextStyle style) {
    QFont result = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont sized = font(style);
    if (sized.pointSizeF() > 0)
        result.setPointSizeF(sized.pointSizeF());
    else
        result.setPixelSize(sized.pixelSize());
    return result;
}

QFont fixed(qreal points, QFont::Weight weight) {
    QFont result = QGuiApplication::font();
    result.setPointSizeF(points);
    result.setWeight(weight);
    return result;
}

QFont rounded(qreal points, QFont::Weight weight) {
    QFont result = fixed(points, weight);
    // The first of these that is installed, else the application font. Naming them lets the font
    // matcher look up just these, where listing every installed family would read the whole font
    // database at start.
    result.setFamilies(roundedFamilies() + QStringList{result.family()});
    return result;
}

void apply(QWidget* widget, TextStyle style) {
    keepStyle(widget, style, std::nullopt);
}

void apply(QWidget* widget, TextStyle style, QFont::Weight weight) {
    keepStyle(widget, style, weight);
}

} // namespace Typography
