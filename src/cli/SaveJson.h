// SPDX-License-Identifier: MIT
// A save's heroes and kingdoms as JSON, for scripts.
#pragma once

#include "savefile/SaveDiff.h"
#include "savefile/SaveRecords.h"
#include "savefile/TownTable.h"
#include "savefile/WorldMap.h"

#include <string>
#include <string_view>

namespace cli {

// 2: a secondary skill is named as --set names it ("eagleeye"), no longer numbered.
constexpr int kJsonFormat = 2;

// {"file", "format", "kind", "heroes": [54 heroes], "players": [the players who take part]},
// one line; "file", the save's path, only when `file` is given.
// `towns`: the save's towns, or nullptr where they cannot be read ("towns": null).
// `map`: the save's map, or nullptr where it does not walk (`mapRefused` then says why, as
// "map": {"refused": ...}).
std::string SaveAsJson(const savefile::SaveRecords& content,
                       const savefile::TownTable* towns = nullptr,
                       const savefile::WorldMap* map = nullptr, const std::string& mapRefused = {},
                       std::string_view file = {});
// One hero, one player, one town of that line, each as it stands there: --apply compares what
// it is given with these.
std::string HeroAsJson(int slot, const savefile::HeroRecord& hero);
std::string PlayerAsJson(int index, const savefile::PlayerRecord& player);
std::string TownAsJson(const savefile::TownTable& towns, int index);

// One difference between two saves: {"subject", "field", "before", "after", "change":
// "changed"|"gained"|"lost", "text"}, one line.
std::string DifferenceAsJson(const savefile::Difference& difference);
// {"otherBytes": N}
std::string OtherBytesAsJson(std::int64_t count);

} // namespace cli
