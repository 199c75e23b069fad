#include "ui/stage/StageWindow.h"

#include "library/ClockPresenter.h"
#include "platform/Colors.h"
#include "platform/Palettes.h"
#include "platform/Preferences.h"
#include "platform/Typography.h"
#include "ui/stage/StageLine.h"
#include "ui/stage/StageProgress.h"
#include "ui/stage/StageText.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/CountdownDots.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Darker than the dark scheme's window, so that the view sinks into a dim studio.
const QColor stageBackground(0x0c, 0x0c, 0x0e);
const QColor stageText(0xf2, 0xf2, 0xf2);
const QColor pausedBadge(0xf0, 0xb4, 0x29);
const QColor completeBadge(0x3f, 0xb9, 0x50);
const QColor quietBadge(0x4a, 0x4a, 0x50);

// Shares of the window's height.
constexpr double marginShare = 0.035;
constexpr double headerShare = 0.036;
constexpr double clockShare = 0.3;
constexpr double dotShare = 0.03;
constexpr double footerShare = 0.032;
constexpr double barShare = 0.008;
constexpr std::chrono::milliseconds pointerRest{2000};

QPalette stagePalette() {
    QPalette palette = Palettes::forScheme(ColorScheme::Dark, qApp->palette().color(QPalette::Highlight));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, stageBackground);
        palette.setColor(group, QPalette::WindowText, stageText);
    }
    return palette;
}

QFont sized(QFont font, int pixels, QFont::Weight weight) {
    font.setPixelSize(std::max(1, pixels));
    font.setWeight(weight);
    return font;
}

} // namespace

