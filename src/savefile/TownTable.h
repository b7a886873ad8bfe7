// SPDX-License-Identifier: MIT
// A save's 72 towns as values: read in one opening with the save's own check and a check
// that the block holds towns (so a wrong offset is never written), edited in memory, and
// written back as one block (only the span that changed, over the bytes as they were read).
#pragma once

#include "SaveFile.h"
#include "SaveRecords.h"
#include "TownRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace savefile {

// File offset of the 72 town records; the owner copy and "built today" follow them. They lie
// after the heroes and the 54 hire-status bytes, in every kind.
std::int64_t TownBlockOffset(const SaveKind& kind);

class TownTable {
public:
    // Refuses (NotHeroes2) a block whose records do not hold their own numbers, whose exists
    // bytes are not 0 or 1, or whose owner copy disagrees with the records.
    static Outcome Read(const std::string& path, std::optional<TownTable>& out);
    // The same from a whole save already in memory (`bytes` from the file's start).
    static Outcome FromBytes(const SaveKind& kind, const std::vector<std::uint8_t>& bytes,
                             std::optional<TownTable>& out);

    const SaveKind& kind() const { return kind_; }
    const std::vector<TownRecord>& towns() const { return towns_; } // all 72
    const TownRecord& town(int index) const { return towns_.at(static_cast<std::size_t>(index)); }
    TownRecord& town(int index) { return towns_.at(static_cast<std::size_t>(index)); }
    // The indexes of the towns that exist, in order.
    std::vector<int> existing() const;
    // The colour (0..5) of player `player` as its record holds it; -1 for none.
    int playerColour(int player) const;
    // The colour of the town's owner; -1 for a neutral town.
    int ownerColour(int index) const;

    // The block as it would be written: the records, the owner copy as read, the bits.
    std::vector<std::uint8_t> bytes() const;
    bool operator==(const TownTable& other) const { return bytes() == other.bytes(); }

private:
    TownTable(SaveKind kind, std::vector<TownRecord> towns, std::vector<std::uint8_t> ownerCopy,
              std::array<int, 6> colours)
        : kind_(std::move(kind)), towns_(std::move(towns)), ownerCopy_(std::move(ownerCopy)),
          colours_(colours) {}
    SaveKind kind_;
    std::vector<TownRecord> towns_;
    std::vector<std::uint8_t> ownerCopy_;
    std::array<int, 6> colours_;
};

// Writes the bytes in which `edited` differs from `stored` as one block, over `stored` as it
// was read (Changed when another program wrote there since); nothing when they are equal.
Outcome WriteTowns(const std::string& path, const TownTable& stored, const TownTable& edited);

// The edit road of SaveRecords.h for the towns: read, check against `loaded` (the towns as
// shown, or nullptr), edit, no changes, write.
using TownsEditor = std::function<Outcome(TownTable&)>;
[[nodiscard]] RecordEdit EditTowns(const std::string& path, const TownTable* loaded,
                                   const TownsEditor& edit);

} // namespace savefile
