#pragma once

#include "ui/widgets/FilledPanel.h"

class QPushButton;

// Says that the saved library could not be read, with the way out (a backup and a fresh library) and a
// way to look at the file.
class RecoveryBanner : public FilledPanel {
    Q_OBJECT
public:
    explicit RecoveryBanner(QWidget* parent = nullptr);

    // The recovery cannot be asked for again while one is being saved.
    void setSaving(bool saving);
    QPushButton* recoverButton() const { return m_recover; }

Q_SIGNALS:
    void recoveryRequested();
    void showFolderRequested();

private:
    QPushButton* m_recover;
};
