// SPDX-License-Identifier: MIT
#include "SaveFile.h"

#include "Backups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

Outcome Failure(Status status, int error = 0) {
    Outcome outcome;
    outcome.status = status;
    if (error != 0) outcome.reason = ErrorText(error);
    return outcome;
}

Outcome CallFailure(Status status, FileOp op, int error) {
    Outcome outcome = Failure(status, error);
    outcome.failedOp = op;
    return outcome;
}

// The kind a name gives, as SaveKindOf tells it.
std::optional<SaveType> TypeOf(const std::string& path) {
    const std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return std::nullopt;
    return kind->type;
}

bool SlotExists(int slot) {
    return slot >= 0 && slot < kHeroSlotCount;
}

// What a file that is not a plain one is, for the message; empty for a plain file.
std::string NotPlainFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

// Why a file that `info` describes cannot be a save: a folder, or not a plain file at all.
std::optional<Outcome> Unfit(const struct stat& info, FileOp op) {
    if (S_ISDIR(info.st_mode)) return CallFailure(Status::CannotOpen, op, EISDIR);
    std::string what = NotPlainFile(info.st_mode);
    if (what.empty()) return std::nullopt;
    Outcome outcome = CallFailure(Status::NotAFile, op, 0);
    outcome.reason = std::move(what);
    return outcome;
}

} // namespace

// The transfers' view of a SaveFile's private block read, descriptor and read error.
struct SaveFileAccess {
    static std::size_t readInto(const SaveFile& file, std::int64_t offset, std::uint8_t* data,
                                std::size_t count) {
        return file.readInto(offset, data, count);
    }
    static int readError(const SaveFile& file) { return file.readError_; }
    static int fd(const SaveFile& file) { return file.fd_; }
};

std::optional<SaveFile> SaveFile::open(const std::string& path, Mode mode, Outcome& failure) {
    FileSystem& files = Files();
    const auto refuse = [&](Status status, FileOp op, int error) {
        failure = CallFailure(status, op, error);
        return std::nullopt;
    };
    // Looked at by name first: opening a FIFO waits for a writer, and opening a device
    // can do things of its own. A link counts as what it points to.
    struct stat info;
    if (files.stat(path.c_str(), &info) != 0)
        return refuse(Status::CannotOpen, FileOp::Stat, errno);
    if (std::optional<Outcome> unfit = Unfit(info, FileOp::Stat)) {
        failure = std::move(*unfit);
        return std::nullopt;
    }
    // Update never creates nor truncates: a missing file is an error, not a new save.
    // O_NONBLOCK: whatever was put under the name since the look above, open returns.
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    int fd;
    do {
        fd = files.open(path.c_str(), flags, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(Status::CannotOpen, FileOp::Open, errno);
    SaveFile file(fd);
    if (files.fstat(fd, &info) != 0) return refuse(Status::CannotOpen, FileOp::FStat, errno);
    if (std::optional<Outcome> unfit = Unfit(info, FileOp::FStat)) {
        failure = std::move(*unfit);
        return std::nullopt;
    }
    return std::optional<SaveFile>(std::move(file));
}

std::optional<SaveFile> SaveFile::open(const std::string& path, Mode mode, std::string* reason) {
    Outcome failure;
    std::optional<SaveFile> file = open(path, mode, failure);
    if (!file && reason) *reason = failure.reason;
    return file;
}

SaveFile::SaveFile(SaveFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), readError_(std::exchange(other.readError_, 0)) {}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) Files().close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        readError_ = std::exchange(other.readError_, 0);
    }
    return *this;
}

SaveFile::~SaveFile() {
    if (fd_ >= 0) Files().close(fd_);
}

