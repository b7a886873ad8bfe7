// SPDX-License-Identifier: MIT
// "Backups": the copies the editor made of the open save, newest first; for the picked one,
// what differs between it and the save as it is now, in words; "Put this copy back" puts it
// in place of the save (the save as it is now is copied first, so that can be undone).
#pragma once

#include "controls/VForm.h"
#include "savefile/Backups.h"

#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TPutBackPrompt;
namespace controls {
class Session;
}

class TBackupCopies : public controls::VForm {
    Q_OBJECT
public:
    TBackupCopies(controls::Session& session);
    ~TBackupCopies() override;

    // Fills the window with the open save's copies; false when there is no save to list for.
    [[nodiscard]] bool loadCopies();
    void CopiesChange(); // another copy picked
    // Asks first, listing what will change; then the picked copy in place of the save, and
    // the window closes with kModalOk.
    void PutBackClick();
    void OpenFolderClick();          // the copies' folder in the desktop's file manager
    TPutBackPrompt* putBackPrompt(); // made the first time it is asked

    const std::vector<savefile::BackupCopy>& copies() const { return copies_; }

private:
    QLabel* copiesLabel_;
    QListWidget* copiesList_;
    QLabel* changesLabel_;
    QPlainTextEdit* changesText_;
    QLabel* message_;
    QPushButton* putBackButton_;
    QPushButton* closeButton_;
    QPushButton* openFolderButton_;
    std::unique_ptr<TPutBackPrompt> putBackPrompt_;

    controls::Session& session_;
    std::vector<savefile::BackupCopy> copies_;
};
