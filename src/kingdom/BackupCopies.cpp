// SPDX-License-Identifier: MIT
#include "BackupCopies.h"

#include "PutBackPrompt.h"
#include "controls/Fonts.h"
#include "controls/SaveMessages.h"
#include "controls/Session.h"
#include "controls/Translate.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveDiff.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// Where the controls lie and what they say.
constexpr QSize kClient(560, 420);
constexpr QRect kCopiesLabel(12, 10, 536, 16);
constexpr QRect kCopiesList(12, 28, 536, 120);
constexpr QRect kChangesLabel(12, 156, 536, 16);
constexpr QRect kChangesText(12, 174, 536, 160);
constexpr QRect kMessage(12, 336, 536, 32); // two lines: a sentence may name a long path
// The three buttons share one row with 10 pixels between them: 12 + 240 = 252, the folder button
// from 262 to 409, then Close at 419. A change to one width or left edge means moving the buttons
// to its right as well.
constexpr QPoint kPutBack(12, 372);
constexpr int kPutBackWidth = 240;
constexpr QPoint kClose(419, 372);
constexpr QRect kOpenFolder(262, 372, 147, 33);

// Whole division takes nanoseconds to milliseconds: 1700000000123456789 becomes 1700000000123. The
// text is in local time and stops at seconds, so two copies made within one second read the same
// here; the list adds the file name, which tells them apart.
QString Made(std::int64_t madeNs) {
    return QDateTime::fromMSecsSinceEpoch(madeNs / 1000000)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What differs, a line each, in the player's language; hero and town names are the save's
// own bytes and stay as they are.
QStringList ChangeLines(const savefile::SaveDiff& diff) {
    // The lines keep the order of the diff, and an empty list means it had nothing to say.
    // CopiesChange shows its own sentence for that case.
    QStringList lines;
    for (const savefile::Sentence& line : diff.saidLines())
        lines << controls::Translated(line);
    return lines;
}

} // namespace

