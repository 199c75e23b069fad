#pragma once

#include "core/Recording.h"
#include "ui/library/LibrarySectionLayout.h"

#include <QAbstractButton>
#include <QIcon>
#include <memory>

class AccessibilitySettings;

// One section in the library's sections list, a flat button that cues its section when pressed. A row is
// reused for whichever section scrolls into view.
class LibrarySectionRow : public QAbstractButton {
    Q_OBJECT
public:
    LibrarySectionRow(const AccessibilitySettings& contrast, QWidget* parent = nullptr);

    // Shows the section at `index`, drawn from `layout`.
    void bind(qsizetype index, const Cue& cue, std::shared_ptr<const LibrarySectionLayout> layout,
              bool current);
    void setCurrent(bool current);
    // Leaves the row without a section, hidden, ready for reuse.
    void unbind();
    // The section shown, or -1.
    qsizetype index() const { return m_index; }
    bool isCurrent() const { return m_current; }
    // What the row draws, if it shows a section.
    const LibrarySectionLayout* layout() const { return m_layout.get(); }

    // What assistive technologies read for the row.
    static QString accessibleLabel(const Cue& cue, bool current);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AccessibilitySettings& m_contrast;
    qsizetype m_index = -1;
    Cue m_cue;
    std::shared_ptr<const LibrarySectionLayout> m_layout;
    bool m_current = false;
    QIcon m_symbol; // drawn in m_symbolTint
    QColor m_symbolTint;
};
