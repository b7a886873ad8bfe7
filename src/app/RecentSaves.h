// SPDX-License-Identifier: MIT
// The saves opened last, newest first, kept in a file of their own in the start folder: one
// full path a line, as the file system spells it. The settings file is not touched.
#pragma once

#include <QByteArray>
#include <QList>

namespace recentsaves {

inline constexpr char kFileName[] = "RecentSaves.txt";
inline constexpr int kKept = 8;

// The paths the file lists, at most kKept; none when it is missing or cannot be read.
QList<QByteArray> Read(const QByteArray& file);
// `list` with `path` first, once, cut to kKept. A path the file could not hold (one with a
// line break) leaves the list as it was.
QList<QByteArray> With(QList<QByteArray> list, const QByteArray& path);
// Replaces the file whole; false when it could not.
[[nodiscard]] bool Write(const QByteArray& file, const QList<QByteArray>& list);

} // namespace recentsaves
