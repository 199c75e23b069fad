#include "platform/Typography.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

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

// Gives its widget the style again when the application font changes; owned by the widget.
class StyleKeeper : public QObject {
public:
    StyleKeeper(QWidget* widget, TextStyle style) : QObject(widget), m_style(style) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationFontChange)
            static_cast<QWidget*>(watched)->setFont(Typography::font(m_style));
        return QObject::eventFilter(watched, event);
    }

private:
    TextStyle m_style;
};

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

void apply(QWidget* widget, TextStyle style) {
    widget->setFont(font(style));
    if (auto* keeper = widget->findChild<StyleKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        delete keeper;
    new StyleKeeper(widget, style);
}

} // namespace Typography
