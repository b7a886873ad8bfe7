// SPDX-License-Identifier: MIT
#include "FileSystem.h"

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace savefile {

// Passes file operations on to the system's calls, keeps track of the FileSystem in use and writes
// whole buffers through it. Files() gives the object last put in by UseFileSystem or, with none, a
// default built on first use. WriteWhole goes through Files() as well, so a substitute's pwrite
// drives its loop. The pointer in use is a plain global without a lock: swap it only while no
// other thread uses this layer.
int FileSystem::stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}

int FileSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int FileSystem::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

ssize_t FileSystem::pread(int fd, void* data, std::size_t count, off_t offset) {
    return ::pread(fd, data, count, offset);
}

ssize_t FileSystem::pwrite(int fd, const void* data, std::size_t count, off_t offset) {
    return ::pwrite(fd, data, count, offset);
}

int FileSystem::reserve(int fd, off_t offset, off_t length) {
    // Not posix_fallocate: where the file system cannot reserve, glibc emulates it by
    // writing zero bytes, which inside a save would be a write of its own.
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
}

int FileSystem::fsync(int fd) {
    return ::fsync(fd);
}

int FileSystem::close(int fd) {
    return ::close(fd);
}

int FileSystem::mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

int FileSystem::rmdir(const char* path) {
    return ::rmdir(path);
}

int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}

namespace {

// Reads the names of `dir` and closes it.
int ListNames(DIR* dir, std::vector<std::string>& names) {
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    if (error == 0) return 0;
    names.clear();
    errno = error;
    return -1;
}

} // namespace

int FileSystem::list(const char* folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder);
    if (!dir) return -1;
    return ListNames(dir, names);
}

int FileSystem::rename(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // These two mean the flag or the call is unsupported; any other error, such as EEXIST, is the
    // answer.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}

int FileSystem::replace(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystem::chmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileSystem::chown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

int FileSystem::lock(int fd) {
    // An open file description lock: unlike a classic fcntl lock it is not dropped when any
    // other descriptor of the file in this process is closed, and it excludes another opening
    // in the same process (two windows of one program).
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
    if (errno == EACCES) errno = EAGAIN;
    if (errno != EINVAL) return -1;
    // A kernel without them: flock, which belongs to the opening as well.
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int FileSystem::resolve(const char* path, std::string& resolved) {
    char* full = ::realpath(path, nullptr);
    if (!full) return -1;
    resolved = full;
    std::free(full);
    return 0;
}

int FileSystem::openAt(int folder, const char* name, int flags, mode_t mode) {
    return ::openat(folder, name, flags, mode);
}

int FileSystem::mkdirAt(int folder, const char* name, mode_t mode) {
    return ::mkdirat(folder, name, mode);
}

int FileSystem::unlinkAt(int folder, const char* name) {
    return ::unlinkat(folder, name, 0);
}

int FileSystem::listAt(int folder, std::vector<std::string>& names) {
    names.clear();
    // The stream takes a descriptor of its own, so `folder` stays open for the caller.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return -1;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        const int error = errno;
        ::close(own);
        errno = error;
        return -1;
    }
    ::rewinddir(dir); // the duplicate shares the folder's position
    return ListNames(dir, names);
}

int FileSystem::renameAt(int fromFolder, const char* from, int toFolder, const char* to) {
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::linkat(fromFolder, from, toFolder, to, 0) != 0) return -1;
    ::unlinkat(fromFolder, from, 0);
    return 0;
}

namespace {
FileSystem& SystemFiles() {
    static FileSystem files;
    return files;
}
FileSystem* current = nullptr;
} // namespace

FileSystem& Files() {
    return current ? *current : SystemFiles();
}

// The object is not owned: it must outlive its use.
FileSystem* UseFileSystem(FileSystem* files) {
    FileSystem* previous = current;
    current = files;
    return previous;
}

// After 300 of 1000 bytes, the next call asks for 700 at offset + 300.
int WriteWhole(int fd, const void* data, std::size_t count, off_t offset) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put =
            Files().pwrite(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put == 0) {
            return EIO;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

} // namespace savefile
