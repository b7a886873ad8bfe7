// SPDX-License-Identifier: MIT
// One town of a save as a small value: its 100-byte record and its "built today" bit, with
// one getter per field and the edits the game's own rules allow (the faction's buildings,
// upgrades that replace their dwelling, the mage guild and the spells it offers, the
// creatures to recruit only where something is built).
#pragma once

#include "Outcome.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

constexpr int kTownCount = 72;
constexpr std::int32_t kTownRecordSize = 100;
// After the 72 records: the owner copy (one byte per town), then "built today" (72 bits).
constexpr std::int32_t kTownOwnerCopySize = kTownCount;
constexpr std::int32_t kBuiltTodaySize = 9;
constexpr std::int32_t kTownBlockSize =
    kTownCount * kTownRecordSize + kTownOwnerCopySize + kBuiltTodaySize;

// Offsets inside a town record.
constexpr std::int32_t kTownIndexOffset = 0;          // i8, always the record's number
constexpr std::int32_t kTownOwnerOffset = 1;          // i8, -1 neutral, else a player index
constexpr std::int32_t kTownFactionOffset = 3;        // i8, 0..5 as kFactionNames
constexpr std::int32_t kTownXOffset = 4;              // u8, the entrance tile
constexpr std::int32_t kTownYOffset = 5;              // u8
constexpr std::int32_t kTownDockOffset = 6;           // u8 x, u8 y; FF FF: no shipyard possible
constexpr std::int32_t kGarrisonCodesOffset = 8;      // 5 x i8, -1 empty
constexpr std::int32_t kGarrisonCountsOffset = 13;    // 5 x i16, 0 beside an empty slot
constexpr std::int32_t kBuildingsOffset = 24;         // u32, bits as TownBuilding
constexpr std::int32_t kMageGuildOffset = 28;         // i8, 0..5
constexpr std::int32_t kAvailableOffset = 30;         // 12 x i16, as kAvailableSlots
constexpr std::int32_t kTownExistsOffset = 54;        // u8, 0 or 1
constexpr std::int32_t kGarrisonFormationOffset = 56; // u8, 0 spread, 1 grouped
constexpr std::int32_t kGuildSpellsOffset = 60;       // 5 levels x 4 x i8 spell index
constexpr std::int32_t kSpellsOnOfferOffset = 80;     // 5 x i8, one per level
constexpr std::int32_t kTownNameOffset = 87;          // 12 bytes, then a zero
constexpr std::int32_t kTownNameLength = 12;

constexpr int kGarrisonSlotCount = 5;
constexpr int kMaxGarrisonCount = 32'767;
constexpr int kLastCreatureCode = 65; // garrison codes are 0..65 in every kind
constexpr int kNoGarrisonCreature = -1;

constexpr int kFactionCount = 6;
extern const std::array<std::string_view, kFactionCount> kFactionNames; // "Knight" ...

enum class Formation { Spread = 0, Grouped = 1 };
extern const std::array<std::string_view, 2> kFormationKeys; // "spread", "grouped"

// The bit numbers of the buildings mask, as the game numbers them.
enum TownBuilding : int {
    kMageGuildBit = 0,
    kThievesGuildBit = 1,
    kTavernBit = 2,
    kShipyardBit = 3,
    kWellBit = 4,
    kTentBit = 5,   // the town has no castle
    kCastleBit = 6, // exactly one of kTentBit and kCastleBit is set
    kStatueBit = 7,
    kLeftTurretBit = 8,
    kRightTurretBit = 9,
    kMarketplaceBit = 10,
    kGrowthBit = 11, // the faction's second growth building
    kMoatBit = 12,
    kSpecialBit = 13, // the faction's special building; the Wizard's is the Library
    kCaptainBit = 15,
    kFirstDwellingBit = 19, // dwellings 1..6: bits 19..24
    kFirstUpgradeBit = 25,  // upgrades of dwellings 2..6: bits 25..29
    kSecondUpgradeBit = 30, // the second upgrade of dwelling 6
};
// Bits the game redraws itself whenever the town screen opens (14, 16..18, 31): an edit
// leaves them as they are and never counts them against the faction.
constexpr std::uint32_t kDisplayBuildingBits = (1u << 14) | (7u << 16) | (1u << 31);

// The buildings a town of `faction` may have (HEROES2W's table), besides the tent or castle
// and the display bits; the Necromancer's tavern only in expansion saves.
std::uint32_t AllowedBuildings(int faction, bool expansion);

// The buildings a player sets one by one (everything but the mage guild, which follows its
// level, the castle, the dwellings and the display bits), in the order windows list them.
struct BuildingEntry {
    int bit;
    std::string_view key;     // the command line's name: "thievesGuild"
    std::string_view caption; // "Thieves' guild"
};
constexpr int kPlainBuildingCount = 12;
inline constexpr std::array<BuildingEntry, kPlainBuildingCount> kPlainBuildings{{
    {kThievesGuildBit, "thievesGuild", "Thieves' guild"},
    {kTavernBit, "tavern", "Tavern"},
    {kShipyardBit, "shipyard", "Shipyard"},
    {kWellBit, "well", "Well"},
    {kStatueBit, "statue", "Statue"},
    {kLeftTurretBit, "leftTurret", "Left turret"},
    {kRightTurretBit, "rightTurret", "Right turret"},
    {kMarketplaceBit, "marketplace", "Marketplace"},
    {kGrowthBit, "growth", "Growth building"},
    {kMoatBit, "moat", "Moat"},
    {kSpecialBit, "special", "Special building"},
    {kCaptainBit, "captain", "Captain's quarters"},
}};
// The entry of a key, or nullptr.
const BuildingEntry* PlainBuildingByKey(std::string_view key);

