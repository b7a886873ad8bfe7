// SPDX-License-Identifier: MIT
// A bare hero record for the record's own tests: its bytes as the save holds them, from the
// 10 bytes before the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testfixture {

// Index into the record bytes of a field N bytes from the name.
constexpr std::size_t N(int offset) {
    return static_cast<std::size_t>(offset + 10);
}

// No skills, no artifacts, no scroll spells, primary skills 0.
inline std::vector<std::uint8_t> BlankRecord(bool expansion) {
    std::vector<std::uint8_t> bytes(expansion ? 250 : 236, 0);
    for (int slot = 0; slot < 14; ++slot) {
        bytes[N(203 + slot)] = 0xFF;
        if (expansion) bytes[N(226 + slot)] = 0xFF;
    }
    return bytes;
}

} // namespace testfixture
