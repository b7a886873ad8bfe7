// SPDX-License-Identifier: MIT
#include "Backups.h"

#include "FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

// A save's bytes in 64 bits: a sum over the bytes of a mix of each byte with its offset, so
// the sum after a write follows from the bytes the write replaced.
struct Digest {
    std::int64_t size = 0;
    std::uint64_t sum = 0;
    bool operator==(const Digest&) const = default;
};

std::uint64_t Mixed(std::int64_t offset, std::uint8_t byte) {
    std::uint64_t x = (static_cast<std::uint64_t>(offset) << 8 | byte) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Per save path: the bytes it held when this run last copied it or last wrote into it.
std::map<std::string, Digest>& Known() {
    static std::map<std::string, Digest> known;
    return known;
}

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "SAVE1.GM1" -> "SAVE1" and ".GM1"; a save's name always has its extension.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

constexpr std::string_view kTimeShape = "0000-00-00 00-00-00";

bool HasTimeShape(std::string_view text) {
    if (text.size() != kTimeShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kTimeShape[i] == '0' ? !digit : text[i] != kTimeShape[i]) return false;
    }
    return true;
}

Outcome CopyFailure(FileOp op, int error, const std::string& where) {
    Outcome outcome;
    outcome.status = Status::BackupFailed;
    outcome.failedOp = op;
    outcome.reason = std::strerror(error);
    outcome.where = where;
    return outcome;
}

constexpr std::size_t kChunk = 64 * 1024;

// Reads [offset, offset + count) whole; false with errno set otherwise (EIO at an early end).
bool ReadChunk(int fd, std::int64_t offset, std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = Files().pread(fd, data + done, count - done,
                                          static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            errno = EIO; // the file got shorter under us
            return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Calls `use` with the save's bytes a chunk at a time; the errno of a failed read, else 0.
template <typename Use> int EachChunk(int fd, std::int64_t size, Use use) {
    std::vector<std::uint8_t> chunk(
        static_cast<std::size_t>(std::min<std::int64_t>(size, static_cast<std::int64_t>(kChunk))));
    for (std::int64_t at = 0; at < size;) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(size - at, std::int64_t(kChunk)));
        if (!ReadChunk(fd, at, chunk.data(), count)) return errno;
        if (const int error = use(at, std::span<const std::uint8_t>(chunk.data(), count));
            error != 0)
            return error;
        at += static_cast<std::int64_t>(count);
    }
    return 0;
}

// A copy of a save found in a folder: a plain file (not a link, not a folder) with a name
// BackupName made for that save.
struct Found {
    std::int64_t madeNs; // modified: when it was written
    std::string key;     // BackupOrderKey
    std::string name;
    std::string path;
    bool operator<(const Found& other) const {
        return std::tie(madeNs, key) < std::tie(other.madeNs, other.key);
    }
};

// Adds the copies of `saveName` in `folder` to `found`; the errno of a failed listing, else 0.
// Only the names that read as its copies are looked at further.
int FindCopies(const std::string& folder, std::string_view saveName, std::vector<Found>& found) {
    std::vector<std::string> names;
    if (Files().list(folder.c_str(), names) != 0) return errno;
    for (std::string& name : names) {
        std::optional<std::string> key = BackupOrderKey(name, saveName);
        if (!key) continue;
        std::string path = folder + "/" + name;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const std::int64_t madeNs =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        found.push_back({madeNs, std::move(*key), std::move(name), std::move(path)});
    }
    return 0;
}

// Removes the oldest of `older` (the copies the save's folder held before the one just made)
// so that kBackupsKept stay with the new one, oldest by when they were made (the name's time
// can be wrong where the clock was). Nothing else is looked at. A copy that cannot be removed
// stays.
void RemoveOldCopies(std::vector<Found> older) {
    const auto others = static_cast<std::size_t>(kBackupsKept - 1);
    if (older.size() <= others) return;
    std::sort(older.begin(), older.end());
    for (std::size_t i = 0; i < older.size() - others; ++i)
        Files().unlink(older[i].path.c_str());
}

int FlushFolder(const std::string& folder, FileOp& failed) {
    FileSystem& files = Files();
    int fd;
    do {
        fd = files.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failed = FileOp::Open;
        return errno;
    }
    if (files.fsync(fd) != 0) {
        const int error = errno;
        files.close(fd);
        failed = FileOp::Sync;
        return error;
    }
    if (files.close(fd) != 0) {
        failed = FileOp::Close;
        return errno;
    }
    return 0;
}

