// SPDX-License-Identifier: MIT
// The copy of a save made before the program first writes into it during a run, so a
// player can always go back to the save as it was.
#pragma once

#include "SaveFile.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace savefile {

constexpr int kBackupsKept = 20; // per save name; older copies of that save are removed
constexpr const char* kBackupFolderName = "Backups";

// The folder copies go to, as an absolute path (made when first needed); empty turns the
// copies off. Setting it starts a new run: every save is copied again before its next write.
void SetBackupFolder(const std::string& folder);
const std::string& BackupFolder();

// "SAVE1.GM1" copied at 2026-12-23 21:05:09 is "SAVE1 2026-12-23 21-05-09.GM1": it keeps
// its extension, so the editor and the game still know its kind. `attempt` > 1 adds " (n)"
// for copies made within the same second.
std::string BackupName(std::string_view saveName, const std::tm& when, int attempt = 1);
// For a name BackupName made for `saveName`: a key that sorts the copies oldest first.
// Nothing else (other files, other saves' copies) has one.
std::optional<std::string> BackupOrderKey(std::string_view entry, std::string_view saveName);

// Whether the save at `path` (the file `info` describes) still needs its copy in this run.
bool NeedsBackup(const std::string& path, const struct stat& info);
// Writes `contents` as the copy of the save at `path`, then removes the oldest copies of
// that save beyond kBackupsKept. A copy that fails is removed again and reported
// (BackupFailed, with the failed call and the copy's path).
Outcome MakeBackup(const std::string& path, const struct stat& info,
                   const std::vector<std::uint8_t>& contents);

} // namespace savefile
