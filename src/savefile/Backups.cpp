// SPDX-License-Identifier: MIT
#include "Backups.h"

#include "FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>

#include <fcntl.h>

namespace savefile {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

// The saves copied in this run: a save replaced by another file under the same name (the
// game saving over it) gets a copy of its own.
using SaveIdentity = std::tuple<std::string, dev_t, ino_t>;
std::set<SaveIdentity>& Copied() {
    static std::set<SaveIdentity> copied;
    return copied;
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

// Removes the oldest copies of `saveName` beyond kBackupsKept; nothing else is looked at.
// A copy that cannot be removed stays: the new copy is made, and that is what matters.
void RemoveOldCopies(const std::string& folder, std::string_view saveName) {
    std::vector<std::pair<std::string, std::string>> copies; // key, path
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statusError;
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
        const std::string name = it->path().filename().string();
        if (std::optional<std::string> key = BackupOrderKey(name, saveName))
            copies.emplace_back(*key, it->path().string());
    }
    if (copies.size() <= static_cast<std::size_t>(kBackupsKept)) return;
    std::sort(copies.begin(), copies.end());
    const std::size_t surplus = copies.size() - static_cast<std::size_t>(kBackupsKept);
    for (std::size_t i = 0; i < surplus; ++i)
        Files().unlink(copies[i].second.c_str());
}

} // namespace

void SetBackupFolder(const std::string& folder) {
    Folder() = folder;
    Copied().clear();
}

const std::string& BackupFolder() {
    return Folder();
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

bool NeedsBackup(const std::string& path, const struct stat& info) {
    if (Folder().empty()) return false;
    return Copied().count({path, info.st_dev, info.st_ino}) == 0;
}

Outcome MakeBackup(const std::string& path, const struct stat& info,
                   const std::vector<std::uint8_t>& contents) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    FileSystem& files = Files();
    if (files.mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return CopyFailure(FileOp::MakeDir, errno, folder);

    const std::string_view saveName = BaseName(path);
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    std::string copy;
    int fd = -1;
    // O_EXCL: an existing file, a copy or not, is never written over.
    for (int attempt = 1; fd < 0 && attempt <= 100; ++attempt) {
        copy = folder + "/" + BackupName(saveName, when, attempt);
        do {
            fd = files.open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST) return CopyFailure(FileOp::Open, errno, copy);
    }
    if (fd < 0) return CopyFailure(FileOp::Open, EEXIST, copy);

    // From here a failure takes the half-made copy away again: it is ours.
    const auto fail = [&](FileOp op, int error, bool open) {
        if (open) files.close(fd);
        files.unlink(copy.c_str());
        return CopyFailure(op, error, copy);
    };
    if (const int error = WriteWhole(fd, contents.data(), contents.size(), 0); error != 0)
        return fail(FileOp::Write, error, true);
    if (files.fsync(fd) != 0) return fail(FileOp::Sync, errno, true);
    if (files.close(fd) != 0) return fail(FileOp::Close, errno, false);

    Copied().insert({path, info.st_dev, info.st_ino});
    RemoveOldCopies(folder, saveName);
    return {};
}

} // namespace savefile
