// SPDX-License-Identifier: MIT
#include "TownRecord.h"

#include "LittleEndian.h"

#include <stdexcept>

namespace savefile {

// Indexed by the record's faction byte, so the order is part of the save format: 3 is Warlock, 4
// is Wizard, 5 is Necromancer. FactionWords checks the range before it indexes, because the byte
// is returned as stored.
const std::array<std::string_view, kFactionCount> kFactionNames{
    "Knight", "Barbarian", "Sorceress", "Warlock", "Wizard", "Necromancer",
};

const std::array<std::string_view, 2> kFormationKeys{"spread", "grouped"};

// Indexed by the numeric value of Tier, so both must keep the same order.
const std::array<std::string_view, 4> kTierKeys{"none", "dwelling", "upgrade", "upgrade2"};

namespace {

// The game's table of what each faction may build (HEROES2W.c:7293).
constexpr std::array<std::uint32_t, kFactionCount> kAllowedMasks{
    0x3FF8BF9F, 0x1BF8BF9F, 0x0FF8BF9F, 0x69F8BF9F, 0x35F8BF9F, 0x1FF8BF9B,
};

// The literal is unsigned so that bit 31 can be formed. A negative shift, or one of 32 or more, is
// undefined, so callers holding an unchecked bit number must test it first, as hasBuilding and
// buildingAllowed do.
constexpr std::uint32_t Bit(int bit) {
    return 1u << bit;
}

// The town's faction as a sentence says it: "a Knight town", "a town of this faction town".
Sentence FactionWords(int faction) {
    if (faction >= 0 && faction < kFactionCount)
        return Sentence::Verbatim(std::string(kFactionNames[std::size_t(faction)]),
                                  Sentence::Kind::Name);
    return Say("savefile", "town of this faction");
}

// A tier's building by its key, as "dwelling 2's upgrade" says it.
Sentence TierWord(Tier state) {
    switch (state) {
    case Tier::Dwelling:
        return Say("savefile", "dwelling");
    case Tier::Upgrade:
        return Say("savefile", "upgrade");
    case Tier::SecondUpgrade:
        return Say("savefile", "upgrade2");
    case Tier::None: // never refused
        break;
    }
    return Sentence::Verbatim(std::string(kTierKeys[std::size_t(state)]));
}

// The building of a slot of creatures to recruit: "dwelling 2", "dwelling 2's upgrade".
Sentence SlotBuilding(int tier, Tier state) {
    switch (state) {
    case Tier::Upgrade:
        return Say("savefile", "dwelling %1's upgrade").arg(tier);
    case Tier::SecondUpgrade:
        return Say("savefile", "dwelling %1's second upgrade").arg(tier);
    case Tier::Dwelling:
    case Tier::None:
        break;
    }
    return Say("savefile", "dwelling %1").arg(tier);
}

} // namespace

// The pointer refers to an element of the constant table, so it stays valid for the whole run and
// the caller does not own it.
const BuildingEntry* PlainBuildingByKey(std::string_view key) {
    for (const BuildingEntry& entry : kPlainBuildings)
        if (entry.key == key) return &entry;
    return nullptr;
}

// An unknown faction gets an empty mask, so every building is then refused. The masks leave out
// the tent, castle and display bits, so buildingAllowed is false for those too. Of the six masks
// only the Warlock's, 0x69F8BF9F, has bit 30, the second upgrade. The Barbarian's top byte 0x1B
// holds bits 24, 25, 27 and 28: dwelling 6 and the upgrades of dwellings 2, 4 and 5.
std::uint32_t AllowedBuildings(int faction, bool expansion) {
    if (faction < 0 || faction >= kFactionCount) return 0;
    std::uint32_t mask = kAllowedMasks[static_cast<std::size_t>(faction)];
    // The expansion gave the Necromancer a tavern (HEROES2W.c:24634).
    if (faction == kNecromancer && expansion) mask |= Bit(kTavernBit);
    return mask;
}

// Dwelling 3 is bit 19 + 3 - 1 = 21. Upgrades start at tier 2, so the upgrade of dwelling 3 is bit
// 25 + 3 - 2 = 26. The -1 must be tested before it is used as a shift.
int TierBit(int tier, Tier state) {
    if (tier < 1 || tier > kTierCount) return -1;
    switch (state) {
    case Tier::Dwelling:
        return kFirstDwellingBit + tier - 1;
    case Tier::Upgrade:
        return tier >= 2 ? kFirstUpgradeBit + tier - 2 : -1;
    case Tier::SecondUpgrade:
        return tier == kTierCount ? kSecondUpgradeBit : -1;
    case Tier::None:
        break;
    }
    return -1;
}

// Slots 0..5 are the dwellings, 6..10 the upgrades of tiers 2..6, and 11 the second upgrade. For
// example, tier 3 uses slot 2 as a dwelling and slot 7 as an upgrade. Unlike TierBit, this does
// not check the range of `tier`, so the caller must.
int AvailableSlot(int tier, Tier state) {
    switch (state) {
    case Tier::Dwelling:
        return tier - 1;
    case Tier::Upgrade:
        return tier >= 2 ? 6 + tier - 2 : -1;
    case Tier::SecondUpgrade:
        return tier == kTierCount ? 11 : -1;
    case Tier::None:
        break;
    }
    return -1;
}

int TierOfSlot(int slot) {
    if (slot < 6) return slot + 1;
    if (slot < 11) return slot - 6 + 2;
    return kTierCount;
}

Tier StateOfSlot(int slot) {
    if (slot < 6) return Tier::Dwelling;
    if (slot < 11) return Tier::Upgrade;
    return Tier::SecondUpgrade;
}

// The size is tested on the member, since the parameter has already been moved from. The getters
// index fixed offsets without bounds checks of their own and rely on this exception to keep a
// record of another size from existing.
TownRecord::TownRecord(std::vector<std::uint8_t> bytes, bool expansion, bool builtToday)
    : bytes_(std::move(bytes)), expansion_(expansion), builtToday_(builtToday) {
    if (bytes_.size() != static_cast<std::size_t>(kTownRecordSize))
        throw std::invalid_argument("TownRecord: a town record has 100 bytes");
}

// Reads with the sign extended, so a stored byte 0xFF comes back as -1, the value for a neutral
// owner and for an empty garrison slot.
int TownRecord::signedField(std::int32_t offset, int width) const {
    return static_cast<int>(GetNumber(bytes_, static_cast<std::size_t>(offset), width, true));
}

void TownRecord::putField(std::int32_t offset, int width, std::int64_t value) {
    PutNumber(bytes_, static_cast<std::size_t>(offset), width, value);
}

std::int64_t TownRecord::number(std::int32_t offset, int width, bool isSigned) const {
    return GetNumber(bytes_, static_cast<std::size_t>(offset), width, isSigned);
}

// Writes the bytes without the faction or range rules of the set methods, and without updating
// anything derived, such as the spells on offer. A field tied to others needs its own setter.
void TownRecord::putNumber(std::int32_t offset, int width, std::int64_t value) {
    putField(offset, width, value);
}

int TownRecord::index() const {
    return signedField(kTownIndexOffset, 1);
}
bool TownRecord::exists() const {
    return bytes_[kTownExistsOffset] == 1;
}
int TownRecord::owner() const {
    return signedField(kTownOwnerOffset, 1);
}
int TownRecord::faction() const {
    return signedField(kTownFactionOffset, 1);
}
bool TownRecord::isCastle() const {
    return hasBuilding(kCastleBit);
}
int TownRecord::x() const {
    return bytes_[kTownXOffset];
}
int TownRecord::y() const {
    return bytes_[kTownYOffset];
}
// Only FF in both bytes means no dock, so a single coordinate of 255 still counts as one.
bool TownRecord::hasDockCell() const {
    return bytes_[kTownDockOffset] != 0xFF || bytes_[kTownDockOffset + 1] != 0xFF;
}

// A name of 12 characters fills the field and has no zero within it, so the loop is bounded by the
// length as well.
std::string TownRecord::name() const {
    std::string text;
    for (std::int32_t i = 0; i < kTownNameLength; ++i) {
        const std::uint8_t byte = bytes_[static_cast<std::size_t>(kTownNameOffset + i)];
        if (byte == 0) break;
        text += static_cast<char>(byte);
    }
    return text;
}

int TownRecord::garrisonCreature(int slot) const {
    return signedField(kGarrisonCodesOffset + slot, 1);
}
int TownRecord::garrisonCount(int slot) const {
    return signedField(kGarrisonCountsOffset + 2 * slot, 2);
}
Formation TownRecord::formation() const {
    return bytes_[kGarrisonFormationOffset] != 0 ? Formation::Grouped : Formation::Spread;
}
std::uint32_t TownRecord::buildings() const {
    return GetLE(bytes_, kBuildingsOffset, 4);
}
bool TownRecord::hasBuilding(int bit) const {
    return bit >= 0 && bit < 32 && (buildings() & Bit(bit)) != 0;
}

// Looks from the highest state down, so if both a dwelling's bit and its upgrade's are set, the
// upgrade is reported. States the tier cannot have give -1 and are skipped.
Tier TownRecord::tier(int tier) const {
    for (Tier state : {Tier::SecondUpgrade, Tier::Upgrade, Tier::Dwelling}) {
        const int bit = TierBit(tier, state);
        if (bit >= 0 && hasBuilding(bit)) return state;
    }
    return Tier::None;
}

int TownRecord::mageGuild() const {
    return signedField(kMageGuildOffset, 1);
}
int TownRecord::available(int slot) const {
    return signedField(kAvailableOffset + 2 * slot, 2);
}
int TownRecord::spellsOnOffer(int level) const {
    return signedField(kSpellsOnOfferOffset + level - 1, 1);
}
int TownRecord::guildSpell(int level, int i) const {
    return signedField(kGuildSpellsOffset + (level - 1) * kGuildSpellsPerLevel + i, 1);
}

std::uint32_t TownRecord::allowedBuildings() const {
    return AllowedBuildings(faction(), expansion_);
}

// A negative bit is false, which lets tierAllowed pass TierBit's -1 straight through for a state
// that does not exist.
bool TownRecord::buildingAllowed(int bit) const {
    return bit >= 0 && bit < 32 && (allowedBuildings() & Bit(bit)) != 0;
}

bool TownRecord::tierAllowed(int tier, Tier state) const {
    if (tier < 1 || tier > kTierCount) return false;
    if (state == Tier::None) return true;
    return buildingAllowed(TierBit(tier, state));
}

// Derived from the guild level and the Library, not read from the stored offers. A Wizard town
// with a level 3 guild and the Library gets 4, 4, 3, 0, 0; without the Library it gets 3, 3, 2, 0,
// 0.
int TownRecord::spellsOfferedAt(int level) const {
    if (level < 1 || level > kGuildLevels || level > mageGuild()) return 0;
    const bool library = faction() == kWizard && hasBuilding(kSpecialBit);
    return kSpellsOffered[static_cast<std::size_t>(level - 1)] + (library ? 1 : 0);
}

void TownRecord::putBuildings(std::uint32_t mask) {
    putField(kBuildingsOffset, 4, mask);
}

// Reads the guild level and the buildings mask back from the record, so callers must store both
// before calling it.
void TownRecord::putOffers() {
    for (int level = 1; level <= kGuildLevels; ++level)
        putField(kSpellsOnOfferOffset + level - 1, 1, spellsOfferedAt(level));
}

Outcome TownRecord::setName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(kTownNameLength))
        return Refused(Say("savefile", "a town's name must be 1 to 12 characters"));
    // Bytes of 0x80 and above are refused whether char is signed or not: they are either negative,
    // and so below 0x20, or above 0x7E.
    for (char c : name)
        if (c < 0x20 || c > 0x7E)
            return Refused(Say("savefile", "a town's name may hold only printable ASCII characters "
                                           "(letters, digits, spaces and punctuation)"));
    // Writes all 12 bytes, so nothing of a longer old name remains after a shorter one.
    for (std::int32_t i = 0; i < kTownNameLength; ++i)
        bytes_[static_cast<std::size_t>(kTownNameOffset + i)] =
            i < static_cast<std::int32_t>(name.size())
                ? static_cast<std::uint8_t>(name[static_cast<std::size_t>(i)])
                : 0;
    return {};
}

