// SPDX-License-Identifier: MIT
#include "TownFields.h"

#include "Decimal.h"
#include "PlayerRecord.h"

#include <array>

namespace savefile {

// Describes a town's fields in one constant table and takes a typed assignment to a changed
// record. A row joins its field's place and limits with the functions that read it, word its help,
// parse a value and apply an edit; a row with a readOnly reason lacks the last three.
// ParseTownEdit finds the row by key and has it fill a TownEdit, which keeps a pointer to the row,
// and ApplyTownEdit calls that row's apply on the record. Parsing sees no town, so whatever
// depends on the town's state is settled only when the edit is applied.
std::string_view FactionKey(int faction) {
    static constexpr std::array<std::string_view, kFactionCount> kKeys{
        "knight", "barbarian", "sorceress", "warlock", "wizard", "necromancer"};
    // The number comes from the save, so it is checked before it indexes the keys: -1 or 6 gives
    // an empty key instead of a read outside the array.
    if (faction < 0 || faction >= kFactionCount) return {};
    return kKeys[static_cast<std::size_t>(faction)];
}

std::string_view TierKey(Tier tier) {
    // No range check: the tier must be one of the enumerators, and kTierKeys must keep their
    // order, since TierByKey turns a position in the array back into a Tier.
    return kTierKeys[static_cast<std::size_t>(tier)];
}

std::string_view FormationKey(Formation formation) {
    return kFormationKeys[formation == Formation::Grouped ? 1 : 0];
}

std::optional<Tier> TierByKey(std::string_view key) {
    for (std::size_t i = 0; i < kTierKeys.size(); ++i)
        if (kTierKeys[i] == key) return static_cast<Tier>(i);
    return std::nullopt;
}

// The keys come in the order of kPlainBuildings, not in the order the buildings were built.
std::vector<std::string_view> BuiltBuildingKeys(const TownRecord& town) {
    std::vector<std::string_view> keys;
    for (const BuildingEntry& entry : kPlainBuildings)
        if (town.hasBuilding(entry.bit)) keys.push_back(entry.key);
    return keys;
}

namespace {

using Shape = TownItem::Shape;

// Appended, not "\"" + text: GCC 12 at -O3 warns falsely (-Wrestrict) of a one-letter literal
// added to a string.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Plain decimal digits within [low, high] into `out`; `out` stays as it was when they are not.
Outcome NumberOf(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                 std::int64_t& out) {
    // Both bounds are inclusive. `what` is the field's key or a placeholder such as "CODE", so the
    // message names the very part of the assignment that was wrong.
    const std::optional<std::int64_t> value = DecimalNumber(text, low, high);
    if (!value)
        return Invalid(Say("savefile", "%1 must be a number from %2 to %3, not \"%4\"")
                           .arg(std::string(what))
                           .arg(low)
                           .arg(high)
                           .arg(std::string(text)));
    out = *value;
    return {};
}

std::string Range(const TownField& field) {
    return std::to_string(field.low) + "-" + std::to_string(field.high);
}

// The words one after another, `separator` between them; appended, for the reason above.
std::string Joined(std::span<const std::string_view> words, std::string_view separator) {
    std::string text;
    for (std::string_view word : words) {
        // The separator depends on the text so far, not on the word's position, so the words must
        // not begin with an empty one: it would get no separator after it.
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}

// "a, b or c": the words as they are typed, the joins in the player's language.
Sentence OneOf(std::span<const std::string_view> words) {
    // Takes the first word off and recurses on the rest until two are left: a, b, c, d becomes "a,
    // " and the sentence for b, c, d, which ends in "c or d". The rest goes in as a sentence part,
    // so its own "or" can be translated too.
    if (words.empty()) return {};
    if (words.size() == 1) return Sentence::Verbatim(std::string(words.front()));
    if (words.size() == 2)
        return Say("savefile", "%1 or %2").arg(std::string(words[0])).arg(std::string(words[1]));
    return Say("savefile", "%1, %2").arg(std::string(words.front())).arg(OneOf(words.subspan(1)));
}

TownItem Number(std::int64_t value) {
    return {.shape = Shape::Number, .number = value};
}
TownItem Word(std::string_view word) {
    return {.shape = Shape::Word, .word = std::string(word)};
}
// A flag travels in `number` as 0 or 1, and TownItemValue turns it into "no" or "yes".
TownItem Flag(bool on) {
    return {.shape = Shape::Flag, .number = on ? 1 : 0};
}

// A plain field: its items' numbers as the bytes hold them, named where it has names, or its
// bit of the "built today" block.
std::vector<TownItem> ReadPlain(const TownField& field, const TownTable& towns, int index) {
    const TownRecord& town = towns.town(index);
    // This state is not among the bytes that offset and width describe, so it is asked of the
    // record before the loop below uses them.
    if (field.from == TownBytes::BuiltToday) return {Flag(town.builtToday())};
    std::vector<TownItem> items;
    // Item i lies i widths after the first: for "available", two bytes wide, the third slot is
    // read 4 bytes after kAvailableOffset. A value beyond the field's names gives an empty word,
    // so an odd byte in a save cannot index past them.
    for (int i = 0; i < field.items; ++i) {
        const std::int64_t value =
            town.number(field.offset + i * field.width, field.width, field.isSigned);
        if (field.flag)
            items.push_back(Flag(value != 0));
        else if (!field.names.empty())
            items.push_back(Word(value >= 0 && value < std::int64_t(field.names.size())
                                     ? field.names[std::size_t(value)]
                                     : std::string_view()));
        else
            items.push_back(Number(value));
    }
    return items;
}

// One item gives "key=VALUES", as in "builtToday=no|yes". Several items give "key.N=VALUES" with
// the range of N behind it; a numeric field then says NUMBER and puts its limits in the brackets
// too.
std::string UsagePlain(const TownField& field) {
    std::string values;
    if (field.flag)
        values = "no|yes";
    else if (!field.names.empty())
        values = Joined(field.names, "|");
    else
        values = field.items > 1 ? "NUMBER" : Range(field);
    if (field.items == 1) return std::string(field.key) + "=" + values;
    return std::string(field.key) + ".N=" + values + " (N 1-" + std::to_string(field.items) +
           (field.flag || !field.names.empty() ? ")" : ", NUMBER " + Range(field) + ")");
}

// The field's kind decides which texts are taken: yes or no for a flag, one of the names exactly
// as spelled, else a number from low to high. A name is stored as its position in `names`, which
// is the number ReadPlain would name the same way.
Outcome ParsePlain(const TownField& field, std::string_view value, TownEdit& edit) {
    if (field.flag) {
        if (value == "yes" || value == "no") {
            // Both members are set because the appliers differ: ApplyPlain passes `on` to
            // setBuiltToday, but writes `number` into a field that has bytes of its own.
            edit.on = value == "yes";
            edit.number = edit.on ? 1 : 0;
            return Outcome();
        }
        return Invalid(Say("savefile", "%1 is yes or no, not \"%2\"")
                           .arg(std::string(field.key))
                           .arg(std::string(value)));
    }
    if (!field.names.empty()) {
        for (std::size_t i = 0; i < field.names.size(); ++i)
            if (field.names[i] == value) {
                edit.number = std::int64_t(i);
                return Outcome();
            }
        return Invalid(Say("savefile", "%1 is %2, not \"%3\"")
                           .arg(std::string(field.key))
                           .arg(OneOf(field.names))
                           .arg(std::string(value)));
    }
    return NumberOf(value, field.low, field.high, field.key, edit.number);
}

Outcome ApplyPlain(const TownField& field, TownRecord& town, const TownEdit& edit) {
    if (field.from == TownBytes::BuiltToday) {
        town.setBuiltToday(edit.on);
        return {};
    }
    // Items are typed from 1 and stored from 0. For a field of one item ParseTownEdit leaves
    // edit.item alone, so it must not enter the offset.
    const int item = field.items > 1 ? edit.item - 1 : 0;
    town.putNumber(field.offset + item * field.width, field.width, edit.number);
    return {};
}

// Taken from kPlainBuildings while compiling, so the keys in the help and in the "no building"
// message cannot drift from those PlainBuildingByKey looks up. As a constant it can be used in the
// constant rows below.
constexpr std::array<std::string_view, kPlainBuildingCount> kBuildingKeys = [] {
    std::array<std::string_view, kPlainBuildingCount> keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = kPlainBuildings[i].key;
    return keys;
}();

// Constant: --help's text is made before main, from these rows.
constexpr auto kTownFields = std::to_array<TownField>({
    {.key = "index",
     .caption = "Town",
     .offset = kTownIndexOffset,
     .isSigned = true,
     .low = 0,
     .high = 71,
     .readOnly = "the record's own number",
     .read = [](const TownField&, const TownTable& towns,
                int index) { return std::vector{Number(towns.town(index).index())}; },
     .jsonKey = "index"},
    {.key = "name",
     .caption = "Name",
     .offset = kTownNameOffset,
     .width = kTownNameLength,
     .low = 1,
     .high = kTownNameLength,
     .rule = "1 to 12 printable ASCII characters, the rest of the field zero",
     .read =
         [](const TownField&, const TownTable& towns, int index) {
             return std::vector{TownItem{.shape = Shape::Text, .word = towns.town(index).name()}};
         },
     .jsonKey = "name",
     .diffName = "name",
     .usage =
         [](const TownField& field) {
             return std::string(field.key) + "=TEXT (" + Range(field) + " printable characters)";
         },
     .parse = [](const TownField&, std::string_view value, TownEdit& edit) -> Outcome {
         // The text is taken as typed, without a look at low and high; those only make the range
         // in the help. A name that does not suit is for setName to turn down when the edit is
         // applied.
         edit.text = std::string(value);
         return Outcome();
     },
     .apply = [](const TownField&, TownRecord& town,
                 const TownEdit& edit) { return town.setName(edit.text); }},
    {.key = "faction",
     .caption = "Faction",
     .offset = kTownFactionOffset,
     .isSigned = true,
     .low = 0,
     .high = kFactionCount - 1,
     .readOnly = "the town's picture on the map is the faction's",
     .read = [](const TownField&, const TownTable& towns,
                int index) { return std::vector{Word(FactionKey(towns.town(index).faction()))}; },
     .jsonKey = "faction"},
    {.key = "owner",
     .caption = "Owner",
     .offset = kTownOwnerOffset,
     .isSigned = true,
     .low = -1,
     .high = 5,
     .readOnly = "the owner's flag is drawn on the map and the owner is copied into the player "
                 "records",
     // The owner's colour, as the players are named.
     .read =
         [](const TownField&, const TownTable& towns, int index) {
             // The owner is asked of the whole table, not of the town's record, because the row
             // shows a colour and not the stored number. A negative colour leaves the name empty.
             const int colour = towns.ownerColour(index);
             std::string name;
             if (colour >= 0)
                 for (char c : kColourNames[std::size_t(colour)])
                     name += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
             // The colour is spelled in lower case, like the other words of this table: "Blue"
             // becomes "blue". Only A to Z are changed, whatever the locale.
             return std::vector{Word(name)};
         },
     .jsonKey = "owner"},
    {.key = "castle",
     .caption = "Castle",
     .offset = kBuildingsOffset,
     .width = 4,
     .low = 0,
     .high = 1,
     .rule = "bit 6 castle, bit 5 town without one",
     .readOnly = "building a castle changes the town's picture on the map",
     .read = [](const TownField&, const TownTable& towns,
                int index) { return std::vector{Flag(towns.town(index).isCastle())}; },
     .jsonKey = "castle"},
    {.key = "position",
     .caption = "Position",
     .offset = kTownXOffset,
     .items = 2,
     .low = 0,
     .high = 255,
     .readOnly = "the town is part of the map",
     .read = ReadPlain},
    {.key = "dock",
     .caption = "Dock",
     .offset = kTownDockOffset,
     .items = 2,
     .low = 0,
     .high = 255,
     .rule = "FF FF: no shipyard can be built",
     .readOnly = "the dock is part of the map",
     .read = ReadPlain},
    {.key = "exists",
     .caption = "Exists",
     .offset = kTownExistsOffset,
     .low = 0,
     .high = 1,
     .readOnly = "a town is part of the map",
     .flag = true,
     .read = ReadPlain},
    {.key = "garrison",
     .caption = "Garrison",
     .offset = kGarrisonCodesOffset,
     .items = kGarrisonSlotCount,
     .end = kGarrisonCountsOffset + 2 * kGarrisonSlotCount,
     .isSigned = true,
     .low = 1,
     .high = kMaxGarrisonCount,
     .rule = "creature code 0..65 or -1 empty; its count at 13 + 2 x slot (i16), 0 beside an "
             "empty slot",
     .read =
         [](const TownField&, const TownTable& towns, int index) {
             const TownRecord& town = towns.town(index);
             std::vector<TownItem> slots;
             // Empty slots are listed too, so that the place in the list stays the slot's number:
             // the item at i is what "garrison.N" addresses with N = i + 1.
             for (int i = 0; i < kGarrisonSlotCount; ++i)
                 slots.push_back({.shape = Shape::Troop,
                                  .number = town.garrisonCount(i),
                                  .code = town.garrisonCreature(i)});
             return slots;
         },
     .jsonKey = "garrison",
     .jsonList = true,
     .diffName = "garrison slot",
     .usage =
         [](const TownField& field) {
             const std::string key(field.key);
             return key + ".N=CODE:COUNT (N 1-" + std::to_string(field.items) + ", CODE 0-" +
                    std::to_string(kLastCreatureCode) + ", COUNT " + Range(field) + ") or " + key +
                    ".N=empty";
         },
     .parse = [](const TownField& field, std::string_view value, TownEdit& edit) -> Outcome {
         // Leaves code and number as a fresh TownEdit has them, and the apply step hands just
         // those to setGarrison. The defaults of TownEdit therefore have to mean an empty slot.
         if (value == "empty") return Outcome();
         // Split at the first colon: "10:5" is creature 10, count 5. In "10:5:1" the count would
         // be "5:1", which is not a plain number and is refused.
         const std::size_t colon = value.find(':');
         if (colon == value.npos) {
             return Invalid("a garrison slot is CODE:COUNT or empty, not " + Quoted(value));
         }
         std::int64_t code = 0, count = 0;
         if (Outcome read = NumberOf(value.substr(0, colon), 0, kLastCreatureCode, "CODE", code);
             !read.ok())
             return read;
         // The field's low is 1, so a count of 0 is refused here; a slot is cleared with "empty".
         if (Outcome read =
                 NumberOf(value.substr(colon + 1), field.low, field.high, "COUNT", count);
             !read.ok())
             return read;
         // The edit is filled only once both numbers have passed, and their limits make the
         // narrowing to int harmless.
         edit.code = static_cast<int>(code);
         edit.number = count;
         return Outcome();
     },
     .apply =
         [](const TownField&, TownRecord& town, const TownEdit& edit) {
             return town.setGarrison(edit.item - 1, edit.code, static_cast<int>(edit.number));
         }},
    {.key = "formation",
     .caption = "Formation",
     .offset = kGarrisonFormationOffset,
     .low = 0,
     .high = 1,
     .rule = "0 spread, 1 grouped",
     .names = kFormationKeys,
     // Any byte but 0 is grouped, as the game's combat reads it.
     .read =
         [](const TownField&, const TownTable& towns, int index) {
             // Goes through formation() rather than ReadPlain, which would look the raw byte up
             // among the names and give an empty word for one beyond them.
             return std::vector{Word(FormationKey(towns.town(index).formation()))};
         },
     .jsonKey = "formation",
     .diffName = "formation",
     .usage = UsagePlain,
     .parse = ParsePlain,
     .apply = ApplyPlain},
    {.key = "tier",
     .caption = "Dwelling",
     .offset = kBuildingsOffset,
     .width = 4,
     .items = kTierCount,
     .end = kBuildingsOffset + 4,
     .low = 0,
     .high = 3,
     .rule = "bits 19..30 within the faction's mask; an upgrade clears its base bit and takes the "
             "recruits of what it replaces into its own slot",
     .names = kTierKeys,
     .read =
         [](const TownField&, const TownTable& towns, int index) {
             std::vector<TownItem> tiers;
             // Tiers are counted from 1 in the record's own calls, so the first item of the list
             // is tier 1 and matches "tier.1" in an assignment.
             for (int tier = 1; tier <= kTierCount; ++tier)
                 tiers.push_back(Word(TierKey(towns.town(index).tier(tier))));
             return tiers;
         },
     .jsonKey = "tiers",
     .jsonList = true,
     .diffName = "dwelling",
     .usage =
         [](const TownField& field) {
             return std::string(field.key) + ".N=" + Joined(field.names, "|") + " (N 1-" +
                    std::to_string(field.items) + ")";
         },
     .parse = [](const TownField& field, std::string_view value, TownEdit& edit) -> Outcome {
         if (const std::optional<Tier> tier = TierByKey(value)) {
             // The tier is kept as its enumerator's number, and the apply step casts it back;
             // TierByKey has already limited it to the known keys.
             edit.number = static_cast<std::int64_t>(*tier);
             return Outcome();
         }
         return Invalid(Say("savefile", "a tier is %1, not \"%2\"")
                            .arg(OneOf(field.names))
                            .arg(std::string(value)));
     },
     .apply =
         [](const TownField&, TownRecord& town, const TownEdit& edit) {
             // edit.item goes in unchanged, since setTier counts from 1 like the assignment;
             // setGarrison and setAvailable count from 0 and get one less.
             return town.setTier(edit.item, static_cast<Tier>(edit.number));
         }},
    {.key = "building",
     .caption = "Buildings",
     .offset = kBuildingsOffset,
     .width = 4,
     .low = 0,
     .high = 0xFFFFFFFF,
     .rule = "within the faction's mask (the Necromancer's tavern only in expansion saves); a "
             "shipyard needs a dock; the Wizard's Library adds a spell to each guild level",
     .names = kBuildingKeys,
     .read =
         [](const TownField&, const TownTable& towns, int index) {
             // Only the buildings that stand are listed, so the list's length varies and a
             // position in it means nothing; that is why this field is edited by word and not by
             // ".N".
             std::vector<TownItem> built;
             for (std::string_view key : BuiltBuildingKeys(towns.town(index)))
                 built.push_back(Word(key));
             return built;
         },
     .jsonKey = "buildings",
     .jsonList = true,
     .diffName = "building",
     .compare = TownCompare::Held,
     .wordCaption =
         [](std::string_view word) {
             const BuildingEntry* entry = PlainBuildingByKey(word);
             // A word that is no building's key is shown as it is, so the caption is never
             // missing.
             return entry ? entry->caption : word;
         },
     .held = true,
     .usage =
         [](const TownField& field) {
             const std::string key(field.key);
             return key + "+=NAME, " + key + "-=NAME (NAME " + Joined(field.names, ", ") + ")";
         },
     .parse = [](const TownField& field, std::string_view value, TownEdit& edit) -> Outcome {
         const BuildingEntry* entry = PlainBuildingByKey(value);
         if (!entry) {
             return Invalid("no building " + Quoted(value) + " (one of " +
                            Joined(field.names, ", ") + ")");
         }
         // Only the building's bit is set here. Whether it is to be built or removed is already in
         // edit.on, which ParseTownEdit takes from the sign before it calls this.
         edit.number = entry->bit;
         return Outcome();
     },
     .apply =
         [](const TownField&, TownRecord& town, const TownEdit& edit) {
             return town.setBuilding(static_cast<int>(edit.number), edit.on);
         }},
    {.key = "mageGuild",
     .caption = "Mage guild",
     .offset = kMageGuildOffset,
     .isSigned = true,
     .low = 0,
     .high = kMaxMageGuild,
     .rule = "bit 0 of the buildings set from level 1; the spells offered per level at 80..84 "
             "follow",
     .read = ReadPlain,
     .jsonKey = "mageGuild",
     .diffName = "mage guild",
     .usage = UsagePlain,
     .parse = ParsePlain,
     .apply =
         [](const TownField&, TownRecord& town, const TownEdit& edit) {
             // ApplyPlain would change the level's byte alone; setMageGuild is used because the
             // buildings bit and the spells offered have to follow the level.
             return town.setMageGuild(static_cast<int>(edit.number));
         }},
    {.key = "guildSpells",
     .caption = "Guild spells",
     .offset = kGuildSpellsOffset,
     .items = kGuildLevels * kGuildSpellsPerLevel,
     .isSigned = true,
     .low = 0,
     .high = 64,
     .readOnly = "the game chose them at its start",
     .read = ReadPlain},
    {.key = "available",
     .caption = "To recruit",
     .offset = kAvailableOffset,
     .width = 2,
     .items = kAvailableSlotCount,
     .isSigned = true,
     .low = 0,
     .high = kMaxAvailable,
     .rule = "slots 1..6 the dwellings, 7..11 the upgrades of 2..6, 12 the second upgrade of 6; "
             "only a slot the faction has, non-zero only where its building or the upgrade that "
             "replaced it is built",
     .read = ReadPlain,
     .jsonKey = "available",
     .jsonList = true,
     .diffName = "recruits in slot",
     .usage =
         [](const TownField& field) {
             // Has its own wording because the figure is a count, while the values are still
             // parsed by ParsePlain against the same low and high.
             return std::string(field.key) + ".N=COUNT (N 1-" + std::to_string(field.items) +
                    ", COUNT " + Range(field) + ")";
         },
     .parse = ParsePlain,
     .apply =
         [](const TownField&, TownRecord& town, const TownEdit& edit) {
             // "available.7=20" reaches setAvailable as slot 6 with 20 recruits: by the rule
             // above, the upgrade of dwelling 2.
             return town.setAvailable(edit.item - 1, static_cast<int>(edit.number));
         }},
    {.key = "builtToday",
     .caption = "Built today",
     .from = TownBytes::BuiltToday,
     .width = 0,
     .low = 0,
     .high = 1,
     .rule = "cleared, the town may build again this turn",
     .flag = true,
     .read = ReadPlain,
     .jsonKey = "builtToday",
     .diffName = "built today",
     .usage = UsagePlain,
     .parse = ParsePlain,
     .apply = ApplyPlain},
});

} // namespace

std::span<const TownField> TownFields() {
    return kTownFields;
}

// Keys match exactly, capitals included. The pointer leads into the constant table, so a TownEdit
// may keep it for as long as the program runs; nullptr means no such field.
const TownField* TownFieldByKey(std::string_view key) {
    for (const TownField& field : kTownFields)
        if (field.key == key) return &field;
    return nullptr;
}

// Gives a value in the form an assignment takes: a troop with code 10 and count 5 is "10:5", a
// flag "yes" or "no". An empty slot is told by its code alone, whatever its count says.
std::string TownItemValue(const TownItem& item) {
    switch (item.shape) {
    case Shape::Number:
        return std::to_string(item.number);
    case Shape::Word:
    case Shape::Text:
        return item.word;
    case Shape::Flag:
        return item.number != 0 ? "yes" : "no";
    case Shape::Troop:
        return item.code == kNoGarrisonCreature
                   ? "empty"
                   : std::to_string(item.code) + ":" + std::to_string(item.number);
    }
    return {};
}

Outcome ParseTownEdit(std::string_view assignment, TownEdit& out) {
    // The first '=' ends the field's part, so a value may hold another one: in "name=A=B" the name
    // is "A=B".
    const std::size_t equals = assignment.find('=');
    if (equals == assignment.npos) {
        return Invalid(Quoted(assignment) + " is not FIELD=VALUE");
    }
    // Filled on the side and copied to `out` only at the end, so a refused assignment leaves the
    // caller's edit as it was.
    TownEdit edit;
    // `key+=WORD` and `key-=WORD` for a field of words held.
    if (equals > 0 && (assignment[equals - 1] == '+' || assignment[equals - 1] == '-')) {
        // In "building+=NAME" the '=' is at 9 and the sign at 8, so the key is the first 8
        // characters. The check for equals > 0 keeps a text that begins with '=' from being read
        // before its start.
        const TownField* field = TownFieldByKey(assignment.substr(0, equals - 1));
        // A sign after any other field falls through to the plain form, where the sign counts as
        // part of the key and the field is reported as unknown.
        if (field && field->held) {
            edit.field = field;
            edit.on = assignment[equals - 1] == '+';
            if (Outcome parsed = field->parse(*field, assignment.substr(equals + 1), edit);
                !parsed.ok())
                return parsed;
            out = edit;
            return {};
        }
    }
    std::string_view key = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    std::string_view item;
    // Only the part before '=' is searched, so a dot in the value does no harm. "garrison.3=10:5"
    // gives the key "garrison", the item "3" and the value "10:5".
    if (const std::size_t dot = key.find('.'); dot != key.npos) {
        item = key.substr(dot + 1);
        key = key.substr(0, dot);
    }
    const TownField* field = TownFieldByKey(key);
    // A field of words held has no single value to set, so "building=NAME" is refused just like an
    // unknown key.
    if (!field || field->held) {
        return Invalid("no town field " + Quoted(assignment.substr(0, equals)));
    }
    // Tested before the item and the value, so the user learns why the field is fixed rather than
    // what was wrong with the number.
    if (!field->editable()) {
        return Invalid("a town's " + std::string(field->key) +
                       " is never written: " + std::string(field->readOnly));
    }
    edit.field = field;
    if (field->items > 1) {
        const std::string what = std::string(field->key) + ".N";
        std::int64_t n = 0;
        // N must be there and lie within 1 to the number of items; "garrison=10:5" leaves it
        // empty, and the message asks for "garrison.N".
        if (Outcome read = NumberOf(item, 1, field->items, what, n); !read.ok()) return read;
        edit.item = static_cast<int>(n);
    } else if (!item.empty()) {
        return Invalid("no town field " + Quoted(assignment.substr(0, equals)));
    }
    // The editable rows above all have a parser; this keeps a row added without one from being
    // called through an empty function.
    if (!field->parse) {
        return Invalid("no town field " + Quoted(key));
    }
    if (Outcome parsed = field->parse(*field, value, edit); !parsed.ok()) return parsed;
    out = edit;
    return {};
}

Outcome ApplyTownEdit(TownRecord& town, const TownEdit& edit) {
    // Checked before the field, so a record that holds no town is not changed by any row's apply.
    if (!town.exists()) return Refused(Say("savefile", "there is no town %1").arg(town.index()));
    // A TownEdit that did not come out of ParseTownEdit may have no field, and the lines below
    // follow that pointer.
    if (!edit.field) return Refused(Say("savefile", "a town's field is never written"));
    // Rows that are only read have no apply, so an edit put together by hand for one of them ends
    // here.
    if (!edit.field->apply)
        return Refused(
            Say("savefile", "a town's %1 is never written").arg(std::string(edit.field->key)));
    // The row's own answer is passed on, so a refusal by a setter such as setTier reaches the
    // caller with its reason.
    return edit.field->apply(*edit.field, town, edit);
}

} // namespace savefile
