// SPDX-License-Identifier: MIT
// The copies of a save made before the program writes into it, so a player can always go
// back to the save as it was before any change the program made.
#pragma once

#include "SaveFile.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

constexpr int kBackupsKept = 20; // per save name; older copies of that save are removed
constexpr const char* kBackupFolderName = "Backups";

// The folder copies go to, as an absolute path (made when first needed); empty turns the
// copies off. Setting it starts a new run: every save is copied again before its next write.
// Each save's copies are in a folder of their own in it (CopiesFolderName):
// "Backups/SAVE1.GM1 copies/SAVE1 2026-12-23 21-05-09.GM1". Copies that lie in the folder
// itself, as versions before kept them all, are still listed, and move into the save's folder
// when the program first makes it.
void SetBackupFolder(const std::string& folder);
const std::string& BackupFolder();

// "SAVE1.GM1" -> "SAVE1.GM1 copies": the save's whole name, so saves whose names differ in
// case or only in their extension have folders apart, and never a save's or a copy's name
// (those end in the save's extension), so a save or copy a player put into Backups by hand
// never stands where the folder goes.
std::string CopiesFolderName(std::string_view saveName);

// "SAVE1.GM1" copied at 2026-12-23 21:05:09 is "SAVE1 2026-12-23 21-05-09.GM1": it keeps
// its extension, so the editor and the game still know its kind. `attempt` > 1 adds " (n)"
// for copies made within the same second.
std::string BackupName(std::string_view saveName, const std::tm& when, int attempt = 1);
// For a name BackupName made for `saveName`: a key that sorts the copies by their names.
// Nothing else (other files, other saves' copies) has one.
std::optional<std::string> BackupOrderKey(std::string_view entry, std::string_view saveName);

// Before a write into the save open as `fd` (`size` bytes long): copies it into its folder in
// the backup folder unless its bytes are the ones last copied or last written by this program in
// this run. The copy is streamed, written under a temporary name, synced and only then given its
// name, so a copy under a copy's name is always whole. Then the oldest copies of that save
// beyond kBackupsKept are removed, never the one just made. Only the save's own folder is
// listed, apart from the one time its folder is made. A copy that fails is removed again and
// reported (BackupFailed, with the failed call and the copy's path).
// `always`: copies it even as this run last copied or wrote it.
Outcome BackUpBeforeWrite(const std::string& path, int fd, std::int64_t size, bool always = false);
// The save at `path` was replaced as a whole by this program: what it held before is no
// longer known, so the next write copies it first.
void ForgetOwnState(const std::string& path);

// Streams the first `size` bytes of the open file `from` into the open file `to`, a chunk at
// a time: 0, else the errno with the call that failed in `failed`.
int StreamBytes(int from, int to, std::int64_t size, FileOp& failed);
// Flushes a folder's entries, so a name just given survives a crash with the bytes: 0, else
// the errno with the call that failed in `failed`.
int SyncFolder(const std::string& folder, FileOp& failed);

struct BackupCopy {
    std::string path;    // in the save's folder in the backup folder (or, left by an older
                         // version, in the backup folder itself)
    std::string name;    // "SAVE1 2026-12-23 21-05-09.GM1"
    std::int64_t madeNs; // when it was made (written), in nanoseconds since 1970
};
// The copies of the save at `path` in the backup folder, newest first: those in its own
// folder and those an older version left in the backup folder itself.
std::vector<BackupCopy> ListBackups(const std::string& path);
// After this program wrote `after` over `before` at `offset` of the save: its new bytes are
// the program's own, and need no copy before the next write.
void NoteOwnWrite(const std::string& path, std::int64_t offset,
                  std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

} // namespace savefile
