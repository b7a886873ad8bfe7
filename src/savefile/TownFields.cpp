// SPDX-License-Identifier: MIT
#include "TownFields.h"

#include "Decimal.h"

namespace savefile {

const std::array<TownField, kTownFieldCount> kTownFields{{
    {TownFieldId::Index, "index", "Town", TownBytes::Record, kTownIndexOffset, 1, 1, true, 0, 71,
     "", "the record's own number"},
    {TownFieldId::Name, "name", "Name", TownBytes::Record, kTownNameOffset, kTownNameLength, 1,
     false, 1, kTownNameLength, "1 to 12 printable ASCII characters, the rest of the field zero",
     ""},
    {TownFieldId::Owner, "owner", "Owner", TownBytes::Record, kTownOwnerOffset, 1, 1, true, -1, 5,
     "", "the owner's flag is drawn on the map and the owner is copied into the player records"},
    {TownFieldId::Faction, "faction", "Faction", TownBytes::Record, kTownFactionOffset, 1, 1, true,
     0, kFactionCount - 1, "", "the town's picture on the map is the faction's"},
    {TownFieldId::Castle, "castle", "Castle", TownBytes::Record, kBuildingsOffset, 4, 1, false, 0,
     1, "bit 6 castle, bit 5 town without one",
     "building a castle changes the town's picture on the map"},
    {TownFieldId::Position, "position", "Position", TownBytes::Record, kTownXOffset, 1, 2, false, 0,
     255, "", "the town is part of the map"},
    {TownFieldId::Dock, "dock", "Dock", TownBytes::Record, kTownDockOffset, 1, 2, false, 0, 255,
     "FF FF: no shipyard can be built", "the dock is part of the map"},
    {TownFieldId::Exists, "exists", "Exists", TownBytes::Record, kTownExistsOffset, 1, 1, false, 0,
     1, "", "a town is part of the map"},
    {TownFieldId::Garrison, "garrison", "Garrison", TownBytes::Record, kGarrisonCodesOffset, 1,
     kGarrisonSlotCount, true, 1, kMaxGarrisonCount,
     "creature code 0..65 or -1 empty; its count at 13 + 2 x slot (i16), 0 beside an empty slot",
     ""},
    {TownFieldId::Formation, "formation", "Formation", TownBytes::Record, kGarrisonFormationOffset,
     1, 1, false, 0, 1, "0 spread, 1 grouped", ""},
    {TownFieldId::Tier, "tier", "Dwelling", TownBytes::Record, kBuildingsOffset, 4, kTierCount,
     false, 0, 3,
     "bits 19..30 within the faction's mask; an upgrade clears its base bit and takes the "
     "recruits of what it replaces into its own slot",
     ""},
    {TownFieldId::Building, "building", "Buildings", TownBytes::Record, kBuildingsOffset, 4, 1,
     false, 0, 0xFFFFFFFF,
     "within the faction's mask (the Necromancer's tavern only in expansion saves); a shipyard "
     "needs a dock; the Wizard's Library adds a spell to each guild level",
     ""},
    {TownFieldId::MageGuild, "mageGuild", "Mage guild", TownBytes::Record, kMageGuildOffset, 1, 1,
     true, 0, kMaxMageGuild,
     "bit 0 of the buildings set from level 1; the spells offered per level at 80..84 follow", ""},
    {TownFieldId::GuildSpells, "guildSpells", "Guild spells", TownBytes::Record, kGuildSpellsOffset,
     1, kGuildLevels* kGuildSpellsPerLevel, true, 0, 64, "", "the game chose them at its start"},
    {TownFieldId::Available, "available", "To recruit", TownBytes::Record, kAvailableOffset, 2,
     kAvailableSlotCount, true, 0, kMaxAvailable,
     "slots 1..6 the dwellings, 7..11 the upgrades of 2..6, 12 the second upgrade of 6; "
     "only a slot the faction has, non-zero only where its building or the upgrade that "
     "replaced it is built",
     ""},
    {TownFieldId::BuiltToday, "builtToday", "Built today", TownBytes::BuiltToday, 0, 0, 1, false, 0,
     1, "cleared, the town may build again this turn", ""},
}};

const TownField& TownFieldOf(TownFieldId id) {
    for (const TownField& field : kTownFields)
        if (field.id == id) return field;
    return kTownFields[0];
}

const TownField* TownFieldByKey(std::string_view key) {
    for (const TownField& field : kTownFields)
        if (field.key == key) return &field;
    return nullptr;
}

std::string_view FactionKey(int faction) {
    static constexpr std::array<std::string_view, kFactionCount> kKeys{
        "knight", "barbarian", "sorceress", "warlock", "wizard", "necromancer"};
    if (faction < 0 || faction >= kFactionCount) return {};
    return kKeys[static_cast<std::size_t>(faction)];
}

std::string_view TierKey(Tier tier) {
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

std::vector<std::string_view> BuiltBuildingKeys(const TownRecord& town) {
    std::vector<std::string_view> keys;
    for (const BuildingEntry& entry : kPlainBuildings)
        if (town.hasBuilding(entry.bit)) keys.push_back(entry.key);
    return keys;
}

namespace {

std::string Quoted(std::string_view text) {
    return std::string(1, '"').append(text).append(1, '"'); // not "…" + string: GCC 12's -Wrestrict
}

std::optional<std::int64_t> NumberOrError(std::string_view text, std::int64_t low,
                                          std::int64_t high, std::string_view what,
                                          std::string& error) {
    const std::optional<std::int64_t> value = DecimalNumber(text, low, high);
    if (!value)
        error = std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not " + Quoted(text);
    return value;
}

} // namespace

std::optional<TownEdit> ParseTownEdit(std::string_view assignment, std::string& error) {
    TownEdit edit;
    if (assignment.starts_with("building+=") || assignment.starts_with("building-=")) {
        const std::string_view name = assignment.substr(10);
        const BuildingEntry* entry = PlainBuildingByKey(name);
        if (!entry) {
            std::string known;
            for (const BuildingEntry& e : kPlainBuildings)
                known += (known.empty() ? "" : ", ") + std::string(e.key);
            error = "no building " + Quoted(name) + " (one of " + known + ")";
            return std::nullopt;
        }
        edit.field = TownFieldId::Building;
        edit.building = entry->bit;
        edit.on = assignment[8] == '+';
        return edit;
    }
    const std::size_t equals = assignment.find('=');
    if (equals == assignment.npos) {
        error = Quoted(assignment) + " is not FIELD=VALUE";
        return std::nullopt;
    }
    std::string_view key = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    std::string_view item;
    if (const std::size_t dot = key.find('.'); dot != key.npos) {
        item = key.substr(dot + 1);
        key = key.substr(0, dot);
    }
    const TownField* field = TownFieldByKey(key);
    if (!field || field->id == TownFieldId::Building) {
        error = "no town field " + Quoted(assignment.substr(0, equals));
        return std::nullopt;
    }
    if (!field->editable()) {
        error = "a town's " + std::string(field->key) +
                " is never written: " + std::string(field->readOnly);
        return std::nullopt;
    }
    edit.field = field->id;
    if (field->items > 1) {
        const std::string what = std::string(field->key) + ".N";
        const std::optional<std::int64_t> n = NumberOrError(item, 1, field->items, what, error);
        if (!n) return std::nullopt;
        edit.item = static_cast<int>(*n);
    } else if (!item.empty()) {
        error = "no town field " + Quoted(assignment.substr(0, equals));
        return std::nullopt;
    }

    switch (field->id) {
    case TownFieldId::Name:
        edit.text = std::string(value);
        return edit;
    case TownFieldId::Garrison: {
        if (value == "empty") return edit;
        const std::size_t colon = value.find(':');
        if (colon == value.npos) {
            error = "a garrison slot is CODE:COUNT or empty, not " + Quoted(value);
            return std::nullopt;
        }
        const std::optional<std::int64_t> code =
            NumberOrError(value.substr(0, colon), 0, kLastCreatureCode, "CODE", error);
        if (!code) return std::nullopt;
        const std::optional<std::int64_t> count =
            NumberOrError(value.substr(colon + 1), 1, kMaxGarrisonCount, "COUNT", error);
        if (!count) return std::nullopt;
        edit.code = static_cast<int>(*code);
        edit.number = *count;
        return edit;
    }
    case TownFieldId::Formation:
        if (value == kFormationKeys[0] || value == kFormationKeys[1]) {
            edit.formation = value == kFormationKeys[1] ? Formation::Grouped : Formation::Spread;
            return edit;
        }
        error = "formation is spread or grouped, not " + Quoted(value);
        return std::nullopt;
    case TownFieldId::Tier:
        if (const std::optional<Tier> tier = TierByKey(value)) {
            edit.tier = *tier;
            return edit;
        }
        error = "a tier is none, dwelling, upgrade or upgrade2, not " + Quoted(value);
        return std::nullopt;
    case TownFieldId::MageGuild:
    case TownFieldId::Available: {
        const std::optional<std::int64_t> n =
            NumberOrError(value, field->low, field->high, field->key, error);
        if (!n) return std::nullopt;
        edit.number = *n;
        return edit;
    }
    case TownFieldId::BuiltToday:
        if (value == "yes" || value == "no") {
            edit.on = value == "yes";
            return edit;
        }
        error = "builtToday is yes or no, not " + Quoted(value);
        return std::nullopt;
    default:
        break;
    }
    error = "no town field " + Quoted(key);
    return std::nullopt;
}

Refusal ApplyTownEdit(TownRecord& town, const TownEdit& edit) {
    if (!town.exists()) return "there is no town " + std::to_string(town.index());
    switch (edit.field) {
    case TownFieldId::Name:
        return town.setName(edit.text);
    case TownFieldId::Garrison:
        return town.setGarrison(edit.item - 1, edit.code, static_cast<int>(edit.number));
    case TownFieldId::Formation:
        return town.setFormation(edit.formation);
    case TownFieldId::Tier:
        return town.setTier(edit.item, edit.tier);
    case TownFieldId::Building:
        return town.setBuilding(edit.building, edit.on);
    case TownFieldId::MageGuild:
        return town.setMageGuild(static_cast<int>(edit.number));
    case TownFieldId::Available:
        return town.setAvailable(edit.item - 1, static_cast<int>(edit.number));
    case TownFieldId::BuiltToday:
        town.setBuiltToday(edit.on);
        return {};
    default:
        break;
    }
    return std::string("a town's ") + std::string(TownFieldOf(edit.field).key) +
           " is never written";
}

} // namespace savefile
