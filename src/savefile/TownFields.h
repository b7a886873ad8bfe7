// SPDX-License-Identifier: MIT
// The town fields, declared once: the key the command line and its JSON use, the caption
// the window shows, where the bytes lie, their width and range, the rule that ties other
// bytes to them, and for the fields that are never written, why. The command line's parser
// and the window read the same rows.
#pragma once

#include "TownRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

enum class TownFieldId {
    Index,
    Name,
    Owner,
    Faction,
    Castle,
    Position,
    Dock,
    Exists,
    Garrison,
    Formation,
    Tier,
    Building,
    MageGuild,
    GuildSpells,
    Available,
    BuiltToday,
};

// Where a field's bytes are counted from.
enum class TownBytes {
    Record,     // the town's record
    BuiltToday, // the "built today" block: bit t of it, for town t
};

struct TownField {
    TownFieldId id;
    std::string_view key;     // "garrison": items are "garrison.1".."garrison.5"
    std::string_view caption; // as the window shows it
    TownBytes from;
    std::int32_t offset; // of the first item's first byte
    int width;           // bytes of one item (0: a bit)
    int items;           // 1, or how many numbered items
    bool isSigned;
    std::int64_t low, high;    // of one item's value (a count where the field has one)
    std::string_view rule;     // what else the game ties to it; empty when nothing
    std::string_view readOnly; // why it is never written; empty for an editable field
    bool editable() const { return readOnly.empty(); }
};

constexpr int kTownFieldCount = 16;
extern const std::array<TownField, kTownFieldCount> kTownFields;
const TownField& TownFieldOf(TownFieldId id);
// The row of a key ("tier", not "tier.3"), or nullptr.
const TownField* TownFieldByKey(std::string_view key);

// One edit of a town, as the command line names it: `name=TEXT`, `garrison.N=CODE:COUNT` or
// `garrison.N=empty`, `formation=spread|grouped`, `tier.N=none|dwelling|upgrade|upgrade2`,
// `building+=NAME`, `building-=NAME`, `mageGuild=0..5`, `available.N=COUNT` (N 1..12, the
// slots as kAvailableSlotCount), `builtToday=no|yes`.
struct TownEdit {
    TownFieldId field = TownFieldId::Name;
    int item = 0;                   // 1-based, for the numbered fields
    std::string text;               // Name
    int code = kNoGarrisonCreature; // Garrison
    std::int64_t number = 0;        // Garrison's count, MageGuild, Available
    Formation formation = Formation::Spread;
    Tier tier = Tier::None;
    int building = -1; // Building: the bit
    bool on = false;   // Building: added; BuiltToday: set
};

// Reads one FIELD=VALUE. Nothing when it is not one of the forms above, names no field, a
// value out of its range, or a field that is never written; `error` then says which and why
// (the command line's usage error).
std::optional<TownEdit> ParseTownEdit(std::string_view assignment, std::string& error);
// Makes the edit as the game's rules allow; the refusal says why not (the town is left as
// it was).
Refusal ApplyTownEdit(TownRecord& town, const TownEdit& edit);

// The names the command line prints.
std::string_view FactionKey(int faction);           // "knight" ... "necromancer"; empty if unknown
std::string_view TierKey(Tier tier);                // "none", "dwelling", "upgrade", "upgrade2"
std::string_view FormationKey(Formation formation); // "spread", "grouped"
std::optional<Tier> TierByKey(std::string_view key);
// The plain buildings the town has (kPlainBuildings' keys, in that order).
std::vector<std::string_view> BuiltBuildingKeys(const TownRecord& town);

} // namespace savefile
