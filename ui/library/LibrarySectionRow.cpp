/*
 * Paints one section as a rounded, pressable panel and keeps the name that assistive technologies
 * read in step with it. A section arrives through bind together with its finished text layout, and
 * unbind lets go of that layout and hides the widget until the next bind. The current mark can
 * also change alone through setCurrent, without binding again. Painting reads this state and
 * changes nothing but the cached symbol.
 */
#include "ui/library/LibrarySectionRow.h"

#include "platform/AccessibilitySettings.h"
#include "platform/Colors.h"
#include "platform/Icons.h"
#include "ui/widgets/RoundedRect.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal radius = 14;

} // namespace

LibrarySectionRow::LibrarySectionRow(const AccessibilitySettings& contrast, QWidget* parent)
    : QAbstractButton(parent), m_contrast(contrast) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(tr("Cue this section and pause playback"));
    // The contrast setting is read while painting, so a repaint is enough to pick up the new
    // outline width.
    connect(&contrast, &AccessibilitySettings::increaseContrastChanged, this, [this] { update(); });
}

void LibrarySectionRow::bind(qsizetype index, const Cue& cue,
                             std::shared_ptr<const LibrarySectionLayout> layout, bool current) {
    m_index = index;
    m_cue = cue;
    m_layout = std::move(layout);
    m_current = !current; // so that setCurrent renames the row
    setCurrent(current);
    show();
}

void LibrarySectionRow::setCurrent(bool current) {
    if (current == m_current)
        return;
    m_current = current;
    setAccessibleName(accessibleLabel(m_cue, current));
    update();
}

void LibrarySectionRow::unbind() {
    // The old cue stays in place until the next bind; the missing layout is what stops paintEvent
    // from drawing it.
    m_index = -1;
    m_layout.reset();
    hide();
}

QString LibrarySectionRow::accessibleLabel(const Cue& cue, bool current) {
    const QString prefix = current ? tr("Current section. ") : QString();
    // All three values go in with one call, so a "%1" written in a title or script is kept as
    // text. A current cue titled Intro with 20 seconds reads "Current section. Intro, 20 seconds."
    // and then its script.
    return prefix + tr("%1, %2 seconds. %3").arg(cue.title, QString::number(cue.seconds), cue.script);
}

void LibrarySectionRow::paintEvent(QPaintEvent* event) {
    if (!m_layout)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QColor primary = Colors::primary(colours);
    const qreal outline = m_contrast.increaseContrast() ? 2 : 1;
    RoundedRect::paint(
        painter, rect(),
        {radius,
         m_current ? Colors::withOpacity(Colors::accent(colours), 0.12) : Colors::withOpacity(primary, 0.035),
         m_current ? Colors::withOpacity(primary, 0.7) : QColor(Qt::transparent), outline});
    if (hasFocus()) {
        // The ring sits inside the outline: with an outline of 1 its path runs 2.5 from the edge,
        // and the pen of 2 covers 1.5 to 3.5. The radius shrinks by the same 2 to keep the corners
        // parallel.
        const QRectF shape = QRectF(rect()).adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
        QPainterPath ring;
        ring.addRoundedRect(shape.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
        painter.strokePath(ring, QPen(Colors::accent(colours), 2));
    }
    painter.setPen(primary);
    // Making the tinted symbol costs more than drawing the whole row: make it once per colour.
    if (m_current && m_symbolTint != primary) {
        m_symbol = Icons::icon(u"arrow.right.circle.fill"_s, primary);
        m_symbolTint = primary;
    }
    // Only the lines in the region to paint: a long text has tens of thousands.
    m_layout->draw(painter, QPointF(0, 0), m_current ? &m_symbol : nullptr, event->rect());
}
