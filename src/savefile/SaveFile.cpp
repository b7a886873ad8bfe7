// SPDX-License-Identifier: MIT
#include "SaveFile.h"

#include "SaveFileAccess.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

namespace {

// Reads hero fields from saves and writes changes back so that a failed write leaves the old bytes
// wherever possible. Hero and block writes meet in WriteOpenSave, which checks the contents and
// the expected bytes on the handle that writes, has a backup made, reserves space, and only then
// writes and syncs, putting the old bytes back on failure. RestoreCopy replaces the whole file
// through a temporary one and a rename. Results travel as an Outcome with status, failed call and
// reason, and stamps of own writes are kept by path for whoever watches the save.
std::string ErrorText(int error) {
    return std::strerror(error);
}

} // namespace

namespace internal {

Outcome Failure(Status status, int error) {
    Outcome outcome;
    outcome.status = status;
    if (error != 0) outcome.reason = ErrorText(error);
    return outcome;
}

// Takes the error as a value, so callers hand over errno at the failing call, before a later call
// can change it.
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

// Turns the error remembered by the reads into an outcome. Reaching the end of the file is not an
// error here, so a caller that needs all the bytes must compare the count itself.
Outcome AfterReads(const SaveFile& file) {
    const int error = SaveFileAccess::readError(file);
    return error != 0 ? CallFailure(Status::ReadFailed, FileOp::Read, error) : Outcome{};
}

Outcome SizeOf(const SaveFile& file, std::int64_t& size) {
    size = file.size();
    // Relies on no call between fstat in size() and this line, so errno is still the one it set.
    if (size < 0) return CallFailure(Status::ReadFailed, FileOp::FStat, errno);
    return {};
}

} // namespace internal

using namespace internal;

namespace {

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
    // A folder gets the system's own text for EISDIR and counts as not openable, not as NotAFile.
    if (S_ISDIR(info.st_mode)) return CallFailure(Status::CannotOpen, op, EISDIR);
    std::string what = NotPlainFile(info.st_mode);
    if (what.empty()) return std::nullopt;
    // No errno belongs to this refusal; the reason is the description found above.
    Outcome outcome = CallFailure(Status::NotAFile, op, 0);
    outcome.reason = std::move(what);
    return outcome;
}

} // namespace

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
    // A signal can interrupt the call before it opens anything; it is then simply tried again.
    do {
        fd = files.open(path.c_str(), flags, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(Status::CannotOpen, FileOp::Open, errno);
    // From here on the object owns the descriptor, so the early returns below close it.
    SaveFile file(fd);
    if (files.fstat(fd, &info) != 0) return refuse(Status::CannotOpen, FileOp::FStat, errno);
    // The same check again, now on what was really opened: the name may have come to stand for
    // something else since the first look.
    if (std::optional<Outcome> unfit = Unfit(info, FileOp::FStat)) {
        failure = std::move(*unfit);
        return std::nullopt;
    }
    return std::optional<SaveFile>(std::move(file));
}

// The source is left with -1, so its destructor does not close the descriptor that has moved here.
SaveFile::SaveFile(SaveFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), readError_(std::exchange(other.readError_, 0)) {}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
    // Without this test, moving an object onto itself would close the very descriptor it keeps.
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
    // errno is left as fstat set it, and SizeOf reports it right after this returns -1.
    if (Files().fstat(fd_, &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

// Reads until `count` bytes are there, since one pread may give fewer. A short result means the
// end of the file or an error, and readError_ tells the two apart. The offset is passed with each
// call, so reads do not depend on a file position.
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
            // The first error is kept and later reads do not clear it, so a run of reads needs
            // only one AfterReads at its end.
            if (readError_ == 0) readError_ = errno;
            break;
        }
    }
    return done;
}

int SaveFile::readByte(std::int64_t offset) const {
    std::uint8_t byte = 0;
    // -1 stands for a byte that could not be read, at the end of the file or by an error; real
    // bytes give 0 to 255.
    return readInto(offset, &byte, 1) == 1 ? byte : -1;
}

int SaveFile::readWord(std::int64_t offset) const {
    // The fill makes a word past the end read as 65535. If only the first byte is there, say 0x34,
    // the result is 0xFF34, or 65332.
    std::uint8_t bytes[2] = {0xFF, 0xFF};
    readInto(offset, bytes, 2);
    return bytes[0] | (bytes[1] << 8);
}

std::string SaveFile::readName(std::int64_t offset) const {
    std::uint8_t buffer[kNameLength + 1];
    // Bytes past the end of the file stay 0xFF, so a name cut off there ends in filler and not in
    // a tidy short name.
    std::memset(buffer, 0xFF, kNameLength);
    readInto(offset, buffer, kNameLength);
    // The extra byte ends the string even when the name fills its whole field; an earlier zero in
    // the file ends it sooner.
    buffer[kNameLength] = 0;
    return std::string(reinterpret_cast<const char*>(buffer));
}

Outcome SaveFile::write(std::int64_t offset, const std::uint8_t* data, std::size_t count) {
    if (const int error = WriteWhole(fd_, data, count, static_cast<off_t>(offset)); error != 0)
        return CallFailure(Status::WriteFailed, FileOp::Write, error);
    return {};
}

Outcome SaveFile::sync() {
    if (Files().fsync(fd_) != 0) return CallFailure(Status::WriteFailed, FileOp::Sync, errno);
    return {};
}

Outcome SaveFile::close() {
    if (fd_ < 0) return {};
    // The descriptor is gone after close() even when it reports an error; never retry it.
    if (Files().close(std::exchange(fd_, -1)) != 0)
        return CallFailure(Status::CloseFailed, FileOp::Close, errno);
    return {};
}

} // namespace savefile