// Only builds and wires the controls; the list stays empty until loadCopies runs. The session is
// held by reference, so it must outlive the window. The widgets are children of the window, which
// deletes them.
TBackupCopies::TBackupCopies(controls::Session& session)
    : VForm(QCoreApplication::translate("TBackupCopies", "Backups"), kClient, Border::ToolNoIcons),
      session_(session) {
    setObjectName(QStringLiteral("Backups"));
    setFont(controls::SansSerifFont(11));

    copiesLabel_ = new QLabel(
        QCoreApplication::translate("TBackupCopies", "&Copies of this save, newest first:"), this);
    copiesLabel_->setGeometry(kCopiesLabel);
    copiesList_ = new QListWidget(this);
    copiesList_->setObjectName(QStringLiteral("Copies"));
    copiesList_->setGeometry(kCopiesList);
    copiesList_->setAccessibleName(QCoreApplication::translate("TBackupCopies", "Copies"));
    // The buddy gives the label's Alt shortcut a target: the key moves the focus to the list.
    copiesLabel_->setBuddy(copiesList_);
    changesLabel_ =
        new QLabel(QCoreApplication::translate("TBackupCopies",
                                               "C&hanges from this copy to the save as it is now:"),
                   this);
    changesLabel_->setGeometry(kChangesLabel);
    changesText_ = new QPlainTextEdit(this);
    changesText_->setObjectName(QStringLiteral("Changes"));
    changesText_->setGeometry(kChangesText);
    changesText_->setReadOnly(true);
    changesText_->setAccessibleName(QCoreApplication::translate("TBackupCopies", "Changes"));
    changesLabel_->setBuddy(changesText_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setGeometry(kMessage);
    message_->setWordWrap(true);
    putBackButton_ = controls::MakeBigButton(
        this, QCoreApplication::translate("TBackupCopies", "&Put this copy back"), kPutBack.x(),
        kPutBack.y());
    putBackButton_->setObjectName(QStringLiteral("PutBack"));
    // Only the width is set here; the height stays as MakeBigButton chose it.
    putBackButton_->resize(kPutBackWidth, putBackButton_->height());
    closeButton_ = controls::MakeBigButton(
        this, QCoreApplication::translate("TBackupCopies", "Cl&ose"), kClose.x(), kClose.y());
    closeButton_->setObjectName(QStringLiteral("Close"));
    openFolderButton_ = new QPushButton(
        QCoreApplication::translate("TBackupCopies", "Open the Backups &folder"), this);
    openFolderButton_->setObjectName(QStringLiteral("OpenFolder"));
    openFolderButton_->setGeometry(kOpenFolder);
    // Close is made before the folder button, so the order of creation would tab to it first. This
    // chain follows the layout instead: list, changes, then the buttons from left to right.
    setTabOrder(copiesList_, changesText_);
    setTabOrder(changesText_, putBackButton_);
    setTabOrder(putBackButton_, openFolderButton_);
    setTabOrder(openFolderButton_, closeButton_);
    setFirstField(copiesList_);

    connect(copiesList_, &QListWidget::currentRowChanged, this, [this] { CopiesChange(); });
    // No modal result is bound to this button: PutBackClick ends the window itself once the copy
    // is in place, so a failure or a declined question leaves it open.
    bindButton(putBackButton_, controls::kModalNone, [this] { PutBackClick(); });
    bindButton(closeButton_, controls::kModalCancel);
    bindButton(openFolderButton_, controls::kModalNone, [this] { OpenFolderClick(); });
    setEscapeButton(closeButton_); // it only closes: nothing is written
}

// False means only that the session has no open save, and then the controls are left untouched. An
// empty list or a failed listing still returns true, with the reason shown in the message line.
bool TBackupCopies::loadCopies() {
    const std::string path = session_.openSavePath();
    if (path.empty()) return false;
    const savefile::Outcome listed = savefile::ListBackups(path, copies_);
    message_->clear();
    // By now copies_ holds the new entries while the widget still has its old rows. With signals
    // on, clearing could run CopiesChange on a row number that no longer matches its copy.
    copiesList_->blockSignals(true);
    copiesList_->clear();
    for (const savefile::BackupCopy& copy : copies_)
        copiesList_->addItem(Made(copy.madeNs) + QStringLiteral("    ") +
                             QFile::decodeName(copy.name.c_str()));
    copiesList_->blockSignals(false);
    putBackButton_->setEnabled(!copies_.empty());
    if (copies_.empty()) {
        changesText_->clear();
        message_->setText(listed.ok()
                              ? QCoreApplication::translate(
                                    "TBackupCopies",
                                    "No copies of this save yet: the editor makes one before "
                                    "it writes into it.")
                              : DescribeFailure(listed, SaveAction::Reading));
        // With no copies the list is empty and the put back button disabled, so the focus starts
        // on Close.
        setFirstField(closeButton_);
        return true;
    }
    setFirstField(copiesList_);
    copiesList_->setCurrentRow(0);
    // Called directly because setCurrentRow emits nothing when row 0 is already current, and the
    // changes must be filled in that case too.
    CopiesChange();
    return true;
}

// Both texts are cleared before anything can return, so an error never stands beside the lines of
// the copy picked before. Both files are read anew for each pick.
void TBackupCopies::CopiesChange() {
    const int row = copiesList_->currentRow();
    changesText_->clear();
    message_->clear();
    // The row is -1 when nothing is picked. Rows and copies_ share their index, as loadCopies adds
    // one row for each entry in order.
    if (row < 0 || row >= int(copies_.size())) return;
    const savefile::DiffOutcome compared =
        savefile::DiffSaveFiles(copies_[std::size_t(row)].path, session_.openSavePath());
    if (!compared.outcome.ok()) {
        message_->setText(DescribeFailure(compared.outcome, SaveAction::Reading));
        return;
    }
    // A mismatch is not a read failure: the outcome was ok, but there is no list of changes to
    // show.
    if (compared.mismatch) {
        message_->setText(QCoreApplication::translate(
            "TBackupCopies", "This copy is of another kind or length than the save; "
                             "it cannot be put back."));
        return;
    }
    const QStringList lines = ChangeLines(compared.diff);
    changesText_->setPlainText(
        lines.isEmpty()
            ? QCoreApplication::translate("TBackupCopies", "The save is as this copy is.")
            : lines.join(QLatin1Char('\n')));
}

// Defined here, where PutBackPrompt.h is included: the header only declares TPutBackPrompt, and
// unique_ptr needs the complete type to delete it.
TBackupCopies::~TBackupCopies() = default;

// The window keeps ownership, and later calls return the same prompt, so the pointer is good for
// as long as the window lives.
TPutBackPrompt* TBackupCopies::putBackPrompt() {
    if (!putBackPrompt_) putBackPrompt_ = std::make_unique<TPutBackPrompt>();
    return putBackPrompt_.get();
}

void TBackupCopies::OpenFolderClick() {
    message_->clear();
    // The picked copy's folder, where this save's copies are; else the Backups folder.
    const int row = copiesList_->currentRow();
    const QString folder =
        row >= 0 && row < int(copies_.size())
            ? QFileInfo(QFile::decodeName(copies_[std::size_t(row)].path.c_str())).absolutePath()
            : QFile::decodeName(savefile::BackupFolder().c_str());
    // The test for an empty name must come first: QDir takes an empty path as the working
    // directory, which would pass as existing.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        message_->setText(
            QCoreApplication::translate("TBackupCopies", "There is no Backups folder yet."));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        message_->setText(
            QCoreApplication::translate("TBackupCopies", "The file manager could not show %1.")
                .arg(folder));
}

void TBackupCopies::PutBackClick() {
    const int row = copiesList_->currentRow();
    if (row < 0 || row >= int(copies_.size())) return;
    // Held by value, so the copy that is restored and named in the final message is the one the
    // question was about, whatever happens to copies_ while the prompt is open.
    const savefile::BackupCopy copy = copies_[std::size_t(row)];
    // Said before anything is written: what the save will be, from what it is now.
    const savefile::DiffOutcome compared =
        savefile::DiffSaveFiles(session_.openSavePath(), copy.path);
    // The comparison here runs from the save to the copy, the reverse of CopiesChange, so the
    // question tells what putting back will do. If either file can't be read, this stops before
    // asking or writing.
    if (!compared.outcome.ok()) {
        message_->setText(DescribeFailure(compared.outcome, SaveAction::Reading));
        return;
    }
    // A copy of another kind or length is refused below: there is nothing to ask about.
    if (!compared.mismatch) {
        TPutBackPrompt* question = putBackPrompt();
        question->ask(Made(copy.madeNs), ChangeLines(compared.diff));
        // Any answer but OK returns with nothing written and this window still open.
        if (question->showModal() != controls::kModalOk) return;
    }
    if (const savefile::Outcome restored =
            savefile::RestoreCopy(session_.openSavePath(), copy.path);
        !restored.ok()) {
        // Described as a failure of writing, unlike the comparison above, which only reads.
        message_->setText(DescribeFailure(restored, SaveAction::Writing));
        return;
    }
    // Told through the session because this window, with its own message line, is about to close.
    session_.ShowMessage(QCoreApplication::translate("TBackupCopies", "The copy of %1 was put back")
                             .arg(Made(copy.madeNs)));
    // Reached only after RestoreCopy succeeded, so a caller that gets kModalOk knows the save file
    // was replaced and that what it read from it before may be out of date.
    setModalResult(controls::kModalOk);
    done(controls::kModalOk);
}