// Six dwelling tiers; each is not built, its dwelling, its upgrade, or (tier 6 of some
// factions) its second upgrade. Only the highest is stored: an upgrade clears its base bit.
constexpr int kTierCount = 6;
enum class Tier { None = 0, Dwelling = 1, Upgrade = 2, SecondUpgrade = 3 };
extern const std::array<std::string_view, 4> kTierKeys; // "none", "dwelling", "upgrade", "upgrade2"
// The mask bit of `tier` (1..6) at `state`, or -1 (None; no upgrade of tier 1; a second
// upgrade other than tier 6's).
int TierBit(int tier, Tier state);

// The 12 counts of creatures to recruit: dwellings 1..6, upgrades of 2..6, second upgrade of 6.
constexpr int kAvailableSlotCount = 12;
constexpr int kMaxAvailable = 32'767;
// The slot that holds the recruits of `tier` (1..6) at `state` (not None).
int AvailableSlot(int tier, Tier state);
// The tier (1..6) a slot belongs to, and the building of that tier whose recruits it holds.
int TierOfSlot(int slot);
Tier StateOfSlot(int slot);

constexpr int kMaxMageGuild = 5;
constexpr int kGuildLevels = 5;
constexpr int kGuildSpellsPerLevel = 4;
// Spells a guild offers at each of its levels; the Wizard's Library adds one to each.
constexpr std::array<int, kGuildLevels> kSpellsOffered{3, 3, 2, 2, 1};
constexpr int kWizard = 4;
constexpr int kNecromancer = 5;

class TownRecord {
public:
    // `bytes` is the 100-byte record of town `index` of a save of the first release or the
    // expansion; `builtToday` its bit of the "built today" block.
    TownRecord(std::vector<std::uint8_t> bytes, bool expansion, bool builtToday);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool expansion() const { return expansion_; }
    bool operator==(const TownRecord&) const = default;

    int index() const;
    bool exists() const;
    int owner() const;   // -1 neutral, else a player index
    int faction() const; // 0..5; anything else as stored
    bool isCastle() const;
    int x() const;
    int y() const;
    bool hasDockCell() const;
    std::string name() const;             // raw bytes up to the first zero, at most 12
    int garrisonCreature(int slot) const; // kNoGarrisonCreature when empty
    int garrisonCount(int slot) const;
    Formation formation() const;
    std::uint32_t buildings() const;
    bool hasBuilding(int bit) const;
    Tier tier(int tier) const;
    int mageGuild() const;
    int available(int slot) const;
    int spellsOnOffer(int level) const;     // level 1..5, as stored
    int guildSpell(int level, int i) const; // level 1..5, i 0..3: a spell index 0..64
    bool builtToday() const { return builtToday_; }

    // What the faction allows the town; a building is only ever added within it.
    std::uint32_t allowedBuildings() const;
    bool buildingAllowed(int bit) const;
    bool tierAllowed(int tier, Tier state) const;
    // The most spells a level offers with this town's buildings (0 above the guild level).
    int spellsOfferedAt(int level) const;

    // 1..12 printable ASCII characters; the rest of the field is zeroed.
    Outcome setName(std::string_view name);
    // `code` 0..65 with a count 1..32 767, or kNoGarrisonCreature (the count is then 0).
    Outcome setGarrison(int slot, int code, int count);
    Outcome setFormation(Formation formation);
    // As the game builds: an upgrade clears its base bit and takes the count of what it
    // replaces into its own slot (which stays in the base slot too). Going back down takes the
    // count back and empties the slots of the buildings gone, as None empties all of the tier's:
    // a slot above what is built holds nothing in any town the game wrote.
    Outcome setTier(int tier, Tier state);
    // Why one of kPlainBuildings cannot be added to this town (None: it can): setBuilding's
    // sentence, in parts a window says in the player's language.
    enum class BuildingRefusal { None, NecromancerTavern, Faction, NoDock };
    BuildingRefusal buildingRefusal(int bit) const;
    // One of kPlainBuildings, within the faction's mask. The Wizard's Library changes the
    // spells offered. A shipyard needs a dock cell.
    Outcome setBuilding(int bit, bool built);
    // Sets the mage guild bit (level >= 1) and the spells offered per level.
    Outcome setMageGuild(int level);
    // 0..32 767, only in a slot the faction has, and non-zero only where the slot's building
    // is built or replaced by its upgrade.
    Outcome setAvailable(int slot, int count);
    void setBuiltToday(bool built) { builtToday_ = built; }

    // A plain field (see TownFields.h): `offset` in the record, little-endian.
    std::int64_t number(std::int32_t offset, int width, bool isSigned) const;
    void putNumber(std::int32_t offset, int width, std::int64_t value);

private:
    int signedField(std::int32_t offset, int width) const;
    void putField(std::int32_t offset, int width, std::int64_t value);
    void putBuildings(std::uint32_t mask);
    void putOffers();

    std::vector<std::uint8_t> bytes_;
    bool expansion_;
    bool builtToday_;
};

} // namespace savefile
