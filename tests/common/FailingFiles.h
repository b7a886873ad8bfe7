// SPDX-License-Identifier: MIT
// A file system for the save-file layer that logs every call and fails the Nth one, as a
// full disk or a failing device would, so a test can fail each step of a write in turn.
// Works as root too, where read-only files stop nothing.
#pragma once

#include "savefile/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace testfixture {

class FailingFiles : public savefile::FileSystem {
public:
    using Op = savefile::FileOp;

    int failAt = 0;             // the call to fail, counted from 1; 0 fails none
    int error = EIO;            // the errno it fails with
    bool after = false;         // every call from failAt on fails, not just that one
    std::optional<Op> counting; // when set, failAt counts only the calls of this kind
    std::vector<Op> log;
    std::vector<std::string> listed; // the folders list() was asked for, in order

    int stat(const char* path, struct stat* info) override {
        return fails(Op::Stat) ? -1 : FileSystem::stat(path, info);
    }
    int open(const char* path, int flags, mode_t mode) override {
        return fails(Op::Open) ? -1 : FileSystem::open(path, flags, mode);
    }
    int fstat(int fd, struct stat* info) override {
        return fails(Op::FStat) ? -1 : FileSystem::fstat(fd, info);
    }
    ssize_t pread(int fd, void* data, std::size_t count, off_t offset) override {
        return fails(Op::Read) ? -1 : FileSystem::pread(fd, data, count, offset);
    }
    // A failing write first puts half of its bytes into the file, as a disk that fills up
    // part way does: what is left behind must be cleaned up by the caller.
    ssize_t pwrite(int fd, const void* data, std::size_t count, off_t offset) override {
        if (!fails(Op::Write)) return FileSystem::pwrite(fd, data, count, offset);
        if (count / 2 > 0) FileSystem::pwrite(fd, data, count / 2, offset);
        errno = error;
        return -1;
    }
    int reserve(int fd, off_t offset, off_t length) override {
        return fails(Op::Reserve) ? -1 : FileSystem::reserve(fd, offset, length);
    }
    int fsync(int fd) override { return fails(Op::Sync) ? -1 : FileSystem::fsync(fd); }
    // The descriptor is released even when close reports an error, as on Linux.
    int close(int fd) override {
        const bool failing = fails(Op::Close);
        const int result = FileSystem::close(fd);
        if (!failing) return result;
        errno = error;
        return -1;
    }
    int mkdir(const char* path, mode_t mode) override {
        return fails(Op::MakeDir) ? -1 : FileSystem::mkdir(path, mode);
    }
    int rmdir(const char* path) override {
        return fails(Op::Remove) ? -1 : FileSystem::rmdir(path);
    }
    int unlink(const char* path) override {
        return fails(Op::Remove) ? -1 : FileSystem::unlink(path);
    }
    int list(const char* folder, std::vector<std::string>& names) override {
        listed.emplace_back(folder);
        if (!fails(Op::List)) return FileSystem::list(folder, names);
        names.clear();
        return -1;
    }
    int rename(const char* from, const char* to) override {
        return fails(Op::Rename) ? -1 : FileSystem::rename(from, to);
    }
    int replace(const char* from, const char* to) override {
        return fails(Op::Rename) ? -1 : FileSystem::replace(from, to);
    }
    int chmod(int fd, mode_t mode) override {
        return fails(Op::Chmod) ? -1 : FileSystem::chmod(fd, mode);
    }
    int chown(int fd, uid_t owner, gid_t group) override {
        return fails(Op::Chown) ? -1 : FileSystem::chown(fd, owner, group);
    }
    int lock(int fd) override { return fails(Op::Lock) ? -1 : FileSystem::lock(fd); }
    int resolve(const char* path, std::string& resolved) override {
        return fails(Op::Stat) ? -1 : FileSystem::resolve(path, resolved);
    }
    int openAt(int folder, const char* name, int flags, mode_t mode) override {
        return fails(Op::Open) ? -1 : FileSystem::openAt(folder, name, flags, mode);
    }
    int mkdirAt(int folder, const char* name, mode_t mode) override {
        return fails(Op::MakeDir) ? -1 : FileSystem::mkdirAt(folder, name, mode);
    }
    int unlinkAt(int folder, const char* name) override {
        return fails(Op::Remove) ? -1 : FileSystem::unlinkAt(folder, name);
    }
    // Logged by the path the open folder has now.
    int listAt(int folder, std::vector<std::string>& names) override {
        char path[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(folder);
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
        listed.emplace_back(path, length > 0 ? std::size_t(length) : 0);
        if (!fails(Op::List)) return FileSystem::listAt(folder, names);
        names.clear();
        return -1;
    }
    int renameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
        return fails(Op::Rename) ? -1 : FileSystem::renameAt(fromFolder, from, toFolder, to);
    }

private:
    bool fails(Op op) {
        log.push_back(op);
        if (counting && op != *counting) return false;
        const int call = counting ? static_cast<int>(std::count(log.begin(), log.end(), op))
                                  : static_cast<int>(log.size());
        const bool failing = failAt > 0 && (call == failAt || (after && call > failAt));
        if (failing) errno = error;
        return failing;
    }
};

// Puts a file system in use for a scope.
class UsingFiles {
public:
    explicit UsingFiles(savefile::FileSystem& files) : previous_(savefile::UseFileSystem(&files)) {}
    ~UsingFiles() { savefile::UseFileSystem(previous_); }
    UsingFiles(const UsingFiles&) = delete;
    UsingFiles& operator=(const UsingFiles&) = delete;

private:
    savefile::FileSystem* previous_;
};

} // namespace testfixture
