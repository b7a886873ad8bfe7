// SPDX-License-Identifier: MIT
// The open save watched on disk: players keep the editor open while the game saves, and
// should learn that the save changed before they edit what they see.
#include "MainForm.h"

#include <QFile>
#include <QFileSystemWatcher>

void TMainForm::watchOpenSave(const QByteArray& nativePath) {
    if (const QStringList watched = saveWatcher_->files(); !watched.isEmpty())
        saveWatcher_->removePaths(watched);
    knownStamp_.reset();
    if (nativePath.isEmpty()) return;
    knownStamp_ = savefile::StampOf(nativePath.toStdString());
    saveWatcher_->addPath(QFile::decodeName(nativePath));
}

void TMainForm::onSaveFileChanged() {
    const std::string path = openSavePath();
    if (path.empty()) return;
    // A save replaced by another file under its name is no longer watched: watch the new one.
    if (saveWatcher_->files().isEmpty()) saveWatcher_->addPath(QFile::decodeName(path.c_str()));
    const std::optional<savefile::FileStamp> now = savefile::StampOf(path);
    if (now && (now == knownStamp_ || now == savefile::OwnWriteStamp(path))) return;
    knownStamp_ = now;
    // The notice comes a moment after the change: a message given since (a write refused
    // because of it) already speaks of the save as it is now, and stays.
    if (now && lastMessageAt_.isValid() &&
        lastMessageAt_.toMSecsSinceEpoch() >= now->modifiedNs / 1000000)
        return;
    ShowMessage(now ? tr("Another program changed the save on disk: pick the hero "
                         "again to see it as it is now.")
                    : tr("Another program removed or renamed the open save."));
}
