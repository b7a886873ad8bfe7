// SPDX-License-Identifier: MIT
// What differs between two saves' maps, in a player's words: "Gold mine at 34, 12: Red →
// Blue", "Blue: sees 3 200 more tiles", "Gold pile at 10, 7: 500 → 1 000".
#pragma once

#include "SaveDiff.h"
#include "WorldMap.h"

#include <functional>
#include <vector>

namespace savefile {

// Appends the differences of two walked maps of one kind and length; `name(from, to)` is
// told the bytes each difference accounts for, so that the rest is counted as other bytes.
void CompareMaps(const WorldMap& before, const WorldMap& after, std::vector<Difference>& out,
                 const std::function<void(std::int64_t, std::int64_t)>& name);

} // namespace savefile
