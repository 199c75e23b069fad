#include "platform/ControlStyle.h"
#include "platform/Colors.h"
#include "platform/Palettes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every kind of control the windows use, unchecked and empty where that applies, in a group box (whose
// faint fill lies under the controls of the settings window) on a panel of its own.
struct Controls {
    QWidget panel;
    QList<QWidget*> all;

    Controls(QStyle* style, const QPalette& palette) {
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        auto* group = new QGroupBox(&panel);
        (new QVBoxLayout(&panel))->addWidget(group);
        auto* form = new QFormLayout(group);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(18, 40);
        // Empty, so that only the groove's edge shows where the bar is.
        auto* progress = new QProgressBar;
        progress->setValue(0);
        progress->setTextVisible(false);
        auto* combo = new QComboBox;
        combo->addItem(u"System"_s);
        all = {new QCheckBox(u"Check"_s),
               new QRadioButton(u"Radio"_s),
               new QLineEdit,
               new QSpinBox,
               combo,
               new QPushButton(u"Button"_s),
               slider,
               progress,
               new QPlainTextEdit};
        for (QWidget* control : all)
            form->addRow(QString::fromLatin1(control->metaObject()->className()), control);
        for (QWidget* widget : panel.findChildren<QWidget*>())
            widget->setStyle(style);
        panel.setStyle(style);
        panel.resize(360, 480);
        panel.show();
        QApplication::processEvents();
    }
};

// Where a control's edge is met going right from its left side: the indicator of a check box or radio
// button, the handle of a slider, the control's own frame otherwise.
QRect edgeArea(QWidget* control) {
    QStyle* style = control->style();
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        return style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    }
    if (auto* slider = qobject_cast<QSlider*>(control)) {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        return style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    }
    return control->rect();
}

// The contrast against what lies beside it of the strongest of the first pixels that differ from that, on
// the line through the middle of the edge area. A progress bar is met from its far end, clear of the line
// that marks how far it has come.
double edgeContrast(const QImage& image, QWidget* control) {
    const QRect area = edgeArea(control).translated(control->mapTo(control->window(), QPoint()));
    const bool fromRight = qobject_cast<QProgressBar*>(control) != nullptr;
    const int y = area.center().y();
    const QColor beside = image.pixelColor(fromRight ? area.right() + 2 : area.left() - 2, y);
    double strongest = 1;
    int seen = 0;
    for (int step = 0; step < area.width() + 2 && seen < 3; ++step) {
        const int x = fromRight ? area.right() + 2 - step : area.left() - 2 + step;
        const QColor pixel = image.pixelColor(x, y);
        const double ratio = Colors::contrast(pixel, beside);
        if (ratio < 1.05 && seen == 0)
            continue;
        strongest = std::max(strongest, ratio);
        ++seen;
    }
    return strongest;
}

} // namespace

// Every control's edge or indicator reads at 3:1 against what lies beside it in both schemes, and at 4.5:1
// with increased contrast, measured on the drawn pixels.
TEST(ControlStyle, EveryEdgeAndIndicatorReadsInBothSchemesAndWithIncreasedContrast) {
    ControlStyle style;
    for (const ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        for (const bool increased : {false, true}) {
            SCOPED_TRACE(testing::Message() << (scheme == ColorScheme::Dark ? "dark" : "light")
                                            << (increased ? ", increased contrast" : ""));
            style.setIncreasedContrast(increased);
            const QPalette palette = Palettes::forScheme(scheme, QColor(0x35, 0x84, 0xe4));
            Controls controls(&style, palette);
            const QImage image = controls.panel.grab().toImage();
            for (QWidget* control : controls.all) {
                const double ratio = edgeContrast(image, control);
                EXPECT_GE(ratio, Colors::edgeContrast(increased)) << control->metaObject()->className();
            }
        }
    }
}
