// Where the hero records lie in each kind of save, and where the fields lie in a record.
#pragma once

#include <cstdint>
#include <string_view>

namespace savefile {

struct HeroTableLayout {
    std::int32_t firstRecordOffset;
    std::int32_t recordStride;
};

// Derives the layout from the file name's extension alone. Returns true on failure
// (unrecognised kind); then `layout` keeps the values the caller gave it.
bool GetHeroTableLayout(std::string_view fileName, HeroTableLayout& layout);

constexpr int kHeroSlotCount = 54;

// Offsets inside a hero record.
constexpr std::int32_t kNameOffset = 0;
constexpr std::int32_t kNameLength = 12;
constexpr std::int32_t kAttackOffset = 53;
constexpr std::int32_t kDefenceOffset = 54;
constexpr std::int32_t kSpellPowerOffset = 55;
constexpr std::int32_t kKnowledgeOffset = 56;
constexpr std::int32_t kSkillsOffset = kAttackOffset;
constexpr int kSkillCount = 4;
constexpr std::int32_t kCreatureCodesOffset = 91;
constexpr int kArmySlotCount = 5;
constexpr std::int32_t kCountsOffset = 96; // five little-endian words
constexpr std::int32_t kSpellAreaOffset = 138;
constexpr int kSpellCount = 65;

// Start of slot `slot`'s record, and of a field at `fieldOffset` inside it.
std::int32_t RecordOffset(const HeroTableLayout& layout, int slot);
std::int32_t FieldOffset(const HeroTableLayout& layout, int slot, std::int32_t fieldOffset);

} // namespace savefile
