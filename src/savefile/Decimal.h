// SPDX-License-Identifier: MIT
// A number as a player types it for a field of the save: plain decimal digits only (no sign,
// no blanks), within a range. The windows and the command line take numbers this one way.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace savefile {

// The value of `text` when it is digits alone and lies in [low, high]; nullopt otherwise,
// also for a number too big for 64 bits.
inline std::optional<std::int64_t> DecimalNumber(std::string_view text, std::int64_t low,
                                                 std::int64_t high) {
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // Too many digits for 64 bits is an error of its own, with every digit read and the
    // value left as it was: the error must be looked at, not just how far it read.
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

} // namespace savefile
