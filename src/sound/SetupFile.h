// SPDX-License-Identifier: MIT
// "Setup.Tuv": seven setting bytes, then the browsing folder's path up to the end of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sound::setupfile {

inline constexpr const char* kFileName = "Setup.Tuv";
constexpr int kSettingByteCount = 7;
constexpr int kFolderOffset = 7;
constexpr int kMaxFolderLength = 255;
constexpr int kOn = 0xFF; // a chosen option
constexpr int kOff = 0x00;

// Byte positions of the settings.
constexpr int kSoundsByte = 0;
constexpr int kMusic1Byte = 1;
constexpr int kMusic2Byte = 2;
constexpr int kMusic3Byte = 3;
constexpr int kVaryByte = 4;
constexpr int kOrderRowByte = 5;
constexpr int kNoMusicByte = 6;

// Both reads open only a plain file, and never wait on one (a FIFO named so, say).
// The stored save folder: from byte 7, at most 255 bytes, ended by a 0xFF byte (consumed,
// not kept) or the end of the file; a zero byte ends the text. Empty when the file is
// missing or holds nothing there.
std::string ReadSaveFolder(const std::string& path);

// The folder to store for `folder`: itself when the file gives its path back whole, else
// the nearest folder above it that it does (a 0xFF or zero byte ends the stored text, and at
// most 255 bytes are kept); empty when there is none.
std::string StorableFolder(const std::string& folder);

// The seven setting bytes in file order, -1 for each byte past the end of the file;
// nothing when the file cannot be opened or read.
std::optional<std::array<int, kSettingByteCount>> ReadSettingBytes(const std::string& path);

// Writes the seven bytes followed by the folder's path as the whole file, into a new file
// that then replaces the old one, so the old one is never left half written. Returns false,
// and leaves the old file as it was, when it is read-only, is no plain file, or the new one
// cannot be written.
bool WriteSettings(const std::string& path,
                   const std::array<std::uint8_t, kSettingByteCount>& bytes,
                   const std::string& folder);

} // namespace sound::setupfile
