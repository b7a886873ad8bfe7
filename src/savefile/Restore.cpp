// SPDX-License-Identifier: MIT
// Putting a copy back in place of its save.
#include "Backups.h"

#include "SaveFileAccess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

using namespace internal;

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
    if (Outcome closed = copy.close(); !closed.ok()) {
        closed.status = Status::WriteFailed;
        return closed;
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
    if (const Outcome closed = copy->close(); !closed.ok()) {
        Outcome failure = fail(FileOp::Close, 0, true);
        failure.reason = closed.reason;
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
    const Outcome closed = save->close();
    if (syncError != 0) return CallFailure(Status::CloseFailed, syncOp, syncError);
    return closed;
}

} // namespace savefile
