// SPDX-License-Identifier: MIT
// A folder's entries as the file system spells them. Names are kept as bytes, since a name
// copied from an old system need not be UTF-8 and a decoded name can no longer reach its file.
#pragma once

#include <QByteArray>
#include <QString>

#include <dirent.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace controls {

struct FolderEntries {
    std::vector<QByteArray> files;   // regular files, or links to one
    std::vector<QByteArray> folders; // subfolders, or links to one; not the hidden ones
};

// Reads a folder in steps, so that what the first step leaves can be finished on another
// thread. Never opens an entry, so a FIFO or a device cannot block it: anything that is
// neither a regular file nor a folder (FIFO, socket, device, a broken link) is left out.
class FolderReader {
public:
    explicit FolderReader(const QByteArray& folder);
    bool isOpen() const { return dir_ != nullptr; }
    // Reads up to `count` more entries; true once the folder is read to its end.
    bool read(std::size_t count);
    // Reads to the end unless `stop` is raised on the way; true when it got to the end.
    bool readAll(const std::atomic<bool>& stop);
    FolderEntries& entries() { return entries_; }

private:
    struct Closer {
        void operator()(DIR* d) const { closedir(d); }
    };
    std::unique_ptr<DIR, Closer> dir_;
    FolderEntries entries_;
};

// One pass over `folder`; false when the folder cannot be read.
bool ReadFolder(const QByteArray& folder, FolderEntries& entries);

// A listed file: its bytes, its readable name, and that name case-folded for the mask.
struct ListedFile {
    QByteArray name;
    QString text;
    QString key;
};

// A folder's entries in the lists' order: by readable name with case ignored, names that
// read alike in a fixed order by their bytes.
struct FolderListing {
    std::vector<ListedFile> files;
    std::vector<QByteArray> folders;
};
FolderListing SortEntries(FolderEntries entries);

// A name or path made readable: valid UTF-8 as such, any other byte as its Windows-1252
// character (the code page of the systems such names come from).
QString DisplayName(const QByteArray& bytes);

// `folder` + "/" + `name`, without doubling the root's slash.
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);

} // namespace controls
