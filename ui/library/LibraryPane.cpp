/*
 * Builds a column of controls over a Store and keeps them in step with it. The store's signals
 * lead to showScripts(), which refills the chooser, and to showState(), which sets the selection,
 * summary, banner, notice and empty state. What the user does goes the other way, through the
 * store's choose(), the window's actions or the pane's own signals, and comes back as a store
 * signal. showScripts() is connected to recordingsChanged before showState() is, so the chooser
 * has its new items by the time the selected one is looked up.
 */
#include "ui/library/LibraryPane.h"

#include "core/ClockText.h"
#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/SymbolIcon.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/library/FileButtons.h"
#include "ui/library/LibrarySectionList.h"
#include "ui/library/LibrarySectionRow.h"
#include "ui/library/RecoveryBanner.h"
#include "ui/library/TextSizeRow.h"
#include "ui/widgets/ActionBinding.h"
#include "ui/widgets/SingleTabStop.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int margin = 24;
constexpr int headerBelow = 12;
constexpr int summaryAround = 14;
constexpr int fileButtonsBelow = 10;
constexpr int dropHintBelow = 14;
constexpr int noticeAround = 8;
constexpr int textSizeAbove = 12;
constexpr int spinnerWidth = 60;

QLabel* plainLabel(const QString& text, TextStyle style) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    Typography::apply(label, style);
    return label;
}

int defaultSpacing(const QWidget* widget) {
    return widget->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, widget);
}

} // namespace

// The controls are created without a parent. The column layout is installed on the pane and makes
// it their parent as they are added, so a control left out of the column needs a parent of its
// own, as the chooser's hidden label has.
LibraryPane::LibraryPane(Store& store, Preferences& preferences, AccessibilitySettings& accessibility,
                         const WindowCommands& commands, QWidget* parent)
    : QWidget(parent), m_store(store), m_newScript(SymbolIcon::button(u"plus"_s, tr("New script"))),
      m_chooser(new QComboBox), m_summary(plainLabel({}, TextStyle::Caption)),
      m_edit(new QPushButton(tr("Edit"))), m_delete(SymbolIcon::button(u"trash"_s, tr("Delete script"))),
      m_fileButtons(new FileButtons), m_loading(buildLoading()), m_banner(new RecoveryBanner),
      m_notice(plainLabel({}, TextStyle::Callout)),
      m_list(new LibrarySectionList(store, preferences, accessibility)),
      m_textSize(new TextSizeRow(preferences, accessibility)) {
    labelChooser();
    m_chooser->setToolTip(tr("Script"));
    // The box asks for room for 12 characters and an icon, not for its longest title, so a long
    // title cannot widen the pane.
    m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_chooser->setMinimumContentsLength(12);
    TextTone::secondary(m_summary, &accessibility);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* dropHint = plainLabel(tr("Drop a .md file here to preview a new script."), TextStyle::Caption);
    dropHint->setWordWrap(true);
    TextTone::secondary(dropHint, &accessibility);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    // Gaps are separate items, so that each can have its own size. With no spacing between items,
    // a hidden loading row, banner or notice takes no room at all.
    column->setSpacing(0);
    column->addLayout(buildHeader());
    column->addSpacing(headerBelow);
    column->addWidget(m_chooser);
    column->addSpacing(summaryAround);
    column->addLayout(buildSummary());
    column->addSpacing(summaryAround);
    column->addWidget(m_fileButtons);
    column->addSpacing(fileButtonsBelow);
    column->addWidget(dropHint);
    column->addSpacing(dropHintBelow);
    column->addWidget(m_loading);
    column->addWidget(m_banner);
    column->addWidget(m_notice);
    column->addWidget(divider);
    // The only item with a stretch factor: the list takes the height the other controls leave.
    column->addWidget(m_list, 1);
    column->addSpacing(textSizeAbove);
    column->addWidget(m_textSize);

    // The space around the notice is the label's own margin, not a spacing in the column, so it
    // goes away when the notice is hidden.
    m_notice->setContentsMargins(0, noticeAround, 0, noticeAround);

    // One stop in the keyboard order between the file buttons and the text size, as the pane reads.
    new SingleTabStop(m_list, [this] { return sectionsEntry(); });

    connectControls(commands);
    followStore();
}

// Assistive technologies on Linux name a combo box after its current item and take its label from the
// label that names it as its buddy; the label is not shown, as the chooser's title is not.
void LibraryPane::labelChooser() {
    m_chooser->setAccessibleName(tr("Saved script"));
    auto* label = new QLabel(m_chooser->accessibleName(), this);
    label->setBuddy(m_chooser);
    label->hide();
}

// Rows are children of the viewport, so their geometry can be compared with its rect directly; a
// row partly in view counts. The search goes on after the first match because the current row wins
// even further down: with rows 4 to 7 in view, a current row 6 is returned, but with row 12
// current the answer is row 4. It returns null when no enabled row is in view, and then the list
// offers no entry.
QWidget* LibraryPane::sectionsEntry() const {
    const QRect view = m_list->viewport()->rect();
    LibrarySectionRow* first = nullptr;
    for (LibrarySectionRow* row : m_list->boundRows()) {
        if (!row->isEnabled() || !view.intersects(row->geometry()))
            continue;
        if (row->isCurrent())
            return row;
        if (!first)
            first = row;
    }
    return first;
}

