// SPDX-License-Identifier: MIT
#include "SetupFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sound::setupfile {
namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file for reading when it is a plain file; the open never waits (on a FIFO, say).
File OpenForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    File file(::fdopen(fd, "rb"));
    if (!file) ::close(fd);
    return file;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool WriteContent(int fd, const std::array<std::uint8_t, kSettingByteCount>& bytes,
                  const std::string& folder) {
    return WriteAll(fd, bytes.data(), bytes.size()) &&
           WriteAll(fd, reinterpret_cast<const std::uint8_t*>(folder.data()), folder.size());
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

std::string ReadSaveFolder(const std::string& path) {
    File file = OpenForReading(path);
    if (!file || std::fseek(file.get(), kFolderOffset, SEEK_SET) != 0) return {};
    std::string folder;
    bool ended = false; // a zero byte ends the text; the read still stops at 0xFF or 255 bytes
    for (int i = 0; i < kMaxFolderLength; ++i) {
        const int c = std::fgetc(file.get());
        if (c == EOF || c == 0xFF) break;
        if (c == 0) ended = true;
        if (!ended) folder.push_back(static_cast<char>(c));
    }
    return folder;
}

std::string StorableFolder(const std::string& folder) {
    auto whole = [](std::string_view path) {
        return path.size() <= std::size_t(kMaxFolderLength) &&
               path.find_first_of(std::string_view("\0\xFF", 2)) == std::string_view::npos;
    };
    std::string_view path = folder;
    while (!whole(path)) {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string_view::npos || path.size() == 1) return {};
        path = path.substr(0, slash == 0 ? 1 : slash);
    }
    return std::string(path);
}

std::optional<std::array<int, kSettingByteCount>> ReadSettingBytes(const std::string& path) {
    File file = OpenForReading(path);
    if (!file) return std::nullopt;
    std::array<int, kSettingByteCount> bytes{};
    for (int& b : bytes)
        b = std::fgetc(file.get()); // EOF is -1
    // A name that opens but cannot be read (a folder called so, say) is as good as missing.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool WriteSettings(const std::string& path,
                   const std::array<std::uint8_t, kSettingByteCount>& bytes,
                   const std::string& folder) {
    // A link is followed: the file it names is the one replaced.
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // What could not be opened for writing stays as it is: a read-only file, and anything
    // that is not a plain file.
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

    // The new content goes into a file of its own beside the old one, which it replaces in
    // one step: a kill or a full disk midway leaves the old file whole.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        // A folder that takes no new file still lets the old one be written over.
        if (errno != EACCES && errno != EPERM) return false;
        const int in = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (in < 0) return false;
        const bool ok = WriteContent(in, bytes, folder);
        return ::close(in) == 0 && ok;
    }
    bool ok = ::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0;
    ok = ok && WriteContent(fd, bytes, folder) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace sound::setupfile
