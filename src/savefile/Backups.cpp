// SPDX-License-Identifier: MIT
#include "Backups.h"

#include "FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

namespace fs = std::filesystem;

namespace {

std::string& TopFolder() {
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

// A folder's descriptor, closed on leaving: nothing of it needs flushing on close.
class Folder {
public:
    Folder() = default;
    explicit Folder(int fd) : fd_(fd) {}
    Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Folder& operator=(Folder&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Opens the folder `name` in `at` (AT_FDCWD for a path) without following a link: a link
// there fails with ELOOP. The errno in `error` when it fails.
Folder OpenFolder(FileSystem& files, int at, const std::string& name, int& error) {
    int fd;
    do {
        fd = files.openAt(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    error = fd < 0 ? errno : 0;
    // A link refused by O_DIRECTORY says ENOTDIR, as a file would.
    struct stat info;
    if (error == ENOTDIR && ::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode))
        error = ELOOP;
    return Folder(fd);
}

Outcome LinkRefused(const std::string& where) {
    Outcome outcome;
    outcome.status = Status::LinkedFolder;
    outcome.where = where;
    return outcome;
}

// A folder that could not be opened: refused as a link, else the failed open.
Outcome FolderFailure(int error, const std::string& where) {
    return error == ELOOP ? LinkRefused(where) : CopyFailure(FileOp::Open, error, where);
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

// The copies of `saveName` among `names`, the entries of the open folder `folder` (at
// `path`). Only the names that read as its copies are looked at further.
void FindCopies(int folder, const std::string& path, const std::vector<std::string>& names,
                std::string_view saveName, std::vector<Found>& found) {
    for (const std::string& name : names) {
        std::optional<std::string> key = BackupOrderKey(name, saveName);
        if (!key) continue;
        struct stat info;
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        const std::int64_t madeNs =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        found.push_back({madeNs, std::move(*key), name, path + "/" + name});
    }
}

// ".SAVE1.GM1.4242-1.part" (and ".save path.txt.4242-1.part"): a file a run with process
// 4242 was writing; its process, else nothing.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    constexpr std::string_view kSuffix = ".part";
    if (name.size() < 2 || name[0] != '.' || name.size() <= kSuffix.size() ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    name.remove_suffix(kSuffix.size());
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view run = name.substr(dot + 1);
    const std::size_t dash = run.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == run.size() ||
        run.size() - dash - 1 > 3)
        return std::nullopt;
    pid_t pid = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const char c = run[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return std::nullopt;
        if (i < dash) pid = pid * 10 + (c - '0');
    }
    if (pid <= 0) return std::nullopt;
    return pid;
}

// A temporary file whose run was killed: its process is gone (not this one, not another
// user's, which kill refuses with EPERM).
bool LeftByGoneRun(std::string_view name) {
    const std::optional<pid_t> owner = TemporaryOwner(name);
    return owner && *owner != ::getpid() && ::kill(*owner, 0) != 0 && errno == ESRCH;
}

// Removes what runs that were killed left half written among `names` in `folder`; a file
// that cannot be removed stays for a later run.
void RemoveLeftovers(FileSystem& files, int folder, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (LeftByGoneRun(name)) files.unlinkAt(folder, name.c_str());
}

// Removes the oldest of `older` (the copies the save's folder held before the one just made)
// so that kBackupsKept stay with the new one, oldest by when they were made (the name's time
// can be wrong where the clock was). Nothing else is looked at. A copy that cannot be removed
// stays.
void RemoveOldCopies(int folder, std::vector<Found> older) {
    const auto others = static_cast<std::size_t>(kBackupsKept - 1);
    if (older.size() <= others) return;
    std::sort(older.begin(), older.end());
    for (std::size_t i = 0; i < older.size() - others; ++i)
        Files().unlinkAt(folder, older[i].name.c_str());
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

// Opens the backup folder, making it where it is missing.
Outcome OpenBackupFolder(const std::string& folder, Folder& top) {
    FileSystem& files = Files();
    if (files.mkdir(folder.c_str(), 0777) == 0) {
        FileOp syncOp = FileOp::Sync;
        if (const int error = FlushFolder(ParentOf(folder), syncOp); error != 0)
            return CopyFailure(syncOp, error, folder);
    } else if (errno != EEXIST) {
        return CopyFailure(FileOp::MakeDir, errno, folder);
    }
    int error = 0;
    top = OpenFolder(files, AT_FDCWD, folder, error);
    return top.open() ? Outcome{} : FolderFailure(error, folder);
}

// A temporary file `base` is written under in `folder`, opened new: its name in `temporary`,
// the errno of a failed open else 0.
int OpenTemporary(int folder, std::string_view base, std::string& temporary, int& fd) {
    fd = -1;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // Appended, not "." + std::string: that trips GCC 12's false -Wrestrict at -O3.
        temporary = ".";
        temporary += base;
        temporary += ".";
        temporary += std::to_string(::getpid());
        temporary += "-";
        temporary += std::to_string(attempt);
        temporary += ".part";
        do {
            fd = Files().openAt(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Writes the save's full path into its folder's note, whole or not at all.
Outcome WriteNote(int folder, const std::string& folderPath, const std::string& fullPath) {
    FileSystem& files = Files();
    std::string temporary;
    int fd = -1;
    if (const int error = OpenTemporary(folder, kSavePathNote, temporary, fd); error != 0)
        return CopyFailure(FileOp::Open, error, folderPath);
    const auto fail = [&](FileOp op, int error, bool open) {
        if (open) files.close(fd);
        files.unlinkAt(folder, temporary.c_str());
        return CopyFailure(op, error, folderPath);
    };
    const std::string text = fullPath + "\n";
    if (const int error = WriteWhole(fd, text.data(), text.size(), 0); error != 0)
        return fail(FileOp::Write, error, true);
    if (files.fsync(fd) != 0) return fail(FileOp::Sync, errno, true);
    if (files.close(fd) != 0) return fail(FileOp::Close, errno, false);
    // Another run may have written it meanwhile: the same path.
    if (files.renameAt(folder, temporary.c_str(), folder, kSavePathNote) != 0) {
        if (errno != EEXIST) return fail(FileOp::Rename, errno, false);
        files.unlinkAt(folder, temporary.c_str());
    }
    return {};
}

// Streams the save into a new copy in `folder` (at `folderPath`); the copy's path on success.
Outcome WriteCopy(int folder, const std::string& folderPath, std::string_view saveName, int saveFd,
                  std::int64_t size, std::string& made) {
    FileSystem& files = Files();
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    // The copy is written under a name no copy has, and named only once it is whole; a
    // failure before that names the copy it was to be.
    const std::string intended = folderPath + "/" + BackupName(saveName, when);
    std::string temporary;
    int fd = -1;
    if (const int error = OpenTemporary(folder, saveName, temporary, fd); error != 0)
        return CopyFailure(FileOp::Open, error, intended);

    // From here a failure takes the half-made copy away again: it is ours.
    const auto fail = [&](FileOp op, int error, bool open) {
        if (open) files.close(fd);
        files.unlinkAt(folder, temporary.c_str());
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
        copy = BackupName(saveName, when, attempt);
        renamed = files.renameAt(folder, temporary.c_str(), folder, copy.c_str());
        if (renamed != 0 && errno != EEXIST) return fail(FileOp::Rename, errno, false);
    }
    if (renamed != 0) return fail(FileOp::Rename, EEXIST, false);
    if (files.fsync(folder) != 0) {
        const int error = errno;
        files.unlinkAt(folder, copy.c_str());
        return CopyFailure(FileOp::Sync, error, folderPath + "/" + copy);
    }
    made = folderPath + "/" + copy;
    return {};
}

// "/a/b/G.GM1" -> "G.GM1 copies " and 16 hex digits of an FNV-1a hash of the whole path.
std::string FolderNameOfFull(const std::string& fullPath) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : fullPath) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return EarlierCopiesFolderName(BaseName(fullPath)) + " " + digits;
}

// A folder name FolderNameOfFull makes, for whichever save.
bool IsSavesFolderName(std::string_view name) {
    constexpr std::string_view kMiddle = " copies ";
    if (name.size() < kMiddle.size() + 16) return false;
    const std::string_view digits = name.substr(name.size() - 16);
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return name.substr(name.size() - 16 - kMiddle.size(), kMiddle.size()) == kMiddle;
}

// The names of a save that earlier versions kept its copies by: the name it was opened by
// and the name of the file that is written.
std::vector<std::string> EarlierNames(const std::string& path, const std::string& fullPath) {
    std::vector<std::string> names{std::string(BaseName(path))};
    if (BaseName(fullPath) != names.front()) names.emplace_back(BaseName(fullPath));
    return names;
}

// "SAVE1 2026-12-23 21-05-09 (2).GM1" -> "SAVE1.GM1": the save a name BackupName made is of.
std::optional<std::string> SaveOfCopyName(std::string_view entry) {
    const auto [rest, extension] = SplitName(entry);
    if (extension.empty()) return std::nullopt;
    std::string_view stem = rest;
    if (!stem.empty() && stem.back() == ')') {
        const std::size_t open = stem.rfind(" (");
        if (open == std::string_view::npos) return std::nullopt;
        stem = stem.substr(0, open);
    }
    if (stem.size() < kTimeShape.size() + 2 || stem[stem.size() - kTimeShape.size() - 1] != ' ')
        return std::nullopt;
    std::string save(stem.substr(0, stem.size() - kTimeShape.size() - 1));
    save += extension;
    if (!BackupOrderKey(entry, save)) return std::nullopt;
    return save;
}

// What tells one game's saves from another's without reading them whole: the length, the
// map's size (with the expansion's marker) and the map's name.
struct GameMark {
    std::int64_t size = -1;
    std::vector<std::uint8_t> mark;
    bool operator==(const GameMark&) const = default;
};

// The mark of the file `name` in `at`; `follow`: where it is a link, of the file it leads to
// (a save opened through a link), else a link has none.
std::optional<GameMark> MarkOf(int at, const std::string& name, bool expansion,
                               bool follow = false) {
    FileSystem& files = Files();
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    int fd;
    do {
        fd = files.openAt(at, name.c_str(), flags, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    // The map's header starts after the two sizes (and the marker); its name is at 58 in it.
    const std::int64_t header = expansion ? 12 : 8;
    constexpr std::int64_t kMapName = 58, kMapNameLength = 60;
    std::vector<std::uint8_t> head(static_cast<std::size_t>(header + kMapName + kMapNameLength));
    struct stat info;
    std::optional<GameMark> mark;
    if (files.fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        ReadChunk(fd, 0, head.data(), head.size())) {
        head.erase(head.begin() + header, head.begin() + header + kMapName);
        mark = GameMark{static_cast<std::int64_t>(info.st_size), std::move(head)};
    }
    files.close(fd);
    return mark;
}

// Whether the copy `name` in the open folder `at`, made by an earlier version under one of
// the save's names, can be told to be of the save's game.
bool OfTheSavesGame(int at, const std::string& name, const std::optional<GameMark>& save,
                    bool expansion) {
    return save && MarkOf(at, name, expansion) == save;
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
    TopFolder() = folder;
    Known().clear();
}

const std::string& BackupFolder() {
    return TopFolder();
}

std::string FullSavePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return path;
    // The parts that exist with their links resolved, the rest as written.
    fs::path full = fs::weakly_canonical(absolute, error);
    if (error) full = absolute.lexically_normal();
    return full.string();
}

std::string CopiesFolderName(const std::string& path) {
    return FolderNameOfFull(FullSavePath(path));
}

std::string EarlierCopiesFolderName(std::string_view saveName) {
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
    const std::string folder = TopFolder();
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

    FileSystem& files = Files();
    const std::string fullPath = FullSavePath(path);
    const std::string_view saveName = BaseName(fullPath);
    Folder top;
    if (Outcome opened = OpenBackupFolder(folder, top); !opened.ok()) return opened;
    const std::string ownName = FolderNameOfFull(fullPath);
    const std::string ownPath = folder + "/" + ownName;
    const bool made = files.mkdirAt(top.fd(), ownName.c_str(), 0777) == 0;
    if (!made && errno != EEXIST) return CopyFailure(FileOp::MakeDir, errno, ownPath);
    int error = 0;
    const Folder own = OpenFolder(files, top.fd(), ownName, error);
    if (!own.open()) return FolderFailure(error, ownPath);
    if (made && files.fsync(top.fd()) != 0) return CopyFailure(FileOp::Sync, errno, folder);

    // Only the save's own folder is listed: a write costs the same however many copies of
    // other saves there are.
    std::vector<std::string> names;
    if (files.listAt(own.fd(), names) != 0) return CopyFailure(FileOp::List, errno, ownPath);
    std::vector<Found> older;
    FindCopies(own.fd(), ownPath, names, saveName, older);
    RemoveLeftovers(files, own.fd(), names);
    if (std::find(names.begin(), names.end(), kSavePathNote) == names.end())
        if (Outcome noted = WriteNote(own.fd(), ownPath, fullPath); !noted.ok()) return noted;
    std::string copy;
    if (Outcome copied = WriteCopy(own.fd(), ownPath, saveName, fd, size, copy); !copied.ok())
        return copied;
    Known()[path] = now;
    RemoveOldCopies(own.fd(), std::move(older));
    // What killed runs of earlier versions left half written in the folders of the save's
    // names goes too; nothing there is needed for this write, so nothing there can fail it.
    FileSystem plain;
    for (const std::string& name : EarlierNames(path, fullPath)) {
        const Folder earlier = OpenFolder(plain, top.fd(), EarlierCopiesFolderName(name), error);
        if (earlier.open() && plain.listAt(earlier.fd(), names) == 0)
            RemoveLeftovers(plain, earlier.fd(), names);
    }
    return {};
}

void ForgetOwnState(const std::string& path) {
    Known().erase(path);
}

Outcome ListBackups(const std::string& path, std::vector<BackupCopy>& copies) {
    copies.clear();
    const std::string folder = TopFolder();
    if (folder.empty()) return {};
    FileSystem& files = Files();
    int error = 0;
    const Folder top = OpenFolder(files, AT_FDCWD, folder, error);
    if (!top.open()) return error == ELOOP ? LinkRefused(folder) : Outcome{};
    const std::string fullPath = FullSavePath(path);
    std::vector<Found> found;
    std::vector<std::string> names;
    // A folder that cannot be listed has nothing to put back.
    const auto listed = [&](const std::string& name, Outcome& refused) {
        Folder inside = OpenFolder(files, top.fd(), name, error);
        if (!inside.open() && error == ELOOP) refused = LinkRefused(folder + "/" + name);
        if (!inside.open() || files.listAt(inside.fd(), names) != 0) names.clear();
        return inside;
    };
    Outcome refused;
    {
        const std::string own = FolderNameOfFull(fullPath);
        const Folder inside = listed(own, refused);
        FindCopies(inside.fd(), folder + "/" + own, names, BaseName(fullPath), found);
    }
    // An earlier version's copies, in the folder of the save's name and loose in the backup
    // folder, where they are of this save's game.
    const std::optional<SaveKind> kind = SaveKindOf(BaseName(fullPath));
    const bool expansion = kind && kind->expansion;
    const std::optional<GameMark> mark = MarkOf(AT_FDCWD, path, expansion, true);
    const auto earlier = [&](int at, const std::string& where, std::string_view name) {
        std::vector<Found> theirs;
        FindCopies(at, where, names, name, theirs);
        for (Found& copy : theirs)
            if (OfTheSavesGame(at, copy.name, mark, expansion)) found.push_back(std::move(copy));
    };
    std::vector<std::string> topNames;
    if (files.listAt(top.fd(), topNames) != 0) topNames.clear();
    for (const std::string& name : EarlierNames(path, fullPath)) {
        const std::string old = EarlierCopiesFolderName(name);
        const Folder inside = listed(old, refused);
        earlier(inside.fd(), folder + "/" + old, name);
        names = topNames;
        earlier(top.fd(), folder, name);
    }
    if (!refused.ok()) return refused;
    for (Found& copy : found)
        copies.push_back({std::move(copy.path), std::move(copy.name), copy.madeNs});
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        return a.madeNs != b.madeNs ? a.madeNs > b.madeNs : a.name > b.name;
    });
    return {};
}

std::vector<BackupCopy> ListBackups(const std::string& path) {
    std::vector<BackupCopy> copies;
    (void)ListBackups(path, copies);
    return copies;
}

Outcome CheckCopyIsOfSave(const std::string& path, const std::string& copyPath) {
    const std::string folder = TopFolder();
    if (folder.empty()) return {};
    std::error_code error;
    const fs::path top = fs::canonical(folder, error);
    if (error) return {};
    const fs::path copyFolder = fs::canonical(fs::absolute(copyPath, error).parent_path(), error);
    if (error) return {}; // not there: putting it back says so
    Outcome refused;
    refused.status = Status::ForeignCopy;
    const std::string fullPath = FullSavePath(path);
    if (copyFolder.parent_path() == top && copyFolder != top) {
        const std::string folderName = copyFolder.filename().string();
        if (folderName == FolderNameOfFull(fullPath)) return {};
        if (IsSavesFolderName(folderName)) {
            // Its note names the save, for the sentence.
            std::ifstream note(copyFolder / kSavePathNote, std::ios::binary);
            std::getline(note, refused.where);
            return refused;
        }
        // An earlier version's folder of a save's name is judged by the copy's name below;
        // any other folder is the player's own.
        if (!folderName.ends_with(" copies")) return {};
    } else if (copyFolder != top) {
        return {};
    }
    // An earlier version's copy: of a save of this name, and of this save's game.
    const std::string copyName = fs::path(copyPath).filename().string();
    const std::optional<std::string> of = SaveOfCopyName(copyName);
    if (!of) return {}; // no copy's name: a file the player put there
    const std::vector<std::string> names = EarlierNames(path, fullPath);
    if (std::find(names.begin(), names.end(), *of) == names.end()) {
        Sentence whose = Say("savefile", "a save named %1").system(*of);
        refused.where = whose.english();
        refused.why = std::move(whose);
        return refused;
    }
    const std::optional<SaveKind> kind = SaveKindOf(*of);
    const bool expansion = kind && kind->expansion;
    if (!OfTheSavesGame(AT_FDCWD, copyPath, MarkOf(AT_FDCWD, path, expansion, true), expansion)) {
        Sentence whose = Say("savefile", "a game of another map or length");
        refused.where = whose.english();
        refused.why = std::move(whose);
        return refused;
    }
    return {};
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
