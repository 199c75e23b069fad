/*
 * One reusable row of fields for a section. bind() fills it and remembers the section's index and
 * id, unbind() empties that memory and hides it. In between, what the user types is sent out with
 * the index, and removal with the id; the row itself never touches the draft. The estimate comes
 * from outside through showEstimate(), which restyles its label only when the section goes over
 * its time or back.
 */
#include "ui/editor/EditorSectionRow.h"

#include "core/ClockText.h"
#include "platform/Colors.h"
#include "platform/SymbolIcon.h"
#include "platform/TextTone.h"
#include "ui/widgets/TextWrap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int padding = 12;
constexpr int spacing = 8;
constexpr int secondsWidth = 85;
constexpr int scriptHeight = 80;
constexpr int scriptPadding = 4;

// Setting the text also clears the field's undo history, which must not carry over to another section;
// rewriting its own section's text would only move the caret and drop what the user could undo.
void showText(QLineEdit* field, const QString& text, bool otherSection) {
    // No signal blocker is needed here: the row listens to textEdited, which setText() does not
    // emit.
    if (otherSection || field->text() != text)
        field->setText(text);
}

void showText(QPlainTextEdit* field, const QString& text, bool otherSection) {
    if (otherSection || field->toPlainText() != text) {
        // textChanged also fires for text set by code, and m_index is already valid during bind().
        // Without the blocker, showing a section would report its own text as an edit.
        const QSignalBlocker quiet(field);
        // Set first, so that the text is laid out once, in the mode it needs.
        field->setWordWrapMode(TextWrap::modeFor(text));
        field->setPlainText(text);
    }
}

} // namespace

EditorSectionRow::EditorSectionRow(const AccessibilitySettings* contrast, QWidget* parent)
    : FilledPanel(Fill::Quinary, largeRadius, parent), m_title(new QLineEdit), m_seconds(new QLineEdit),
      m_estimate(new QLabel), m_remove(new QToolButton), m_script(new QPlainTextEdit) {
    m_title->setPlaceholderText(tr("Section title"));
    m_title->setAccessibleName(tr("Section title"));
    m_seconds->setPlaceholderText(tr("Seconds"));
    m_seconds->setFixedWidth(secondsWidth);
    auto* unit = new QLabel(tr("sec"));
    TextTone::secondary(unit, contrast);
    m_estimate->setTextFormat(Qt::PlainText);
    TextTone::secondary(m_estimate, contrast);
    // Room for the widest estimate in bold, so that the fields beside never move as it changes.
    QFont bold = m_estimate->font();
    bold.setBold(true);
    // Measured with the same translated sentence as the real text, so the room fits the language
    // in use.
    m_estimate->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(tr("About %1 to say").arg(u"00:00"_s)));
    m_remove->setToolTip(tr("Remove section"));
    SymbolIcon::apply(m_remove, u"minus.circle"_s);
    m_remove->setAutoRaise(true);
    // Tab must leave the script for the next field in the list's keyboard chain.
    m_script->setTabChangesFocus(true);
    TextWrap::follow(m_script);
    // A fixed height keeps long and short scripts equally tall; the list measures one row and uses
    // that height for all.
    m_script->setFixedHeight(scriptHeight);

    auto* header = new QHBoxLayout;
    header->setContentsMargins({});
    header->addWidget(m_title, 1);
    header->addWidget(m_seconds);
    header->addWidget(unit);
    header->addWidget(m_estimate);
    header->addWidget(m_remove);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addLayout(header);
    layout->addWidget(FilledPanel::around(m_script, Fill::Quaternary, smallRadius, scriptPadding));

    // A row without a section has nowhere to put an edit.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& title) {
        if (m_index < 0)
            return;
        // The accessible names contain the title, so they follow it while it is typed.
        nameControls(title);
        Q_EMIT titleEdited(m_index, title);
    });
    connect(m_seconds, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_index >= 0)
            Q_EMIT durationEdited(m_index, text);
    });
    connect(m_script, &QPlainTextEdit::textChanged, this, [this] {
        if (m_index >= 0)
            Q_EMIT scriptEdited(m_index, m_script->toPlainText());
    });
    // The id is read at the click, not when connecting, so it is that of the section shown at that
    // moment.
    connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removeClicked(m_id); });
}

