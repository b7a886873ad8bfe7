// SPDX-License-Identifier: MIT
// The one pair of helpers every multi-byte field of a save goes through: little-endian,
// 1, 2 or 4 bytes wide. The record classes narrow the result to the field's signedness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace savefile {

inline std::uint32_t GetLE(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

inline void PutLE(std::span<std::uint8_t> bytes, std::size_t at, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

} // namespace savefile
