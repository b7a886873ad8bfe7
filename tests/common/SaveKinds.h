// SPDX-License-Identifier: MIT
// The fourteen save kinds as the game's own files show them, written down once for every
// test: where the first hero's name lies, the hero record's length, where the players and
// their resources begin, and what the header's kind fields hold.
#pragma once

#include <cstdint>
#include <string>

namespace testfixture {

struct KindRow {
    const char* ext;
    std::int64_t firstName;
    std::int64_t stride;
    std::int64_t firstPlayer;
    std::int64_t resources;
    bool expansion;
    int campaign; // the campaign field: 0, 1 in a ".GMC", 2 in a ".GXC"
};

inline constexpr KindRow kKinds[] = {
    {".GM1", 1958, 236, 705, 848, false, 0},   {".GM2", 1958, 236, 705, 848, false, 0},
    {".GM3", 1958, 236, 705, 848, false, 0},   {".GM4", 1958, 236, 705, 848, false, 0},
    {".GM5", 1958, 236, 705, 848, false, 0},   {".GM6", 1958, 236, 705, 848, false, 0},
    {".GMC", 2285, 236, 1032, 1175, false, 1}, {".GX1", 1963, 250, 710, 853, true, 0},
    {".GX2", 1963, 250, 710, 853, true, 0},    {".GX3", 1963, 250, 710, 853, true, 0},
    {".GX4", 1963, 250, 710, 853, true, 0},    {".GX5", 1963, 250, 710, 853, true, 0},
    {".GX6", 1963, 250, 710, 853, true, 0},    {".GXC", 2042, 250, 789, 932, true, 2},
};

// The row of an extension in upper case (".GX3"); nullptr for no known kind.
inline const KindRow* KindOf(const std::string& upperExtension) {
    for (const KindRow& kind : kKinds)
        if (upperExtension == kind.ext) return &kind;
    return nullptr;
}

} // namespace testfixture
