/*
 * Limits a horizontal slider to the script text sizes in steps of one and has its value read out
 * with a unit. The constructor registers a factory with Qt, which calls it when an accessible
 * interface for a widget is wanted. For this slider the factory returns an interface that reads
 * and sets the slider's own value, so no second copy has to be kept in step.
 */
#include "ui/library/TextSizeSlider.h"

#include <QAccessibleWidget>

namespace {

constexpr int narrowest = 80;
constexpr int widest = 150;

// Qt's own slider interface reads out the bare number; this one adds the unit.
class TextSizeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TextSizeAccessible(TextSizeSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    // The base class does not know of the value interface added here; without this cast, assistive
    // technologies could not reach the value and its range.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return TextSizeSlider::spokenValue(slider()->value());
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return slider()->value(); }
    // QSlider holds the value within its range, so a request beyond either end stops at that end.
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QSlider* slider() const { return static_cast<QSlider*>(widget()); }
};

QAccessibleInterface* textSizeAccessible(const QString& className, QObject* object) {
    // Returning null for other class names leaves those widgets to Qt's remaining factories.
    if (className == QLatin1String(TextSizeSlider::staticMetaObject.className()))
        return new TextSizeAccessible(static_cast<TextSizeSlider*>(object));
    return nullptr;
}

} // namespace

TextSizeSlider::TextSizeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // A static is initialised once, so the factory is registered a single time however many
    // sliders are made.
    static const bool installed = [] {
        QAccessible::installFactory(textSizeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setRange(smallest, largest);
    setSingleStep(1);
    setPageStep(1);
    setMinimumWidth(narrowest);
    setMaximumWidth(widest);
    setAccessibleName(tr("Script text size"));
}

QString TextSizeSlider::spokenValue(int points) {
    return tr("%1 points").arg(points);
}
