// SPDX-License-Identifier: MIT
#include "RecentSaves.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace recentsaves {
namespace {
// The start folder's name may be any bytes: the file is reached by them, not by a readable name.
bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}
} // namespace

QList<QByteArray> Read(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    // The list is a few lines; a longer file is not ours to read whole.
    QByteArray content(64 * 1024, '\0');
    const ssize_t n = ::read(fd, content.data(), std::size_t(content.size()));
    ::close(fd);
    content.truncate(n < 0 ? 0 : n);
    QList<QByteArray> list;
    for (const QByteArray& line : content.split('\n')) {
        if (list.size() == kKept) break;
        if (!line.startsWith('/') || list.contains(line)) continue;
        list << line;
    }
    return list;
}

QList<QByteArray> With(QList<QByteArray> list, const QByteArray& path) {
    if (!path.startsWith('/') || path.contains('\n')) return list;
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kKept)
        list.removeLast();
    return list;
}

bool Write(const QByteArray& file, const QList<QByteArray>& list) {
    QByteArray content;
    for (const QByteArray& path : list)
        content += path + '\n';
    // Written beside it and renamed over it, so a failed write leaves the old list whole.
    const QByteArray temporary = file + ".new";
    // A new file of our own: never one a link left there leads to.
    ::unlink(temporary.constData());
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, content);
    if (::close(fd) != 0 || !written || std::rename(temporary.constData(), file.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

} // namespace recentsaves
