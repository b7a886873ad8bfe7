// SPDX-License-Identifier: MIT
// The town fields, declared once: the key the command line and its JSON use, the caption
// the window shows, where the bytes lie, their width and range, the rule that ties other
// bytes to them, and for the fields that are never written, why; then how each is read,
// printed, told apart in --diff, named in --help, parsed and written. The command line's
// parser and usage text, --print, --diff and the Towns window walk these rows. A plain new
// field (a number, a yes/no, or a byte whose values have names) is one row here.
#pragma once

#include "TownTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

// Where a field's bytes are counted from.
enum class TownBytes {
    Record,     // the town's record
    BuiltToday, // the "built today" block: bit t of it, for town t
};

// One item of a town field as the save holds it, for --print, --diff and the window.
struct TownItem {
    enum class Shape {
        Number, // `number`
        Word,   // `word`, one of the command line's words ("grouped", "dwelling"); empty: none
        Text,   // `word`, the game's bytes (the name)
        Flag,   // `number`, 0 or 1
        Troop,  // `code` (kNoGarrisonCreature: an empty slot) and `number`, its count
    };
    Shape shape = Shape::Number;
    std::int64_t number = 0;
    int code = kNoGarrisonCreature;
    std::string word = {};
    bool operator==(const TownItem&) const = default;
};

// How --diff tells a field that differs: item by item ("garrison slot 2: empty → 5 × Boar"),
// or the words it holds, gained and lost ("gains Tavern").
enum class TownCompare { ByItem, Held };

struct TownField;

// One edit of a town, as the command line names it: `name=TEXT`, `garrison.N=CODE:COUNT` or
// `garrison.N=empty`, `formation=spread|grouped`, `tier.N=none|dwelling|upgrade|upgrade2`,
// `building+=NAME`, `building-=NAME`, `mageGuild=0..5`, `available.N=COUNT` (N 1..12, the
// slots as kAvailableSlotCount), `builtToday=no|yes`.
struct TownEdit {
    const TownField* field = nullptr;
    int item = 0;                   // 1-based, for the numbered fields
    std::string text = {};          // the name
    int code = kNoGarrisonCreature; // a garrison slot's creature
    std::int64_t number = 0; // a number; a garrison slot's count; a named value's number; a tier
    bool on = false;         // a building added; a yes
};

struct TownField {
    std::string_view key = {};     // "garrison": items are "garrison.1".."garrison.5"
    std::string_view caption = {}; // as the window shows it
    TownBytes from = TownBytes::Record;
    std::int32_t offset = 0; // of the first item's first byte
    int width = 1;           // bytes of one item (0: a bit)
    int items = 1;           // 1, or how many numbered items
    std::int32_t end = 0;    // past the last byte it reads; 0: offset + width × items
    bool isSigned = false;
    std::int64_t low = 0, high = 0; // of one item's value (a count where the field has one)
    std::string_view rule = {};     // what else the game ties to it; empty when nothing
    std::string_view readOnly = {}; // why it is never written; empty for an editable field
    // A plain field's values by number ("spread", "grouped"), or every word a field of words
    // held may hold, in order; none for a number or a yes/no.
    std::span<const std::string_view> names = {};
    bool flag = false; // a plain yes/no

    // Its items as the save holds them (a field of words held may hold any number of them).
    std::vector<TownItem> (*read)(const TownField&, const TownTable& towns, int index) = nullptr;
    // --print: the key it is printed under (empty: not printed), and whether as an array.
    std::string_view jsonKey = {};
    bool jsonList = false;
    // --diff: what a difference is called ("garrison slot": "garrison slot 2"); empty: not told.
    std::string_view diffName = {};
    TownCompare compare = TownCompare::ByItem;
    // A word's caption where --diff tells words held ("tavern": "Tavern").
    std::string_view (*wordCaption)(std::string_view word) = nullptr;
    // --set: true for `key+=WORD` and `key-=WORD`; false for `key[.N]=VALUE`.
    bool held = false;
    // Its forms in --help ("formation=spread|grouped").
    std::string (*usage)(const TownField&) = nullptr;
    // Reads VALUE into `edit` (field and item already set); Invalid, saying why, when VALUE is
    // not one of its forms or out of its range.
    Outcome (*parse)(const TownField&, std::string_view value, TownEdit& edit) = nullptr;
    // Makes the edit as the game's rules allow; the refusal says why not.
    Outcome (*apply)(const TownField&, TownRecord& town, const TownEdit& edit) = nullptr;

    bool editable() const { return readOnly.empty(); }
    std::int32_t spanEnd() const { return end != 0 ? end : offset + width * items; }
};

// In the order --print writes them.
std::span<const TownField> TownFields();
// The row of a key ("tier", not "tier.3"), or nullptr.
const TownField* TownFieldByKey(std::string_view key);

// Reads one FIELD=VALUE into `out`. Invalid when it is not one of the forms above, names no
// field, a value out of its range, or a field that is never written; the reason says which and
// why (the command line's usage error).
Outcome ParseTownEdit(std::string_view assignment, TownEdit& out);
// Makes the edit as the game's rules allow; the refusal says why not (the town is left as
// it was).
Outcome ApplyTownEdit(TownRecord& town, const TownEdit& edit);

// An item as the command line writes its value ("grouped", "yes", "12", "39:100", "empty"):
// what the window gives ParseTownEdit's rows, as a player would type it.
std::string TownItemValue(const TownItem& item);

// The names the command line prints.
std::string_view FactionKey(int faction);           // "knight" ... "necromancer"; empty if unknown
std::string_view TierKey(Tier tier);                // "none", "dwelling", "upgrade", "upgrade2"
std::string_view FormationKey(Formation formation); // "spread", "grouped"
std::optional<Tier> TierByKey(std::string_view key);
// The plain buildings the town has (kPlainBuildings' keys, in that order).
std::vector<std::string_view> BuiltBuildingKeys(const TownRecord& town);

} // namespace savefile
