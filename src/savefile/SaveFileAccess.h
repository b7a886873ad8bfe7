// SPDX-License-Identifier: MIT
// What the files of the save's transfers share: a SaveFile's private block read, the
// failures as outcomes, the content check on an open file, the lock and the checked block
// write. Only the files of this folder that do the transfers include it.
#pragma once

#include "SaveFile.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace savefile {

// The transfers' view of a SaveFile's private block read, descriptor and read error.
struct SaveFileAccess {
    static std::size_t readInto(const SaveFile& file, std::int64_t offset, std::uint8_t* data,
                                std::size_t count) {
        return file.readInto(offset, data, count);
    }
    static int readError(const SaveFile& file) { return file.readError_; }
    static int fd(const SaveFile& file) { return file.fd_; }
};

namespace internal {

// An outcome of `status` with the system's text for `error` (none for 0).
Outcome Failure(Status status, int error = 0);
// The same, failed at the call `op`.
Outcome CallFailure(Status status, FileOp op, int error);
// The kind a name gives, as SaveKindOf tells it.
std::optional<SaveType> TypeOf(const std::string& path);
bool SlotExists(int slot);
// ReadFailed when a read of `file` failed for another reason than the end of file.
Outcome AfterReads(const SaveFile& file);
Outcome SizeOf(const SaveFile& file, std::int64_t& size);

// Whether the open file holds the save its name says, as far as the file goes.
Outcome CheckContent(const SaveFile& file, const std::string& path, SaveType named,
                     std::int64_t size);

// Keeps the stamp of the save as this program's write left it (OwnWriteStamp).
void NoteOwnStamp(const std::string& path, int fd);

bool SameFile(const struct stat& a, const struct stat& b);
// Whether the name `path` still leads to the file `held` describes.
Outcome StillNamed(const std::string& path, const struct stat& held);
// Takes the save's lock (Busy when another writer keeps it), then checks that the name
// still leads to the file held.
Outcome LockSave(const SaveFile& file, const std::string& path, struct stat& held);
// Writes `block` over `old` at `first` of the locked save, whose copy is made; the old
// bytes go back when the write or the sync fails.
Outcome WriteLockedBlock(SaveFile& file, const std::string& path, std::int64_t first,
                         const std::vector<std::uint8_t>& old,
                         const std::vector<std::uint8_t>& block);
// Closes the save after its write, which lets the lock go.
Outcome CloseWritten(SaveFile& file);

} // namespace internal

} // namespace savefile