std::int64_t SaveFile::size() const {
    struct stat info;
    if (Files().fstat(fd_, &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::size_t SaveFile::readInto(std::int64_t offset, std::uint8_t* data, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            Files().pread(fd_, data + done, count - done,
                          static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break; // end of file: the rest keeps the caller's fill
        } else if (errno != EINTR) {
            if (readError_ == 0) readError_ = errno;
            break;
        }
    }
    return done;
}

int SaveFile::readByte(std::int64_t offset) const {
    std::uint8_t byte = 0;
    return readInto(offset, &byte, 1) == 1 ? byte : -1;
}

int SaveFile::readWord(std::int64_t offset) const {
    std::uint8_t bytes[2] = {0xFF, 0xFF};
    readInto(offset, bytes, 2);
    return bytes[0] | (bytes[1] << 8);
}

std::string SaveFile::readName(std::int64_t offset) const {
    std::uint8_t buffer[kNameLength + 1];
    std::memset(buffer, 0xFF, kNameLength);
    readInto(offset, buffer, kNameLength);
    buffer[kNameLength] = 0;
    return std::string(reinterpret_cast<const char*>(buffer));
}

bool SaveFile::write(std::int64_t offset, const std::uint8_t* data, std::size_t count,
                     std::string* reason) {
    if (const int error = WriteWhole(fd_, data, count, static_cast<off_t>(offset)); error != 0) {
        if (reason) *reason = ErrorText(error);
        return false;
    }
    return true;
}

bool SaveFile::sync(std::string* reason) {
    if (Files().fsync(fd_) != 0) {
        if (reason) *reason = ErrorText(errno);
        return false;
    }
    return true;
}

bool SaveFile::close(std::string* reason) {
    if (fd_ < 0) return true;
    // The descriptor is gone after close() even when it reports an error; never retry it.
    const int result = Files().close(std::exchange(fd_, -1));
    if (result != 0) {
        if (reason) *reason = ErrorText(errno);
        return false;
    }
    return true;
}

namespace {

// Counts first, then codes, then skills.
void ReadFields(const SaveFile& file, const HeroTableLayout& layout, int slot, HeroFields& out) {
    for (int i = 0; i < kArmySlotCount; ++i)
        out.counts[static_cast<std::size_t>(i)] =
            file.readWord(FieldOffset(layout, slot, kCountsOffset + 2 * i));
    for (int i = 0; i < kArmySlotCount; ++i)
        out.codes[static_cast<std::size_t>(i)] =
            file.readByte(FieldOffset(layout, slot, kCreatureCodesOffset + i));
    for (int i = 0; i < kSkillCount; ++i)
        out.skills[static_cast<std::size_t>(i)] =
            file.readByte(FieldOffset(layout, slot, kSkillsOffset + i));
}

Outcome AfterReads(const SaveFile& file) {
    const int error = SaveFileAccess::readError(file);
    return error != 0 ? CallFailure(Status::ReadFailed, FileOp::Read, error) : Outcome{};
}

// What every transfer of one slot starts with: the layout from the name, a slot that
// exists, and the save opened in `mode`.
Outcome OpenSlot(const std::string& path, int slot, SaveFile::Mode mode, HeroTableLayout& layout,
                 std::optional<SaveFile>& file) {
    const std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    layout = kind->layout;
    if (!SlotExists(slot))
        return Failure(mode == SaveFile::Mode::Read ? Status::ReadFailed : Status::WriteFailed,
                       EINVAL);
    Outcome failure;
    file = SaveFile::open(path, mode, failure);
    if (!file) return failure;
    return {};
}

// The check's verdict as an outcome: what the contents are and what to rename the file to.
Outcome Verdict(const std::string& path, SaveType named, const ContentCheck& check,
                std::int64_t size) {
    switch (check.result) {
    case ContentCheck::Result::Fits:
        return {};
    case ContentCheck::Result::TooLarge: {
        Outcome outcome = Failure(Status::TooLarge);
        outcome.size = size;
        return outcome;
    }
    case ContentCheck::Result::NotASave:
        return Failure(Status::NotHeroes2);
    case ContentCheck::Result::OtherKind: {
        Outcome outcome = Failure(Status::OtherKind);
        outcome.named = named;
        outcome.found = check.found;
        outcome.renameTo = RenamedFor(path, check.found);
        return outcome;
    }
    case ContentCheck::Result::WrongSlot: {
        Outcome outcome = Failure(Status::WrongSlot);
        outcome.named = named;
        outcome.slot = check.slot;
        return outcome;
    }
    }
    return Failure(Status::NotHeroes2);
}

// Whether the open file holds the save its name says, as far as the file goes.
Outcome CheckContent(const SaveFile& file, const std::string& path, SaveType named,
                     std::int64_t size) {
    const std::size_t wanted = std::min<std::size_t>(ContentCheckLength(named),
                                                     size > 0 ? static_cast<std::size_t>(size) : 0);
    std::vector<std::uint8_t> head(wanted);
    const std::size_t got = SaveFileAccess::readInto(file, 0, head.data(), head.size());
    if (Outcome read = AfterReads(file); !read.ok()) return read;
    return Verdict(path, named, CheckContent(named, head.data(), got, size), size);
}

Outcome SizeOf(const SaveFile& file, std::int64_t& size) {
    size = file.size();
    if (size < 0) return CallFailure(Status::ReadFailed, FileOp::FStat, errno);
    return {};
}

FileStamp StampFrom(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::map<std::string, FileStamp>& OwnStamps() {
    static std::map<std::string, FileStamp> stamps;
    return stamps;
}

// Bookkeeping for the window that watches the save, so it can tell its own writes from
// another program's; it decides nothing about what is written, so it is not a file call
// of the writes (those all go through Files()).
void NoteOwnStamp(const std::string& path, int fd) {
    struct stat info;
    if (::fstat(fd, &info) == 0)
        OwnStamps()[path] = StampFrom(info);
    else
        OwnStamps().erase(path);
}

bool CannotReserve(int error) {
    // The file system has no way to reserve: go on, the old bytes are put back on failure.
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// Puts `old` back where a failed write of the block began. Damaged when that fails and the
// file does not read as before either (a put-back into a hole on a full disk fails, yet the
// hole still reads as the zeros it held).
Outcome PutBack(SaveFile& file, std::int64_t offset, const std::vector<std::uint8_t>& old,
                Outcome failure) {
    std::string reason;
    bool restored = file.write(offset, old.data(), old.size(), &reason);
    if (!restored) {
        std::vector<std::uint8_t> now(old.size());
        restored = SaveFileAccess::readInto(file, offset, now.data(), now.size()) == now.size() &&
                   now == old;
    }
    if (restored && !file.sync(&reason)) restored = false;
    if (!restored) {
        failure.status = Status::Damaged;
        failure.restoreReason = reason;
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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name `path` still leads to the file `held` describes: a copy put back (or the
// game saving anew) renames another file over the name, and a write into the old one would
// land in a file nobody sees.
Outcome StillNamed(const std::string& path, const struct stat& held) {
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
Outcome LockSave(const SaveFile& file, const std::string& path, struct stat& held) {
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
Outcome WriteLockedBlock(SaveFile& file, const std::string& path, std::int64_t first,
                         const std::vector<std::uint8_t>& old,
                         const std::vector<std::uint8_t>& block) {
    // The space first, so a full disk stops the block before any byte of it is written
    // (a save with holes in it needs new blocks for bytes that were zero).
    if (Files().reserve(SaveFileAccess::fd(file), static_cast<off_t>(first),
                        static_cast<off_t>(block.size())) != 0 &&
        !CannotReserve(errno))
        return CallFailure(Status::WriteFailed, FileOp::Reserve, errno);

    std::string reason;
    if (!file.write(first, block.data(), block.size(), &reason)) {
        Outcome failure = CallFailure(Status::WriteFailed, FileOp::Write, 0);
        failure.reason = reason;
        return PutBack(file, first, old, failure);
    }
    if (!file.sync(&reason)) {
        Outcome failure = CallFailure(Status::WriteFailed, FileOp::Sync, 0);
        failure.reason = reason;
        return PutBack(file, first, old, failure);
    }
    NoteOwnWrite(path, first, old, block);
    NoteOwnStamp(path, SaveFileAccess::fd(file));
    return {};
}

// Closes the save after its write, which lets the lock go.
Outcome CloseWritten(SaveFile& file) {
    std::string reason;
    if (!file.close(&reason)) {
        Outcome failure = CallFailure(Status::CloseFailed, FileOp::Close, 0);
        failure.reason = reason;
        return failure;
    }
    return {};
}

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

Outcome ReadSaveListing(const std::string& path, SaveListing& out) {
    const std::optional<SaveType> kind = TypeOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    const HeroTableLayout layout = LayoutOf(*kind);
    Outcome failure;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Read, failure);
    if (!file) return failure;
    std::int64_t size = 0;
    if (Outcome sized = SizeOf(*file, size); !sized.ok()) return sized;
    if (Outcome checked = CheckContent(*file, path, *kind, size); !checked.ok()) return checked;
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        out.names[static_cast<std::size_t>(slot)] =
            file->readName(FieldOffset(layout, slot, kNameOffset));
    ReadFields(*file, layout, 0, out.slot0);
    return AfterReads(*file);
}

Outcome ReadHeroFields(const std::string& path, int slot, HeroFields& out) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Read, layout, file); !opened.ok())
        return opened;
    ReadFields(*file, layout, slot, out);
    return AfterReads(*file);
}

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

namespace {

// The fields as WriteHeroFields stores them; a value of -1 (past the end) gives no bytes.
std::vector<BlockPiece> FieldBytes(const HeroFields& fields) {
    std::vector<BlockPiece> pieces;
    for (int i = 0; i < kSkillCount; ++i)
        if (const int skill = fields.skills[static_cast<std::size_t>(i)]; skill >= 0)
            pieces.push_back({kSkillsOffset + i, {static_cast<std::uint8_t>(skill & 0xFF)}});
    for (int i = 0; i < kArmySlotCount; ++i)
        if (const int code = fields.codes[static_cast<std::size_t>(i)]; code >= 0)
            pieces.push_back({kCreatureCodesOffset + i, {static_cast<std::uint8_t>(code & 0xFF)}});
    for (int i = 0; i < kArmySlotCount; ++i)
        if (const int count = fields.counts[static_cast<std::size_t>(i)]; count >= 0)
            pieces.push_back({kCountsOffset + 2 * i,
                              {static_cast<std::uint8_t>(count & 0xFF),
                               static_cast<std::uint8_t>((count >> 8) & 0xFF)}});
    return pieces;
}

} // namespace

Outcome WriteHeroFields(const std::string& path, int slot, const HeroFields& values,
                        const HeroFields* loaded) {
    std::vector<BlockPiece> pieces;
    BlockPiece skills{kSkillsOffset, {}};
    for (int i = 0; i < kSkillCount; ++i)
        skills.bytes.push_back(
            static_cast<std::uint8_t>(values.skills[static_cast<std::size_t>(i)] & 0xFF));
    pieces.push_back(std::move(skills));

    // Codes and counts are adjacent: one piece, unless a code is kept as it is.
    static_assert(kCountsOffset == kCreatureCodesOffset + kArmySlotCount);
    BlockPiece counts{kCountsOffset, {}};
    for (int i = 0; i < kArmySlotCount; ++i) {
        const int count = values.counts[static_cast<std::size_t>(i)];
        counts.bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
        counts.bytes.push_back(static_cast<std::uint8_t>((count >> 8) & 0xFF));
    }
    const bool keepsACode =
        std::find(values.codes.begin(), values.codes.end(), kKeepStoredCode) != values.codes.end();
    if (!keepsACode) {
        BlockPiece army{kCreatureCodesOffset, {}};
        for (int code : values.codes)
            army.bytes.push_back(static_cast<std::uint8_t>(code & 0xFF));
        army.bytes.insert(army.bytes.end(), counts.bytes.begin(), counts.bytes.end());
        pieces.push_back(std::move(army));
    } else {
        for (int i = 0; i < kArmySlotCount; ++i) {
            const int code = values.codes[static_cast<std::size_t>(i)];
            if (code == kKeepStoredCode) continue;
            pieces.push_back({kCreatureCodesOffset + i, {static_cast<std::uint8_t>(code & 0xFF)}});
        }
        pieces.push_back(std::move(counts));
    }
    return WriteRecordBlock(path, slot, std::move(pieces),
                            loaded ? FieldBytes(*loaded) : std::vector<BlockPiece>{});
}

Outcome ReadSpellArea(const std::string& path, int slot, std::array<int, kSpellCount>& out) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Read, layout, file); !opened.ok())
        return opened;
    std::array<std::uint8_t, kSpellCount> bytes{};
    const std::size_t got = SaveFileAccess::readInto(
        *file, FieldOffset(layout, slot, kSpellAreaOffset), bytes.data(), bytes.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i < got ? bytes[i] : -1;
    return AfterReads(*file);
}

Outcome WriteSpellArea(const std::string& path, int slot,
                       const std::array<std::uint8_t, kSpellCount>& bytes,
                       const std::array<int, kSpellCount>* loaded) {
    std::vector<BlockPiece> expected;
    if (loaded) {
        BlockPiece read{kSpellAreaOffset, {}};
        for (int byte : *loaded)
            if (byte >= 0) read.bytes.push_back(static_cast<std::uint8_t>(byte));
        expected.push_back(std::move(read));
    }
    return WriteRecordBlock(
        path, slot, {{kSpellAreaOffset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}},
        std::move(expected));
}

Outcome ReadSaveBlock(const std::string& path, std::int64_t offset, std::size_t count,
                      std::vector<std::uint8_t>& out, std::int64_t* fileSize) {
    Outcome failure;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Read, failure);
    if (!file) return failure;
    if (fileSize)
        if (Outcome sized = SizeOf(*file, *fileSize); !sized.ok()) return sized;
    out.assign(count, 0);
    const std::size_t got = SaveFileAccess::readInto(*file, offset, out.data(), count);
    if (Outcome read = AfterReads(*file); !read.ok()) return read;
    if (got != count) return Failure(Status::TooShort);
    return {};
}

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".SAVE1.GM1.4242-1.restore": the new file of a put-back while it is written. The leading
// dot keeps it out of the save browser's lists (and the game's), its end out of every mask.
std::string RestoreTemporaryName(const std::string& name, pid_t pid, int attempt) {
    return "." + name + "." + std::to_string(pid) + "-" + std::to_string(attempt) + ".restore";
}

// The process that made `entry` when it is a new file of a put-back of `name`, else 0.
pid_t RestoreTemporaryOwner(std::string_view entry, const std::string& name) {
    const std::string head = "." + name + ".";
    constexpr std::string_view tail = ".restore";
    if (entry.size() <= head.size() + tail.size() || entry.substr(0, head.size()) != head ||
        entry.substr(entry.size() - tail.size()) != tail)
        return 0;
    const std::string_view middle =
        entry.substr(head.size(), entry.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == middle.size() ||
        middle.find_first_not_of("0123456789-") != std::string_view::npos ||
        middle.find('-', dash + 1) != std::string_view::npos)
        return 0;
    pid_t pid = 0;
    for (char c : middle.substr(0, dash))
        pid = pid * 10 + (c - '0');
    return pid;
}

// Removes the new files that put-backs of `name` killed half way left in `folder`: those
// whose process is gone (one still running may be writing its own). Housekeeping that
// decides nothing about what is written, so it is no file call of the write (those go through
// Files()); a file that cannot be removed stays for the next time.
void RemoveRestoreLeftovers(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = RestoreTemporaryOwner(entry->d_name, name);
        if (owner <= 0 || owner == self) continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

Outcome OfCopy(Outcome outcome) {
    outcome.ofCopy = true;
    return outcome;
}

// A put-back into the save's own file, under its lock (its copy is made): every name of the
// file and its owner, group and mode stay, and only the bytes that differ are written, as one
// block that reaches the file whole or not at all.
Outcome PutBackInPlace(SaveFile& save, SaveFile& copy, const std::string& path, std::int64_t size) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::vector<std::uint8_t> old(bytes.size());
    const std::size_t got = SaveFileAccess::readInto(copy, 0, bytes.data(), bytes.size());
    if (Outcome read = AfterReads(copy); !read.ok()) return OfCopy(read);
    if (got != bytes.size()) return OfCopy(Failure(Status::NotItsCopy));
    // Closed, and its failure told, before the save is touched, as on the way by a new file.
    if (std::string reason; !copy.close(&reason)) {
        Outcome failure = CallFailure(Status::WriteFailed, FileOp::Close, 0);
        failure.reason = reason;
        return failure;
    }
    if (SaveFileAccess::readInto(save, 0, old.data(), old.size()) != old.size() ||
        !AfterReads(save).ok()) {
        Outcome read = AfterReads(save);
        return read.ok() ? Failure(Status::TooShort) : read;
    }
    const auto first = std::mismatch(old.begin(), old.end(), bytes.begin()).first - old.begin();
    if (first == static_cast<std::ptrdiff_t>(old.size())) return CloseWritten(save);
    const auto end = old.rend() - std::mismatch(old.rbegin(), old.rend(), bytes.rbegin()).first;
    const std::vector<std::uint8_t> before(old.begin() + first, old.begin() + end);
    const std::vector<std::uint8_t> after(bytes.begin() + first, bytes.begin() + end);
    if (Outcome written = WriteLockedBlock(save, path, first, before, after); !written.ok())
        return written;
    return CloseWritten(save);
}

} // namespace

Outcome RestoreCopy(const std::string& path, const std::string& copyPath) {
    if (Outcome ours = CheckCopyIsOfSave(path, copyPath); !ours.ok()) return ours;
    const std::optional<SaveType> kind = TypeOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    Outcome failure;
    std::optional<SaveFile> save = SaveFile::open(path, SaveFile::Mode::Update, failure);
    if (!save) return failure;
    // The copy is opened as a save is, so a FIFO or device is refused without waiting on it;
    // what is wrong with it is said of the copy.
    std::optional<SaveFile> copy = SaveFile::open(copyPath, SaveFile::Mode::Read, failure);
    if (!copy) return OfCopy(failure);
    FileSystem& files = Files();
    struct stat copyInfo;
    if (files.fstat(SaveFileAccess::fd(*copy), &copyInfo) != 0)
        return OfCopy(CallFailure(Status::ReadFailed, FileOp::FStat, errno));

    // From here to the rename one transaction, as every write.
    struct stat held;
    if (Outcome locked = LockSave(*save, path, held); !locked.ok()) return locked;
    if (SameFile(held, copyInfo)) return OfCopy(Failure(Status::SameFile));
    std::int64_t size = 0;
    if (Outcome sized = SizeOf(*save, size); !sized.ok()) return sized;
    if (Outcome checked = CheckContent(*save, path, *kind, size); !checked.ok()) return checked;
    const auto copySize = static_cast<std::int64_t>(copyInfo.st_size);
    if (TypeOf(copyPath) != kind || copySize != size) return OfCopy(Failure(Status::NotItsCopy));
    if (Outcome checked = CheckContent(*copy, copyPath, *kind, copySize); !checked.ok())
        return OfCopy(checked);

    // The bytes go into the file the name leads to: through a link, into its target, and the
    // link stays a link.
    std::string target;
    if (files.resolve(path.c_str(), target) != 0)
        return CallFailure(Status::CannotOpen, FileOp::Stat, errno);
    if (Outcome named = StillNamed(target, held); !named.ok()) return named;

    if (Outcome copied = BackUpBeforeWrite(path, SaveFileAccess::fd(*save), size, true);
        !copied.ok())
        return copied;

    // The new file lies beside the target, so the rename stays on its file system.
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    RemoveRestoreLeftovers(folder, name);
    // A new file would leave the save's other names with the old bytes.
    if (held.st_nlink > 1) return PutBackInPlace(*save, *copy, path, size);
    std::string temporary;
    int fd = -1;
    for (int attempt = 1; fd < 0 && attempt <= 100; ++attempt) {
        temporary = folder + "/" + RestoreTemporaryName(name, ::getpid(), attempt);
        do {
            fd = files.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            0600);
        } while (fd < 0 && errno == EINTR);
        // A folder that takes no new file from this user, while the save takes its bytes.
        if (fd < 0 && (errno == EACCES || errno == EPERM))
            return PutBackInPlace(*save, *copy, path, size);
        if (fd < 0 && errno != EEXIST) return CallFailure(Status::WriteFailed, FileOp::Open, errno);
    }
    if (fd < 0) return CallFailure(Status::WriteFailed, FileOp::Open, EEXIST);
    const auto fail = [&](FileOp op, int error, bool open) {
        if (open) files.close(fd);
        files.unlink(temporary.c_str());
        return CallFailure(Status::WriteFailed, op, error);
    };
    // Owner and group first: giving a file away clears the set-id bits the mode puts back.
    struct stat made;
    if (files.fstat(fd, &made) != 0) return fail(FileOp::FStat, errno, true);
    if ((made.st_uid != held.st_uid || made.st_gid != held.st_gid) &&
        files.chown(fd, held.st_uid, held.st_gid) != 0) {
        if (errno != EPERM) return fail(FileOp::Chown, errno, true);
        // Only the owner's own run (or root) can give a new file the save's owner and group:
        // the bytes go into the save's file instead, which keeps them.
        files.close(fd);
        files.unlink(temporary.c_str());
        return PutBackInPlace(*save, *copy, path, size);
    }
    if (files.chmod(fd, held.st_mode & 07777) != 0) return fail(FileOp::Chmod, errno, true);
    FileOp failedOp = FileOp::Read;
    if (const int error = StreamBytes(SaveFileAccess::fd(*copy), fd, size, failedOp); error != 0)
        return fail(failedOp, error, true);
    std::string reason;
    if (!copy->close(&reason)) {
        Outcome failure = fail(FileOp::Close, 0, true);
        failure.reason = reason;
        return failure;
    }
    if (files.fsync(fd) != 0) return fail(FileOp::Sync, errno, true);
    NoteOwnStamp(path, fd);
    if (files.close(fd) != 0) return fail(FileOp::Close, errno, false);
    if (files.replace(temporary.c_str(), target.c_str()) != 0)
        return fail(FileOp::Rename, errno, false);
    ForgetOwnState(path);
    // The save is the copy's now; only its name may not yet be on disk. The old file goes
    // with the lock: a writer that waited on it finds the name leads elsewhere.
    FileOp syncOp = FileOp::Sync;
    const int syncError = SyncFolder(folder, syncOp);
    const bool closed = save->close(&reason);
    if (syncError != 0) return CallFailure(Status::CloseFailed, syncOp, syncError);
    if (!closed) {
        Outcome failure = CallFailure(Status::CloseFailed, FileOp::Close, 0);
        failure.reason = reason;
        return failure;
    }
    return {};
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return StampFrom(info);
}

std::optional<FileStamp> OwnWriteStamp(const std::string& path) {
    const auto found = OwnStamps().find(path);
    if (found == OwnStamps().end()) return std::nullopt;
    return found->second;
}

Outcome ReadCheckedHead(const std::string& path, std::int64_t end, std::vector<std::uint8_t>& out) {
    const std::optional<SaveType> named = TypeOf(path);
    if (!named) return Failure(Status::UnknownKind);
    std::int64_t fileSize = 0;
    if (Outcome read = ReadSaveBlock(path, 0, static_cast<std::size_t>(end), out, &fileSize);
        !read.ok())
        return read;
    return Verdict(path, *named,
                   CheckContent(*named, out.data(),
                                std::min(out.size(), ContentCheckLength(*named)), fileSize),
                   fileSize);
}

Outcome WriteSaveBlock(const std::string& path, std::int64_t offset,
                       std::span<const std::uint8_t> bytes,
                       const std::vector<BlockPiece>& expected) {
    if (bytes.empty()) return {};
    return WriteSaveBlock(path, {{offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}},
                          expected);
}

} // namespace savefile
