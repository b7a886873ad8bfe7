// SPDX-License-Identifier: MIT
// Checks on the reader's HTML shared by the unit test and the fuzzer. Plain C++.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rtftest {

// The reader's worst case is an empty paragraph (about 77 bytes) for a two-byte "\<newline>";
// anything far beyond that means output grows faster than input.
constexpr std::size_t kMaxBytesOutPerByteIn = 64;
constexpr std::size_t kMaxBytesOutFixed = 1024;

inline bool SizeIsLinear(std::size_t inputSize, std::size_t outputSize) {
    return outputSize <= kMaxBytesOutPerByteIn * inputSize + kMaxBytesOutFixed;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, and no NUL.
inline bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

// Every tag the reader writes is closed in order, <br> aside, blocks are never nested, and
// no stray '<' or '>' is left over from text.
inline bool TagsBalanced(std::string_view html) {
    std::vector<std::string> open;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] == '>') return false;
        if (html[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string_view::npos) return false;
        std::string_view tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        const std::string name(tag.substr(0, tag.find(' ')));
        if (name == "br" && !closing) {
            if (open.empty() || open.front() != "p") return false;
            continue;
        }
        if (name != "p" && name != "span" && name != "b" && name != "i" && name != "u")
            return false;
        if (closing) {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
        } else {
            if ((name == "p") != open.empty()) return false; // text only inside a block
            open.push_back(name);
        }
    }
    return open.empty();
}

} // namespace rtftest
