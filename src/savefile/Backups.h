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

constexpr int kBackupsKept = 20; // per save; older copies of that save are removed
constexpr const char* kBackupFolderName = "Backups";
// In each save's folder of copies: the save's full path, for a person looking into Backups.
constexpr const char* kSavePathNote = "save path.txt";

// The folder copies go to, as an absolute path (made when first needed); empty turns the
// copies off. Setting it starts a new run: every save is copied again before its next write.
// Each save's copies are in a folder of their own in it (CopiesFolderName), with the save's
// path in kSavePathNote: "Backups/SAVE1.GM1 copies 5c1d0e2f9a8b7c6d/SAVE1 2026-12-23
// 21-05-09.GM1". The folders are opened without following links: a link there is refused.
void SetBackupFolder(const std::string& folder);
const std::string& BackupFolder();

// The save's path as its copies are kept by: absolute, with every link resolved, since a
// write through a link writes the file it leads to (a link and its target are one save).
std::string FullSavePath(const std::string& path);
// "/games/a/SAVE1.GM1" -> "SAVE1.GM1 copies 5c1d0e2f9a8b7c6d": the save's name and a hash
// of its full path, so saves of one name in two folders never share copies. Never a save's
// or a copy's name (those end in the save's extension).
std::string CopiesFolderName(const std::string& path);
// "SAVE1.GM1" -> "SAVE1.GM1 copies": where earlier versions kept the copies of every save of
// that name. Its copies, and those that lie in the backup folder itself as versions before
// that left them, are listed for a save where they are of its game (the same kind, length
// and map); they are never moved nor removed.
std::string EarlierCopiesFolderName(std::string_view saveName);

// "SAVE1.GM1" copied at 2026-12-23 21:05:09 is "SAVE1 2026-12-23 21-05-09.GM1": it keeps
// its extension, so the editor and the game still know its kind. `attempt` > 1 adds " (n)"
// for copies made within the same second.
std::string BackupName(std::string_view saveName, const std::tm& when, int attempt = 1);
// For a name BackupName made for `saveName`: a key that sorts the copies by their names.
// Nothing else (other files, other saves' copies) has one.
std::optional<std::string> BackupOrderKey(std::string_view entry, std::string_view saveName);

// Before a write into the save open as `fd` (`size` bytes long): copies it into its folder in
// the backup folder unless its bytes are the ones last copied or last written by this program in
// this run. The copy is streamed, written under a temporary name (".SAVE1.GM1.PID-N.part"),
// synced and only then given its name, so a copy under a copy's name is always whole. Then the
// oldest copies of that save beyond kBackupsKept are removed, never the one just made, and the
// temporary files of runs whose process is gone. Only the save's own folder is listed. A copy
// that fails is removed again and reported (BackupFailed, with the failed call and the copy's
// path); a folder that is a link is refused (LinkedFolder).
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
    std::string path;    // in the save's folder in the backup folder (or, left by an earlier
                         // version, in the folder of its name or the backup folder itself)
    std::string name;    // "SAVE1 2026-12-23 21-05-09.GM1"
    std::int64_t madeNs; // when it was made (written), in nanoseconds since 1970
};
// The copies of the save at `path` in the backup folder into `copies`, newest first: those in
// its own folder and those of its game an earlier version left. LinkedFolder when a folder
// there is a link (nothing is listed through it).
Outcome ListBackups(const std::string& path, std::vector<BackupCopy>& copies);
std::vector<BackupCopy> ListBackups(const std::string& path);
// Before the file at `copyPath` is put back in place of the save at `path`: ForeignCopy
// when it is a copy in the backup folder made of another save (another save's folder, or an
// earlier version's copy of another name or game). Files elsewhere are the player's to name.
Outcome CheckCopyIsOfSave(const std::string& path, const std::string& copyPath);
// Puts the copy at `copyPath` back in place of the save at `path`, as a whole file, into the
// file the name leads to (through a link, its target): checks that the copy is a save of the
// same kind and length (else NotItsCopy) and not the save itself (SameFile), copies the save
// as it is now into the backup folder (so putting back can be undone), writes the copy's bytes
// into a new file beside the save with the save's owner, group and permissions, syncs it and
// renames it over the save. Until that rename the save is untouched; after it, the save is the
// copy's. A save with other names (hard links), or one whose owner or group a new file cannot
// have, is written in place instead, as a block like WriteSaveBlock's, so every name keeps it.
// A failure of the copy's own sets `ofCopy`. Under the save's lock, as every write.
Outcome RestoreCopy(const std::string& path, const std::string& copyPath);
// After this program wrote `after` over `before` at `offset` of the save: its new bytes are
// the program's own, and need no copy before the next write.
void NoteOwnWrite(const std::string& path, std::int64_t offset,
                  std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

} // namespace savefile
