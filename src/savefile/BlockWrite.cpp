// SPDX-License-Identifier: MIT
// The one way bytes get into a save: the lock, the checks under it and the block write.
#include "SaveFile.h"

#include "Backups.h"
#include "SaveFileAccess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

using namespace internal;

namespace {

bool CannotReserve(int error) {
    // The file system has no way to reserve: go on, the old bytes are put back on failure.
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// Puts `old` back where a failed write of the block began. Damaged when that fails and the
// file does not read as before either (a put-back into a hole on a full disk fails, yet the
// hole still reads as the zeros it held).
Outcome PutBack(SaveFile& file, std::int64_t offset, const std::vector<std::uint8_t>& old,
                Outcome failure) {
    Outcome put = file.write(offset, old.data(), old.size());
    bool restored = put.ok();
    if (!restored) {
        std::vector<std::uint8_t> now(old.size());
        restored = SaveFileAccess::readInto(file, offset, now.data(), now.size()) == now.size() &&
                   now == old;
    }
    if (restored) {
        put = file.sync();
        restored = put.ok();
    }
    if (!restored) {
        failure.status = Status::Damaged;
        failure.restoreReason = put.reason;
    }
    return failure;
}

bool InsideFile(const BlockPiece& piece, std::int64_t size) {
    return piece.offset >= 0 &&
           piece.offset + static_cast<std::int64_t>(piece.bytes.size()) <= size;
}

// How long a writer waits for another one to finish: a write takes milliseconds (a copy of
// the save, then one block), so this covers many of them and still answers a player soon.
constexpr auto kLockWait = std::chrono::seconds(3);

} // namespace

bool internal::SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name `path` still leads to the file `held` describes: a copy put back (or the
// game saving anew) renames another file over the name, and a write into the old one would
// land in a file nobody sees.
Outcome internal::StillNamed(const std::string& path, const struct stat& held) {
    struct stat named;
    if (Files().stat(path.c_str(), &named) != 0) {
        if (errno == ENOENT) return Failure(Status::Replaced);
        return CallFailure(Status::CannotOpen, FileOp::Stat, errno);
    }
    if (!SameFile(named, held)) return Failure(Status::Replaced);
    return {};
}

// Takes the save's lock, waiting a little while another writer holds it, then checks that
// the name still leads to the file held. Every check and write after this is under the lock,
// which is held until the file is closed.
Outcome internal::LockSave(const SaveFile& file, const std::string& path, struct stat& held) {
    FileSystem& files = Files();
    const int fd = SaveFileAccess::fd(file);
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    // Short steps of uneven length, so two waiting writers do not keep meeting.
    unsigned step = static_cast<unsigned>(::getpid());
    while (files.lock(fd) != 0) {
        if (errno != EAGAIN && errno != EINTR)
            return CallFailure(Status::WriteFailed, FileOp::Lock, errno);
        if (std::chrono::steady_clock::now() >= deadline) return Failure(Status::Busy);
        step = step * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + (step >> 16) % 9));
    }
    if (files.fstat(fd, &held) != 0) return CallFailure(Status::ReadFailed, FileOp::FStat, errno);
    return StillNamed(path, held);
}

// Writes `block` over `old` at `first` of the locked save, whose copy is made: the space
// first, one write, a sync; the old bytes go back when the write or the sync fails.
Outcome internal::WriteLockedBlock(SaveFile& file, const std::string& path, std::int64_t first,
                                   const std::vector<std::uint8_t>& old,
                                   const std::vector<std::uint8_t>& block) {
    // The space first, so a full disk stops the block before any byte of it is written
    // (a save with holes in it needs new blocks for bytes that were zero).
    if (Files().reserve(SaveFileAccess::fd(file), static_cast<off_t>(first),
                        static_cast<off_t>(block.size())) != 0 &&
        !CannotReserve(errno))
        return CallFailure(Status::WriteFailed, FileOp::Reserve, errno);

    if (Outcome written = file.write(first, block.data(), block.size()); !written.ok())
        return PutBack(file, first, old, written);
    if (Outcome synced = file.sync(); !synced.ok()) return PutBack(file, first, old, synced);
    NoteOwnWrite(path, first, old, block);
    NoteOwnStamp(path, SaveFileAccess::fd(file));
    return {};
}