Outcome TownRecord::setGarrison(int slot, int code, int count) {
    if (slot < 0 || slot >= kGarrisonSlotCount)
        return Refused(Say("savefile", "no such garrison slot"));
    // Emptying a slot ignores `count` and stores 0, keeping code and count consistent.
    if (code == kNoGarrisonCreature) {
        putField(kGarrisonCodesOffset + slot, 1, -1);
        putField(kGarrisonCountsOffset + 2 * slot, 2, 0);
        return {};
    }
    if (code < 0 || code > kLastCreatureCode)
        return Refused(Say("savefile", "%1 is no creature").arg(code));
    if (count < 1 || count > kMaxGarrisonCount)
        return Refused(
            Say("savefile", "a garrison slot holds 1 to %1 creatures").arg(kMaxGarrisonCount));
    putField(kGarrisonCodesOffset + slot, 1, code);
    putField(kGarrisonCountsOffset + 2 * slot, 2, count);
    return {};
}

Outcome TownRecord::setFormation(Formation formation) {
    putField(kGarrisonFormationOffset, 1, formation == Formation::Grouped ? 1 : 0);
    return {};
}

// All refusals come before the first write, so a refused edit leaves the record unchanged. None
// passes tierAllowed for any tier in range, so demolishing needs no permission from the faction.
Outcome TownRecord::setTier(int tier, Tier state) {
    if (tier < 1 || tier > kTierCount) return Refused(Say("savefile", "no such dwelling tier"));
    if (!tierAllowed(tier, state)) {
        // A bit of -1 means no faction has that building, such as an upgrade of dwelling 1;
        // otherwise it is this town's faction that lacks it.
        if (TierBit(tier, state) < 0)
            return Refused(state == Tier::SecondUpgrade
                               ? Say("savefile", "dwelling %1 has no second upgrade").arg(tier)
                               : Say("savefile", "dwelling %1 has no upgrade").arg(tier));
        return Refused(Say("savefile", "a %1 town cannot have dwelling %2's %3")
                           .arg(FactionWords(faction()))
                           .arg(tier)
                           .arg(TierWord(state)));
    }
    // The parameter hides the method of the same name, hence `this->`.
    const Tier current = this->tier(tier);
    if (current == state) return {};
    // What the tier's creatures to recruit were, in the slot the game reads now.
    const int count = current == Tier::None ? 0 : available(AvailableSlot(tier, current));
    std::uint32_t mask = buildings();
    // The count was read above because this loop may clear its slot. Going from upgrade to
    // dwelling in tier 2 with 8 to recruit, it clears bits 20 and 25 and zeroes slot 6; slot 1
    // then receives the 8. The test `s > state` depends on the numeric order of Tier.
    for (Tier s : {Tier::Dwelling, Tier::Upgrade, Tier::SecondUpgrade}) {
        if (const int bit = TierBit(tier, s); bit >= 0) mask &= ~Bit(bit);
        // The slots above what stays built are emptied; those below keep their counts, as
        // the game leaves the dwelling's count when it builds the upgrade.
        if (const int slot = AvailableSlot(tier, s); slot >= 0 && s > state)
            putField(kAvailableOffset + 2 * slot, 2, 0);
    }
    // Going up from dwelling to upgrade in tier 2 sets bit 25 and copies the count from slot 1 to
    // slot 6, while slot 1 keeps it. From None the count is 0. With None as the target no bit is
    // set and the count is dropped.
    if (state != Tier::None) {
        mask |= Bit(TierBit(tier, state));
        putField(kAvailableOffset + 2 * AvailableSlot(tier, state), 2, count);
    }
    putBuildings(mask);
    return {};
}