// isVisible() is also false while a parent is hidden, so before the window is shown the recover
// button is not offered, even if the banner is due to appear.
QWidget* LibraryPane::firstFocus() const {
    if (m_newScript->isEnabled())
        return m_newScript;
    QWidget* recover = m_banner->recoverButton();
    return m_banner->isVisible() && recover->isEnabled() ? recover : nullptr;
}

QLayout* LibraryPane::buildHeader() {
    auto* row = new QHBoxLayout;
    row->addWidget(plainLabel(tr("Script library"), TextStyle::Headline));
    row->addStretch();
    row->addWidget(m_newScript);
    return row;
}

QLayout* LibraryPane::buildSummary() {
    auto* row = new QHBoxLayout;
    // A nested row takes the column's spacing, none, which leaves Edit and the trash button touching.
    row->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
    row->addWidget(m_summary);
    row->addStretch();
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    return row;
}

QWidget* LibraryPane::buildLoading() {
    auto* box = new QWidget;
    auto* spinner = new QProgressBar;
    // Equal minimum and maximum turn the bar into a busy indicator, since there is no progress
    // figure to show.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(spinnerWidth);
    spinner->setAccessibleName(tr("Loading scripts…"));
    auto* row = new QHBoxLayout(box);
    // The gap below belongs to the box, so it disappears together with it once loading ends.
    row->setContentsMargins(0, 0, 0, defaultSpacing(box));
    row->addWidget(spinner);
    row->addWidget(plainLabel(tr("Loading scripts…"), TextStyle::Body));
    row->addStretch();
    return box;
}

void LibraryPane::connectControls(const WindowCommands& commands) {
    using Command = WindowCommands::Command;
    ActionBinding::bind(m_newScript, commands.action(Command::NewScript));
    ActionBinding::bind(m_edit, commands.action(Command::EditScript));
    ActionBinding::bind(m_delete, commands.action(Command::DeleteScript));
    ActionBinding::bind(m_fileButtons->importButton(), commands.action(Command::ImportMarkdown));
    ActionBinding::bind(m_fileButtons->formatButton(), commands.action(Command::FormatHelp));
    ActionBinding::bind(m_fileButtons->exportButton(), commands.action(Command::ExportScript));
    // Choosing a script or a section changes what is selected: allowed exactly when the library can be
    // changed, as for a new script.
    QAction* canEdit = commands.action(Command::NewScript);
    ActionBinding::followEnabled(m_chooser, canEdit);
    // enabledChanged reports changes only, so the present state has to be passed on once by hand.
    m_list->setRowsEnabled(canEdit->isEnabled());
    connect(canEdit, &QAction::enabledChanged, m_list, &LibrarySectionList::setRowsEnabled);
    connect(m_banner, &RecoveryBanner::recoveryRequested, this, &LibraryPane::recoveryRequested);
    connect(m_banner, &RecoveryBanner::showFolderRequested, this, &LibraryPane::showLibraryFolderRequested);
    // Only a choice the user makes; filling the list chooses nothing.
    connect(m_chooser, &QComboBox::activated, this, [this](int item) {
        // The id travels as item data, so the choice does not depend on the title or on the item's
        // position in the store.
        const QUuid id = m_chooser->itemData(item).toUuid();
        if (!id.isNull())
            m_store.choose(id);
    });
}

void LibraryPane::followStore() {
    connect(&m_store, &Store::recordingsChanged, this, &LibraryPane::showScripts);
    for (const auto signal : {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged,
                              &Store::savingChanged, &Store::needsRecoveryChanged, &Store::noticeChanged})
        connect(&m_store, signal, this, &LibraryPane::showState);
    // The store may hold scripts already, in which case no signal is due. The order matters:
    // showState() can only select an item that showScripts() has added.
    showScripts();
    showState();
}

// Two scripts with the same title stay apart because each item carries its id. Filling an emptied
// box makes its first item current by itself, so showState() has to run afterwards to set the real
// selection; signals are blocked so that this passing state is not announced.
void LibraryPane::showScripts() {
    const QSignalBlocker quiet(m_chooser);
    m_chooser->clear();
    for (const Recording& recording : m_store.recordings())
        m_chooser->addItem(recording.title, recording.id);
}

// Sets every control from the store whichever signal arrived, so it can be run at any time and as
// often as needed.
void LibraryPane::showState() {
    const std::optional<QUuid> selected = m_store.selected();
    {
        const QSignalBlocker quiet(m_chooser);
        // Without a selection, or with an id that is not in the list, the index is -1 and the box
        // shows no script.
        m_chooser->setCurrentIndex(selected ? m_chooser->findData(*selected) : -1);
    }
    const Recording* recording = m_store.recording();
    m_summary->setText(tr("%1 sections · %2 total")
                           .arg(recording ? recording->cues.size() : 0)
                           .arg(clockText(m_store.total())));

    m_loading->setVisible(m_store.loading());
    m_banner->setVisible(m_store.needsRecovery());
    m_banner->setSaving(m_store.saving());
    m_notice->setVisible(m_store.notice().has_value());
    m_notice->setText(m_store.notice().value_or(QString()));
    // An empty list means that there are no scripts only once loading is over and the library
    // needs no recovery; until then the invitation to create one would mislead.
    m_list->setEmptyStateVisible(!m_store.loading() && !m_store.needsRecovery() &&
                                 m_store.recordings().isEmpty());
}
