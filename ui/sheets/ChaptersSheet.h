#pragma once

#include "core/Chapters.h"
#include "core/Recording.h"
#include "core/Take.h"
#include "ui/widgets/Sheet.h"

#include <optional>

class FileDialogs;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Chapters of a script for a video description or a chapter file: from its last take or from its planned
// timings, in one of four formats, shown as text to copy or save. Window-modal; it never touches the
// library.
class ChaptersSheet : public Sheet {
    Q_OBJECT
public:
    using Format = Chapters::Format;

    // `lastTake` is the newest take of `script`, if any; the panel and the alert must outlive the sheet.
    ChaptersSheet(const Recording& script, std::optional<Take> lastTake, FileDialogs& fileDialogs,
                  MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    // The file as it would be saved now.
    QByteArray bytes() const;
    // True while a file is being written.
    bool writing() const { return m_writing; }

public Q_SLOTS:
    // Waits for a write in progress, so its outcome is not lost.
    void done(int result) override;

private:
    QLayout* buildChoices();
    QLayout* buildFooter();
    Format format() const;
    QList<Chapter> chapters() const;
    void showChapters();
    void copy();
    void save();
    void write(const QString& path);

    Recording m_script;
    std::optional<Take> m_take;
    FileDialogs& m_fileDialogs;
    MessageBoxes& m_messageBoxes;
    QComboBox* m_source = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_keepPauses = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_warnings = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_save = nullptr;
    bool m_writing = false;
};