// The faction is tested before the dock, so a building that fails both reports the faction. The
// tavern case can only arise outside expansion saves, since AllowedBuildings adds the bit there.
TownRecord::BuildingRefusal TownRecord::buildingRefusal(int bit) const {
    if (!buildingAllowed(bit))
        return bit == kTavernBit && faction() == kNecromancer ? BuildingRefusal::NecromancerTavern
                                                              : BuildingRefusal::Faction;
    if (bit == kShipyardBit && !hasDockCell()) return BuildingRefusal::NoDock;
    return BuildingRefusal::None;
}

Outcome TownRecord::setBuilding(int bit, bool built) {
    const BuildingEntry* entry = nullptr;
    for (const BuildingEntry& e : kPlainBuildings)
        if (e.bit == bit) entry = &e;
    if (!entry) return Refused(Say("savefile", "that building is not set on its own"));
    // A request that changes nothing succeeds before any rule is tested, and removal skips the
    // rules altogether, so a building the faction may not have can be kept or taken away.
    if (hasBuilding(bit) == built) return {};
    if (built) {
        switch (buildingRefusal(bit)) {
        case BuildingRefusal::NecromancerTavern:
            return Refused(
                Say("savefile", "a Necromancer town has a tavern only in expansion saves"));
        case BuildingRefusal::Faction:
            return Refused(Say("savefile", "a %1 town cannot have a %2")
                               .arg(FactionWords(faction()))
                               .name(entry->caption));
        case BuildingRefusal::NoDock:
            return Refused(Say("savefile", "this town lies where no shipyard can be built"));
        case BuildingRefusal::None:
            break;
        }
    }
    putBuildings(built ? buildings() | Bit(bit) : buildings() & ~Bit(bit));
    // Must follow putBuildings, because the offers are computed from the new mask. For other
    // factions the special building adds no spell.
    if (bit == kSpecialBit) putOffers(); // the Wizard's Library
    return {};
}

