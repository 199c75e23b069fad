#include "ui/timer/ScriptProgress.h"

#include "core/ClockText.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/widgets/LayoutShield.h"
#include "ui/widgets/TabularLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The bar counts in milliseconds: fine enough for any width, and a day's script still fits an int.
constexpr double unitsPerSecond = 1000;

} // namespace

ScriptProgress::ScriptProgress(const AccessibilitySettings& contrast, QWidget* parent)
    : QWidget(parent), m_figures(new TabularLabel(1.0, this)), m_bar(new QProgressBar(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(tr("Script progress"), this);
    title->setTextFormat(Qt::PlainText);
    Typography::apply(title, TextStyle::Caption);
    TextTone::secondary(title, &contrast);
    m_figures->setFont(Typography::fixed(figuresPointSize));
    m_figures->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextTone::secondary(m_figures, &contrast);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(new LayoutShield(m_figures, this));
    layout->addLayout(row);
    m_bar->setAccessibleName(tr("Script progress"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, int(unitsPerSecond));
    m_bar->setValue(0);
    layout->addWidget(m_bar);
    setProgress(0, 0);
}

QString ScriptProgress::figures() const {
    return m_figures->text();
}

void ScriptProgress::setProgress(double elapsed, qint64 total) {
    const double done = std::isfinite(elapsed) && elapsed > 0 ? elapsed : 0;
    m_figures->setText(clockText(qint64(std::floor(done))) + u" / " + clockText(total));
    // An empty or absent script shows an empty bar.
    const int maximum = int(std::max<qint64>(total, 1) * unitsPerSecond);
    const int value = int(std::min(done, double(total)) * unitsPerSecond);
    if (maximum != m_bar->maximum()) {
        m_bar->setRange(0, maximum);
        m_bar->setValue(value);
        return;
    }
    // Between pixels nothing would change on screen; the ends and a bar not shown yet are always exact.
    const bool exact = value == 0 || value == maximum || !m_bar->isVisible();
    if (value != m_bar->value() && (exact || drawnLength(value) != drawnLength(m_bar->value())))
        m_bar->setValue(value);
}

int ScriptProgress::drawnLength(int value) const {
    const double fraction = double(value) / m_bar->maximum();
    return int(std::floor(fraction * m_bar->width() * m_bar->devicePixelRatioF()));
}