void EditorSectionRow::bind(qsizetype index, const Cue& cue, const QString& durationText,
                            const std::optional<EditorDraft::Estimate>& estimate) {
    // Compared before m_id is overwritten. Binding the same section again leaves equal texts
    // alone, and with them the caret and undo history.
    const bool otherSection = cue.id != m_id;
    // Taken over even for the same section, whose position may have moved: after a removal above
    // it, section 5 becomes 4.
    m_index = index;
    m_id = cue.id;
    showText(m_title, cue.title, otherSection);
    showText(m_seconds, durationText, otherSection);
    showText(m_script, cue.script, otherSection);
    nameControls(cue.title);
    showEstimate(estimate);
    show();
}

void EditorSectionRow::showEstimate(const std::optional<EditorDraft::Estimate>& estimate) {
    // Whole seconds up, as the clock counts them.
    const qint64 seconds = estimate ? qint64(std::ceil(estimate->seconds)) : 0;
    m_estimate->setText(estimate ? tr("About %1 to say").arg(clockText(seconds)) : QString());
    const bool over = estimate && estimate->over;
    m_estimate->setToolTip(over ? tr("The text takes longer to say than the section's time.") : QString());
    // Colour and bold say nothing to a screen reader, so the reason is given in words as well.
    m_estimate->setAccessibleDescription(m_estimate->toolTip());
    // Estimates arrive with each keystroke; font and palette are set only when the state flips.
    // m_over must be stored first, as toneEstimate() reads it.
    if (over != m_over) {
        m_over = over;
        toneEstimate();
    }
}

// Over its time, the estimate is drawn in the warm colour of time past zero, and in bold.
void EditorSectionRow::toneEstimate() {
    QPalette palette = m_estimate->palette();
    // Derived from the row's own background colour, so it has to be worked out again when the
    // palette changes.
    palette.setColor(QPalette::BrightText, Colors::overtime(this->palette().color(QPalette::Window)));
    m_estimate->setPalette(palette);
    // Only the role switches between the two states; the warm colour sits unused under BrightText
    // while the time is kept.
    m_estimate->setForegroundRole(m_over ? QPalette::BrightText : QPalette::WindowText);
    QFont font = m_estimate->font();
    font.setBold(m_over);
    m_estimate->setFont(font);
}

void EditorSectionRow::changeEvent(QEvent* event) {
    FilledPanel::changeEvent(event);
    // Within the time that colour is not in use, and going over sets it anew. toneEstimate()
    // changes the label's palette, not the row's, so it does not lead back here.
    if (event->type() == QEvent::PaletteChange && m_over)
        toneEstimate();
}

void EditorSectionRow::unbind() {
    m_index = -1;
    // With a null id the next bind() counts as another section, even if the same one returns, so
    // texts and undo history start afresh.
    m_id = QUuid();
    hide();
}

QList<QWidget*> EditorSectionRow::fields() const {
    // The order here is the Tab order within a row, which the list uses to build its chain. A new
    // control must be added to take part.
    return {m_title, m_seconds, m_remove, m_script};
}

// Rows look alike to a screen reader, so each control names its section: with the title "Intro"
// the button reads "Remove section Intro".
void EditorSectionRow::nameControls(const QString& title) {
    m_seconds->setAccessibleName(tr("Duration for %1, in seconds").arg(title));
    m_remove->setAccessibleName(tr("Remove section %1").arg(title));
    m_script->setAccessibleName(tr("Script text for %1").arg(title));
}