Outcome TownRecord::setMageGuild(int level) {
    if (level < 0 || level > kMaxMageGuild)
        return Refused(
            Say("savefile", "the mage guild's level must be 0 to %1").arg(kMaxMageGuild));
    if (level > 0 && !buildingAllowed(kMageGuildBit))
        return Refused(Say("savefile", "this town cannot have a mage guild"));
    // The level and its bit are stored together so that they agree, and both precede putOffers,
    // which reads the level back. Lowering a guild from 3 to 1 thus leaves offers only at level 1.
    putField(kMageGuildOffset, 1, level);
    putBuildings(level > 0 ? buildings() | Bit(kMageGuildBit) : buildings() & ~Bit(kMageGuildBit));
    putOffers();
    return {};
}

Outcome TownRecord::setAvailable(int slot, int count) {
    if (slot < 0 || slot >= kAvailableSlotCount)
        return Refused(Say("savefile", "no such dwelling slot"));
    if (count < 0 || count > kMaxAvailable)
        return Refused(Say("savefile", "creatures to recruit must be 0 to %1").arg(kMaxAvailable));
    // Slot 7 stands for the upgrade of dwelling 3, so a non-zero count there needs that upgrade
    // built. Slot 2, its dwelling, accepts one while either stands. Zero is accepted in any slot
    // the faction has, built or not.
    const int slotTier = TierOfSlot(slot);
    const Tier slotState = StateOfSlot(slot);
    if (!tierAllowed(slotTier, slotState))
        return Refused(Say("savefile", "a %1 town has no %2, so slot %3 holds no creatures to "
                                       "recruit")
                           .arg(FactionWords(faction()))
                           .arg(SlotBuilding(slotTier, slotState))
                           .arg(slot + 1));
    // Tier's order is the order of building: an upgrade stands where its dwelling stood.
    if (count != 0 && tier(slotTier) < slotState)
        return Refused(Say("savefile", "%1 is not built, so it has no creatures to recruit")
                           .arg(SlotBuilding(slotTier, slotState)));
    putField(kAvailableOffset + 2 * slot, 2, count);
    return {};
}

} // namespace savefile
