// SPDX-License-Identifier: MIT
// A folder's entries as the file system spells them. Names are kept as bytes, since a name
// copied from an old system need not be UTF-8 and a decoded name can no longer reach its file.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace controls {

struct FolderEntries {
    std::vector<QByteArray> files;   // regular files, or links to one
    std::vector<QByteArray> folders; // subfolders, or links to one; not the hidden ones
};

// One pass over `folder`: never opens an entry, so a FIFO or a device cannot block it.
// Anything that is neither a regular file nor a folder (FIFO, socket, device, a broken
// link) is left out. False when the folder cannot be read.
bool ReadFolder(const QByteArray& folder, FolderEntries& entries);

// A name or path made readable: valid UTF-8 as such, any other byte as its Windows-1252
// character (the code page of the systems such names come from).
QString DisplayName(const QByteArray& bytes);

// `folder` + "/" + `name`, without doubling the root's slash.
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);

} // namespace controls