std::string ParentOf(const std::string& folder) {
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

// A save's own folder was just made in `folder`: the copies of the save that lie in `folder`
// itself, as versions that kept every copy there left them, move into it, so they are kept
// and removed with the new ones and the top folder is never listed for this save again.
// On a failure what moved goes back and the new folder is removed, so the next write tries
// again. `flatCopiesPossible` is false for a top folder made just now.
Outcome TakeInFlatCopies(const std::string& folder, const std::string& own,
                         std::string_view saveName, bool flatCopiesPossible) {
    FileSystem& files = Files();
    std::vector<std::string> moved;
    const auto undo = [&](FileOp op, int error, const std::string& where) {
        for (const std::string& name : moved)
            files.rename((own + "/" + name).c_str(), (folder + "/" + name).c_str());
        files.rmdir(own.c_str());
        return CopyFailure(op, error, where);
    };
    if (flatCopiesPossible) {
        std::vector<Found> flat;
        if (const int error = FindCopies(folder, saveName, flat); error != 0)
            return undo(FileOp::List, error, folder);
        for (const Found& copy : flat) {
            if (files.rename(copy.path.c_str(), (own + "/" + copy.name).c_str()) == 0)
                moved.push_back(copy.name);
            else if (errno != EEXIST) // a copy of that name is in the save's folder already
                return undo(FileOp::Rename, errno, copy.path);
        }
        FileOp syncOp = FileOp::Sync;
        if (!moved.empty())
            if (const int error = FlushFolder(own, syncOp); error != 0)
                return undo(syncOp, error, own);
    }
    // The new folder's name, and the names that moved out of the top folder.
    FileOp syncOp = FileOp::Sync;
    if (const int error = FlushFolder(folder, syncOp); error != 0)
        return undo(syncOp, error, folder);
    return {};
}

// Makes `folder` and in it the save's own folder where they are missing; its path, else empty
// with the failure in `failure`.
std::string MakeFolders(const std::string& folder, std::string_view saveName, Outcome& failure) {
    FileSystem& files = Files();
    bool madeTop = false;
    if (files.mkdir(folder.c_str(), 0777) == 0) {
        madeTop = true;
        FileOp syncOp = FileOp::Sync;
        if (const int error = FlushFolder(ParentOf(folder), syncOp); error != 0) {
            failure = CopyFailure(syncOp, error, folder);
            return {};
        }
    } else if (errno != EEXIST) {
        failure = CopyFailure(FileOp::MakeDir, errno, folder);
        return {};
    }
    std::string own = folder + "/" + CopiesFolderName(saveName);
    if (files.mkdir(own.c_str(), 0777) == 0) {
        failure = TakeInFlatCopies(folder, own, saveName, !madeTop);
        if (!failure.ok()) return {};
    } else if (errno != EEXIST) {
        failure = CopyFailure(FileOp::MakeDir, errno, own);
        return {};
    }
    return own;
}

// Streams the save into a new copy in `folder`; the copy's path on success.
Outcome WriteCopy(const std::string& folder, std::string_view saveName, int saveFd,
                  std::int64_t size, std::string& made) {
    FileSystem& files = Files();
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    // The copy is written under a name no copy has, and named only once it is whole; a
    // failure before that names the copy it was to be.
    const std::string intended = folder + "/" + BackupName(saveName, when);
    std::string temporary;
    int fd = -1;
    for (int attempt = 1; fd < 0 && attempt <= 100; ++attempt) {
        temporary = folder + "/." + std::string(saveName) + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt) + ".part";
        do {
            fd = files.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST) return CopyFailure(FileOp::Open, errno, intended);
    }
    if (fd < 0) return CopyFailure(FileOp::Open, EEXIST, intended);

    // From here a failure takes the half-made copy away again: it is ours.
    const auto fail = [&](FileOp op, int error, bool open) {
        if (open) files.close(fd);
        files.unlink(temporary.c_str());
        return CopyFailure(op, error, intended);
    };
    FileOp failedOp = FileOp::Read;
    if (const int error = StreamBytes(saveFd, fd, size, failedOp); error != 0)
        return fail(failedOp, error, true);
    if (files.fsync(fd) != 0) return fail(FileOp::Sync, errno, true);
    if (files.close(fd) != 0) return fail(FileOp::Close, errno, false);

    // An existing file, a copy or not, is never replaced.
    std::string copy;
    int renamed = -1;
    for (int attempt = 1; renamed != 0 && attempt <= 100; ++attempt) {
        copy = folder + "/" + BackupName(saveName, when, attempt);
        renamed = files.rename(temporary.c_str(), copy.c_str());
        if (renamed != 0 && errno != EEXIST) return fail(FileOp::Rename, errno, false);
    }
    if (renamed != 0) return fail(FileOp::Rename, EEXIST, false);
    FileOp syncOp = FileOp::Sync;
    if (const int error = FlushFolder(folder, syncOp); error != 0) {
        files.unlink(copy.c_str());
        return CopyFailure(syncOp, error, copy);
    }
    made = copy;
    return {};
}

} // namespace

