#include "ui/timer/ScriptProgress.h"

#include "library/ClockFace.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/widgets/LayoutShield.h"
#include "ui/widgets/TabularLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The bar's steps before it has a width of its own: fine enough for any bar.
constexpr int unplacedSteps = 1000;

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
    m_bar->setRange(0, unplacedSteps);
    m_bar->setValue(0);
    m_bar->installEventFilter(this);
    layout->addWidget(m_bar);
}

QString ScriptProgress::figures() const {
    return m_figures->text();
}

int ScriptProgress::steps() const {
    return m_steps;
}

void ScriptProgress::showFace(const ClockFace& face) {
    m_figures->setText(face.figures);
    m_progress = face.progress;
    showProgress();
}

// The bar counts in the pixels it draws, so that it changes exactly when its drawn length does.
void ScriptProgress::showProgress() {
    const int steps = m_steps > 0 ? m_steps : unplacedSteps;
    if (m_bar->maximum() != steps)
        m_bar->setRange(0, steps);
    // It repaints at once, on its own: batched with the clock's repaint into one region of two parts, Qt
    // fills every part on its thread pool, which costs more than the extra repaint.
    m_bar->setValue(int(std::floor(m_progress * steps)));
}

bool ScriptProgress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_bar && (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)) {
        const int steps = m_bar->isVisible() ? qRound(m_bar->width() * m_bar->devicePixelRatioF()) : 0;
        if (steps != m_steps) {
            m_steps = steps;
            showProgress();
            Q_EMIT stepsChanged();
        }
    }
    return QWidget::eventFilter(watched, event);
}
