// SPDX-License-Identifier: MIT
// Before/after pictures of a file in tests: which offsets changed, and a failure message that
// says where two images part.
#pragma once

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace testfixture {

using Bytes = std::vector<std::uint8_t>;

// The little-endian number `width` bytes wide at `at`, read as signed or unsigned; and its
// writing. The tests spell the fields out by hand, apart from the program's own helpers.
inline std::int64_t Le(const Bytes& bytes, std::int64_t at, int width, bool isSigned) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[static_cast<std::size_t>(at + i)];
    if (isSigned && (value >> (8 * width - 1)) != 0)
        return std::int64_t(value) - (std::int64_t(1) << (8 * width));
    return std::int64_t(value);
}

inline void PutLe(Bytes& bytes, std::int64_t at, int width, std::int64_t value) {
    for (int i = 0; i < width; ++i)
        bytes[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The offsets where two images differ; past the end of the shorter one, every offset does.
inline std::set<std::int64_t> ChangedOffsets(const Bytes& a, const Bytes& b) {
    std::set<std::int64_t> changed;
    const std::size_t longer = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < longer; ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            changed.insert(static_cast<std::int64_t>(i));
    return changed;
}

// "same", or where and how `actual` first differs from `expected`.
inline QByteArray Difference(const Bytes& actual, const Bytes& expected) {
    if (actual.size() != expected.size())
        return "length " + QByteArray::number(qulonglong(actual.size())) + ", expected " +
               QByteArray::number(qulonglong(expected.size()));
    const std::set<std::int64_t> changed = ChangedOffsets(actual, expected);
    if (changed.empty()) return "same";
    const auto at = static_cast<std::size_t>(*changed.begin());
    return "offset " + QByteArray::number(qulonglong(at)) + ": " +
           QByteArray::number(actual[at], 16) + ", expected " +
           QByteArray::number(expected[at], 16);
}

} // namespace testfixture

// Two images are equal; when not, the message names the first difference.
#define COMPARE_BYTES(actual, expected)                                                            \
    QVERIFY2((actual) == (expected), testfixture::Difference((actual), (expected)).constData())
