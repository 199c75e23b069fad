#pragma once

#include "ui/widgets/Sheet.h"

class FileDialogs;
class MessageBoxes;
class QPushButton;

// The sheet with the writing-assistant prompt to copy and the example script file to save.
// Window-modal; it never touches the library.
class FormatHelp : public Sheet {
    Q_OBJECT
public:
    // The save panel and the error alert must outlive the sheet.
    FormatHelp(FileDialogs& fileDialogs, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    // True while the example file is being written.
    bool writing() const { return m_writing; }

public Q_SLOTS:
    // Done, Escape and the close button; waits for a write in progress, so its outcome is not lost.
    void done(int result) override;

private:
    QWidget* buildPrompt();
    void copyPrompt();
    void saveExample();
    void writeExample(const QString& path);

    FileDialogs& m_fileDialogs;
    MessageBoxes& m_messageBoxes;
    QPushButton* m_copy = nullptr;
    QPushButton* m_saveExample = nullptr;
    bool m_writing = false;
};
