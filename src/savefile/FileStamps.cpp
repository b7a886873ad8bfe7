// SPDX-License-Identifier: MIT
// The stamps that tell one state of a save from another, and the one this program's last
// write left.
#include "SaveFile.h"

#include "SaveFileAccess.h"

#include <map>

#include <sys/stat.h>

namespace savefile {

namespace {

FileStamp StampFrom(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::map<std::string, FileStamp>& OwnStamps() {
    static std::map<std::string, FileStamp> stamps;
    return stamps;
}

} // namespace

// Bookkeeping for the window that watches the save, so it can tell its own writes from
// another program's; it decides nothing about what is written, so it is not a file call
// of the writes (those all go through Files()).
void internal::NoteOwnStamp(const std::string& path, int fd) {
    struct stat info;
    if (::fstat(fd, &info) == 0)
        OwnStamps()[path] = StampFrom(info);
    else
        OwnStamps().erase(path);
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

} // namespace savefile