// Closes the save after its write, which lets the lock go.
Outcome internal::CloseWritten(SaveFile& file) {
    return file.close();
}

namespace {

Outcome WriteOpenSave(SaveFile& file, const std::string& path, SaveType named,
                      const std::vector<BlockPiece>& pieces,
                      const std::vector<BlockPiece>& expected) {
    // Everything from here to the close is one transaction: another writer waits for it, and
    // what this one checks cannot change before it writes.
    struct stat held;
    if (Outcome locked = LockSave(file, path, held); !locked.ok()) return locked;
    std::int64_t size = 0;
    if (Outcome sized = SizeOf(file, size); !sized.ok()) return sized;
    // Checked on the very handle that writes, just before writing: the file may have been
    // replaced or changed since it was opened in the window.
    if (Outcome checked = CheckContent(file, path, named, size); !checked.ok()) return checked;
    // A write never extends the save.
    std::int64_t first = size, end = 0;
    for (const std::vector<BlockPiece>* list : {&pieces, &expected})
        for (const BlockPiece& piece : *list) {
            if (!InsideFile(piece, size)) return Failure(Status::TooShort);
            if (piece.bytes.empty()) continue;
            first = std::min(first, piece.offset);
            end = std::max(end, piece.offset + static_cast<std::int64_t>(piece.bytes.size()));
        }
    if (first >= end) return {};

    // The block as the file holds it now, read on this handle under the lock: the bytes
    // between the pieces go back as they are, and what the caller read must still be there.
    std::vector<std::uint8_t> old(static_cast<std::size_t>(end - first));
    const std::size_t got = SaveFileAccess::readInto(file, first, old.data(), old.size());
    if (Outcome read = AfterReads(file); !read.ok()) return read;
    if (got != old.size()) return Failure(Status::TooShort);
    for (const BlockPiece& piece : expected)
        if (!std::equal(piece.bytes.begin(), piece.bytes.end(),
                        old.begin() + (piece.offset - first)))
            return Failure(Status::Changed);
    std::vector<std::uint8_t> block = old;
    for (const BlockPiece& piece : pieces)
        std::copy(piece.bytes.begin(), piece.bytes.end(), block.begin() + (piece.offset - first));

    if (Outcome copied = BackUpBeforeWrite(path, SaveFileAccess::fd(file), size); !copied.ok())
        return copied;
    if (Outcome written = WriteLockedBlock(file, path, first, old, block); !written.ok())
        return written;
    return CloseWritten(file);
}

} // namespace

Outcome WriteSaveBlock(const std::string& path, const std::vector<BlockPiece>& pieces,
                       const std::vector<BlockPiece>& expected) {
    const std::optional<SaveType> kind = TypeOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    Outcome failure;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Update, failure);
    if (!file) return failure;
    return WriteOpenSave(*file, path, *kind, pieces, expected);
}

Outcome WriteRecordBlock(const std::string& path, int slot, std::vector<BlockPiece> pieces,
                         std::vector<BlockPiece> expected) {
    HeroTableLayout layout{};
    const std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    layout = kind->layout;
    if (!SlotExists(slot)) return Failure(Status::WriteFailed, EINVAL);
    for (std::vector<BlockPiece>* list : {&pieces, &expected})
        for (BlockPiece& piece : *list)
            piece.offset = FieldOffset(layout, slot, static_cast<std::int32_t>(piece.offset));
    return WriteSaveBlock(path, pieces, expected);
}

Outcome WriteSaveBlock(const std::string& path, std::int64_t offset,
                       std::span<const std::uint8_t> bytes,
                       const std::vector<BlockPiece>& expected) {
    if (bytes.empty()) return {};
    return WriteSaveBlock(path, {{offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}},
                          expected);
}

} // namespace savefile