StageWindow::StageWindow(ClockPresenter& presenter, Preferences& preferences, QWidget* parent)
    : QWidget(parent, Qt::Window), m_presenter(presenter), m_preferences(preferences) {
    setWindowTitle(tr("Pacewell stage view"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setPalette(stagePalette());
    setAutoFillBackground(true);
    m_pointerRest.setSingleShot(true);
    m_pointerRest.setInterval(pointerRest);
    connect(&m_pointerRest, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
    build();
    follow();
    showPreferences();
    showFace();
}

void StageWindow::build() {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    m_header = new QHBoxLayout;
    m_state = new StageLine(Qt::AlignLeft, this);
    m_title = new StageLine(Qt::AlignHCenter, this);
    m_counter = new StageLine(Qt::AlignRight, this);
    // The title takes what the sides leave; the sides are as wide as each other (balanceHeader()), so
    // that it stays centred.
    for (StageLine* side : {m_state, m_counter})
        side->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_header->addWidget(m_state);
    m_header->addWidget(m_title, 1);
    m_header->addWidget(m_counter);
    column->addLayout(m_header);

    m_text = new StageText(this);
    column->addWidget(m_text, 1);

    m_clock = new ClockDisplay(this);
    column->addWidget(m_clock);
    m_dots = new CountdownDots(this);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);

    m_footer = new QHBoxLayout;
    m_nextUp = new StageLine(Qt::AlignLeft, this);
    m_figures = new TabularLabel(1.0, this);
    m_footer->addWidget(m_nextUp, 1);
    m_footer->addWidget(m_figures);
    column->addLayout(m_footer);
    m_progress = new StageProgress(this);
    column->addWidget(m_progress);

    // The window's own key; the main window's commands add theirs.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

void StageWindow::follow() {
    connect(&m_presenter, &ClockPresenter::faceChanged, this, &StageWindow::showFace);
    connect(m_text, &StageText::stepsChanged, this,
            [this] { m_presenter.setResolution(m_text, {.readingSteps = m_text->steps()}); });
    connect(m_progress, &StageProgress::stepsChanged, this,
            [this] { m_presenter.setResolution(m_progress, {.progressSteps = m_progress->steps()}); });
    connect(&m_preferences, &Preferences::changed, this, [this](Preferences::Key key) {
        using Key = Preferences::Key;
        if (key == Key::StageTextSize || key == Key::StageMirror || key == Key::ReadingGuide ||
            key == Key::GuideHeight)
            showPreferences();
    });
}

void StageWindow::showPreferences() {
    m_text->setFont(Typography::fixed(m_preferences.stageTextSize()));
    m_text->setGuide(m_preferences.readingGuide()
                         ? std::optional(std::clamp(m_preferences.guideHeight(), 0, 100) / 100.0)
                         : std::nullopt);
    m_mirrored = m_preferences.stageMirror();
    // Mirrored, the whole picture is reflected: rows run the other way and every part draws reflected.
    const auto direction = m_mirrored ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight;
    m_header->setDirection(direction);
    m_footer->setDirection(direction);
    for (StageLine* line : {m_state, m_title, m_counter, m_nextUp})
        line->setMirrored(m_mirrored);
    m_text->setMirrored(m_mirrored);
    m_clock->setMirrored(m_mirrored);
    m_figures->setMirrored(m_mirrored);
    m_dots->setMirrored(m_mirrored);
    m_progress->setMirrored(m_mirrored);
}

// Each part repaints only when what it shows changes.
void StageWindow::showFace() {
    const ClockFace& face = m_presenter.face();
    const std::pair sides(m_state->text(), m_counter->text());
    showState();
    m_title->setText(face.title);
    m_counter->setText(face.counter);
    if (std::pair(m_state->text(), m_counter->text()) != sides)
        balanceHeader();
    m_text->setText(face.finished ? QString() : face.text);
    m_text->setReading(face.reading);
    m_clock->showFace(face);
    m_dots->setState(face.countdown, face.dots);
    m_nextUp->setText(face.nextUp);
    m_figures->setText(face.figures);
    m_progress->setProgress(face.progress);
}

// While the clock counts, it says so itself; every other state is named on a badge that stands out.
void StageWindow::showState() {
    const ClockFace& face = m_presenter.face();
    if (face.running) {
        m_state->setText({});
        return;
    }
    m_state->setText(face.state);
    const bool paused = face.started && !face.waiting && !face.finished;
    if (face.finished)
        m_state->setColours(stageBackground, completeBadge);
    else if (face.waiting)
        m_state->setColours(stageBackground, Colors::overtime(stageBackground));
    else if (paused)
        m_state->setColours(stageBackground, pausedBadge);
    else
        m_state->setColours(stageText, quietBadge);
}

// Both sides as wide as the wider needs, up to a quarter of the row each.
void StageWindow::balanceHeader() {
    const int side =
        std::min(std::max(m_state->sizeHint().width(), m_counter->sizeHint().width()), width() / 4);
    m_state->setFixedWidth(side);
    m_counter->setFixedWidth(side);
}

void StageWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitToSize();
}

// Every part is sized from the window, so that the view reads from across a room on any screen.
void StageWindow::fitToSize() {
    const int h = height();
    const int margin = int(std::lround(std::min(width(), h) * marginShare));
    layout()->setContentsMargins(margin, margin, margin, margin);
    // The text keeps clear of the header, so that a line passing under it never touches it.
    m_header->setContentsMargins(0, 0, 0, margin / 2);
    const QFont base = font();
    const int headerPixels = std::max(12, int(std::lround(h * headerShare)));
    m_state->setFont(sized(base, headerPixels * 4 / 5, QFont::DemiBold));
    m_title->setFont(sized(base, headerPixels, QFont::DemiBold));
    m_counter->setFont(sized(base, headerPixels, QFont::Normal));
    balanceHeader();
    const int footerPixels = std::max(12, int(std::lround(h * footerShare)));
    m_nextUp->setFont(sized(base, footerPixels, QFont::Normal));
    m_figures->setFont(sized(Typography::rounded(ClockDisplay::pointSize), footerPixels, QFont::Normal));

    // As large as the width allows, within its share of the height.
    QFont clock = sized(Typography::rounded(ClockDisplay::pointSize, QFont::Light), 100, QFont::Light);
    const QFontMetricsF metrics(clock);
    qreal digit = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    // Sized for "00:00", the widest usual reading; a wider one shrinks to fit.
    const qreal widthAt100 = digit * 4 + metrics.horizontalAdvance(u':');
    const qreal byWidth = (width() - 2 * margin) * 100 / widthAt100;
    const qreal byHeight = h * clockShare * 100 / metrics.height();
    m_clock->setFont(sized(clock, int(std::floor(std::min(byWidth, byHeight))), QFont::Light));

    m_dots->setDiameter(std::max(8, int(std::lround(h * dotShare))));
    m_progress->setThickness(std::max(4, int(std::lround(h * barShare))));
}

void StageWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_followingPointer)
        return;
    m_followingPointer = true;
    // Every move of the pointer over the view reaches its window, whichever part lies under it.
    windowHandle()->installEventFilter(this);
    // On a screen of other device pixels the text moves in other steps.
    connect(windowHandle(), &QWindow::screenChanged, m_text, &StageText::reflow);
    m_pointerRest.start();
}

// The pointer shows while it moves and hides when it rests, so that it never sits in front of the text.
bool StageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::MouseMove) {
        unsetCursor();
        m_pointerRest.start();
    }
    return QWidget::eventFilter(watched, event);
}

void StageWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Q_EMIT closed();
}
