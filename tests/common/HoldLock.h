// SPDX-License-Identifier: MIT
// Another opening of a save holding its write lock, as a second writer does while it writes.
#pragma once

#include <string>

#include <fcntl.h>

namespace testfixture {

// The opening's descriptor (close it to let go), or -1 when the lock could not be taken.
inline int HoldLock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &whole) != 0) return -1;
    return fd;
}

} // namespace testfixture
