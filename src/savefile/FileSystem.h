// SPDX-License-Identifier: MIT
// Every file operation of the save-file layer goes through one FileSystem, so a test can
// put in one that fails a chosen call and show what a failure at that point does to a save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace savefile {

// The operations, named for the messages and for tests that fail one kind of call.
enum class FileOp {
    Stat,    // stat by name, before anything is opened
    Open,    // open or create
    FStat,   // fstat of an open file
    Read,    // pread
    Write,   // pwrite
    Reserve, // fallocate over bytes that already lie inside the file
    Sync,    // fsync
    Close,   // close
    MakeDir, // mkdir
    Remove,  // unlink, rmdir
    Rename,  // rename
    Chmod,   // fchmod
    List,    // reading a folder's names
    Lock,    // taking the save's lock
    Chown,   // fchown
};

// POSIX calls with POSIX results: -1 and errno on failure. The default passes straight on.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int stat(const char* path, struct stat* info);
    virtual int open(const char* path, int flags, mode_t mode);
    virtual int fstat(int fd, struct stat* info);
    virtual ssize_t pread(int fd, void* data, std::size_t count, off_t offset);
    virtual ssize_t pwrite(int fd, const void* data, std::size_t count, off_t offset);
    // Allocates [offset, offset + length) without changing the file's size.
    virtual int reserve(int fd, off_t offset, off_t length);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int mkdir(const char* path, mode_t mode);
    // Removes an empty folder.
    virtual int rmdir(const char* path);
    virtual int unlink(const char* path);
    // The names in a folder, "." and ".." left out, into `names` (replacing what it held).
    virtual int list(const char* folder, std::vector<std::string>& names);
    // Gives `from` the name `to`; EEXIST when `to` exists, which is never replaced.
    virtual int rename(const char* from, const char* to);
    // Gives `from` the name `to` in place of the file `to` names, in one step.
    virtual int replace(const char* from, const char* to);
    // Gives an open file the permission bits `mode`.
    virtual int chmod(int fd, mode_t mode);
    // Gives an open file the owner and group `owner`, `group`.
    virtual int chown(int fd, uid_t owner, gid_t group);
    // Takes the exclusive lock on the whole open file without waiting for it: EAGAIN when
    // another opening holds it. The lock belongs to the opening (not the process), so two
    // openings in one process exclude each other too; closing the file lets it go.
    virtual int lock(int fd);
    // The path with every link and "." or ".." resolved, into `resolved` (logged as a Stat).
    virtual int resolve(const char* path, std::string& resolved);

    // The same calls on names inside an open folder, so a folder found once is the one
    // worked in, whatever its path leads to later.
    virtual int openAt(int folder, const char* name, int flags, mode_t mode); // Open
    virtual int mkdirAt(int folder, const char* name, mode_t mode);           // MakeDir
    virtual int unlinkAt(int folder, const char* name);                       // Remove
    virtual int listAt(int folder, std::vector<std::string>& names);          // List
    // As rename: EEXIST when `to` exists, which is never replaced.
    virtual int renameAt(int fromFolder, const char* from, int toFolder, const char* to);
};

// Writes all `count` bytes at `offset` through Files(), going on after a short write or a
// signal. 0 when every byte is written, else the error (EIO for a write that takes nothing
// and gives no reason, so it is never tried for ever).
int WriteWhole(int fd, const void* data, std::size_t count, off_t offset);

// The file system in use; the system's own unless a test has put another in.
FileSystem& Files();
// Puts `files` in use (nullptr: the system's own again) and returns the one it replaces.
FileSystem* UseFileSystem(FileSystem* files);

} // namespace savefile