int StreamBytes(int from, int to, std::int64_t size, FileOp& failed) {
    failed = FileOp::Read;
    return EachChunk(from, size, [&](std::int64_t at, std::span<const std::uint8_t> bytes) {
        failed = FileOp::Write;
        const int error = WriteWhole(to, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (error == 0) failed = FileOp::Read;
        return error;
    });
}

int SyncFolder(const std::string& folder, FileOp& failed) {
    return FlushFolder(folder, failed);
}

void SetBackupFolder(const std::string& folder) {
    Folder() = folder;
    Known().clear();
}

const std::string& BackupFolder() {
    return Folder();
}

std::string CopiesFolderName(std::string_view saveName) {
    return std::string(saveName) + " copies";
}

std::string BackupName(std::string_view saveName, const std::tm& when, int attempt) {
    char time[32];
    std::strftime(time, sizeof time, "%Y-%m-%d %H-%M-%S", &when);
    const auto [stem, extension] = SplitName(saveName);
    std::string name(stem);
    name += ' ';
    name += time;
    if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
    name += extension;
    return name;
}

std::optional<std::string> BackupOrderKey(std::string_view entry, std::string_view saveName) {
    const auto [stem, extension] = SplitName(saveName);
    const std::size_t fixed = stem.size() + 1 + extension.size();
    if (entry.size() < fixed + kTimeShape.size()) return std::nullopt;
    if (entry.substr(0, stem.size()) != stem || entry[stem.size()] != ' ' ||
        entry.substr(entry.size() - extension.size()) != extension)
        return std::nullopt;
    std::string_view middle = entry.substr(stem.size() + 1, entry.size() - fixed);
    const std::string_view time = middle.substr(0, kTimeShape.size());
    if (!HasTimeShape(time)) return std::nullopt;
    middle.remove_prefix(kTimeShape.size());
    int attempt = 1;
    if (!middle.empty()) {
        // " (n)" with n from 2 up, as BackupName writes it.
        if (middle.size() < 4 || middle.substr(0, 2) != " (" || middle.back() != ')')
            return std::nullopt;
        const std::string_view digits = middle.substr(2, middle.size() - 3);
        if (digits.empty() || digits.size() > 6 || digits[0] == '0') return std::nullopt;
        attempt = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            attempt = attempt * 10 + (c - '0');
        }
        if (attempt < 2) return std::nullopt;
    }
    char order[16];
    std::snprintf(order, sizeof order, " %07d", attempt);
    return std::string(time) + order;
}

Outcome BackUpBeforeWrite(const std::string& path, int fd, std::int64_t size, bool always) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    Digest now{size, 0};
    if (const int error = EachChunk(fd, size,
                                    [&](std::int64_t at, std::span<const std::uint8_t> bytes) {
                                        for (std::size_t i = 0; i < bytes.size(); ++i)
                                            now.sum += Mixed(at + std::int64_t(i), bytes[i]);
                                        return 0;
                                    });
        error != 0) {
        Outcome outcome = Outcome::Of(Status::ReadFailed, std::strerror(error));
        outcome.failedOp = FileOp::Read;
        return outcome;
    }
    const auto known = Known().find(path);
    if (!always && known != Known().end() && known->second == now) return {};

    const std::string_view saveName = BaseName(path);
    Outcome failure;
    const std::string own = MakeFolders(folder, saveName, failure);
    if (own.empty()) return failure;
    // Only the save's own folder is listed: a write costs the same however many copies of
    // other saves there are.
    std::vector<Found> older;
    if (const int error = FindCopies(own, saveName, older); error != 0)
        return CopyFailure(FileOp::List, error, own);
    std::string made;
    if (Outcome copied = WriteCopy(own, saveName, fd, size, made); !copied.ok()) return copied;
    Known()[path] = now;
    RemoveOldCopies(std::move(older));
    return {};
}

void ForgetOwnState(const std::string& path) {
    Known().erase(path);
}

std::vector<BackupCopy> ListBackups(const std::string& path) {
    std::vector<BackupCopy> copies;
    const std::string folder = Folder();
    if (folder.empty()) return copies;
    const std::string_view saveName = BaseName(path);
    std::vector<Found> found;
    (void)FindCopies(folder + "/" + CopiesFolderName(saveName), saveName, found);
    // Copies an older version left in the top folder that no write has moved yet, and
    // any a version like that made since.
    (void)FindCopies(folder, saveName, found);
    for (Found& copy : found)
        copies.push_back({std::move(copy.path), std::move(copy.name), copy.madeNs});
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        return a.madeNs != b.madeNs ? a.madeNs > b.madeNs : a.name > b.name;
    });
    return copies;
}

void NoteOwnWrite(const std::string& path, std::int64_t offset,
                  std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
    const auto known = Known().find(path);
    if (known == Known().end() || before.size() != after.size()) return;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::int64_t at = offset + static_cast<std::int64_t>(i);
        known->second.sum += Mixed(at, after[i]) - Mixed(at, before[i]);
    }
}

} // namespace savefile
