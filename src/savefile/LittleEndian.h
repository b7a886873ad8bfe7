// SPDX-License-Identifier: MIT
// The one pair of helpers every multi-byte field of a save goes through: little-endian,
// 1, 2 or 4 bytes wide; and, on them, a record's numbers as signed or unsigned values, which
// the hero, town and player records read and write through.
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

// The field of `width` bytes at `at` as a number: signed (two's complement of its width) or
// unsigned.
inline std::int64_t GetNumber(std::span<const std::uint8_t> bytes, std::size_t at, int width,
                              bool isSigned) {
    const std::uint32_t raw = GetLE(bytes, at, width);
    if (!isSigned) return raw;
    switch (width) {
    case 1:
        return static_cast<std::int8_t>(raw);
    case 2:
        return static_cast<std::int16_t>(raw);
    default:
        return static_cast<std::int32_t>(raw);
    }
}

// Writes the low `width` bytes of `value`, which fits the field as signed or unsigned.
inline void PutNumber(std::span<std::uint8_t> bytes, std::size_t at, int width,
                      std::int64_t value) {
    PutLE(bytes, at, width, static_cast<std::uint32_t>(value));
}

} // namespace savefile
