/*
 * Shows a wrapped message above two buttons and passes their clicks on as signals. The banner does
 * no recovery and opens no folder itself; whoever connects to the signals does, and calls
 * setSaving around the work.
 */
#include "ui/library/RecoveryBanner.h"

#include "platform/PlatformTexts.h"
#include "platform/Typography.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int spacing = 8;

} // namespace

RecoveryBanner::RecoveryBanner(QWidget* parent)
    : FilledPanel(Fill::Quaternary, largeRadius, parent),
      m_recover(new QPushButton(tr("Back up original and start a new library…"))) {
    auto* message = new QLabel(
        tr("Your saved library could not be read. Editing is paused to protect the original file."));
    message->setWordWrap(true);
    auto* show = new QPushButton(PlatformTexts::forPlatform(u"Show library in Finder"_s));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(spacing);
    Typography::apply(message, TextStyle::Callout);
    layout->addWidget(message);
    // Both buttons are created without a parent; adding them to the layout makes the banner their
    // owner.
    for (QPushButton* button : {m_recover, show}) {
        Typography::apply(button, TextStyle::Callout);
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    connect(m_recover, &QPushButton::clicked, this, &RecoveryBanner::recoveryRequested);
    connect(show, &QPushButton::clicked, this, &RecoveryBanner::showFolderRequested);
}

void RecoveryBanner::setSaving(bool saving) {
    // The other button stays usable while a save runs.
    m_recover->setEnabled(!saving);
}
