// SPDX-License-Identifier: MIT
#include "Fields.h"

#include <array>

namespace savefile {

namespace {

Refusal SetExperience(HeroRecord& hero, std::int64_t value) {
    return hero.setExperience(value);
}

constexpr std::array<HeroNumberField, 8> kHeroFields{{
    {"experience", "Experience", kExperienceOffset, 4, true, true, 0, kMaxExperience,
     "the level follows", SetExperience},
    {"level", "Level", kLevelOffset, 2, true, false, 0, 0, "it follows experience", nullptr},
    {"spellPoints", "Spell points", kSpellPointsOffset, 2, true, true, 0, kMaxSpellPoints, "",
     nullptr},
    {"attack", "Attack", kAttackOffset, 1, false, true, 0, kMaxTypedPrimarySkill, "", nullptr},
    {"defence", "Defence", kDefenceOffset, 1, false, true, 0, kMaxTypedPrimarySkill, "", nullptr},
    {"spellPower", "Spell power", kSpellPowerOffset, 1, false, true, 0, kMaxTypedPrimarySkill, "",
     nullptr},
    {"knowledge", "Knowledge", kKnowledgeOffset, 1, false, true, 0, kMaxTypedPrimarySkill, "",
     nullptr},
    {"movementLeft", "Movement left", kMovementLeftOffset, 4, true, true, 0, kMaxMovementLeft, "",
     nullptr},
}};

constexpr std::int32_t Resource(int index) {
    return kResourcesOffset + 4 * index;
}

constexpr std::string_view kResources = "resources";

constexpr std::array<PlayerNumberField, kPlayerNumberFieldCount> kPlayerFields{{
    {"wood", "Wood", Resource(0), 4, true, true, 0, kMaxOtherResource, "", nullptr, kResources},
    {"mercury", "Mercury", Resource(1), 4, true, true, 0, kMaxOtherResource, "", nullptr,
     kResources},
    {"ore", "Ore", Resource(2), 4, true, true, 0, kMaxOtherResource, "", nullptr, kResources},
    {"sulfur", "Sulfur", Resource(3), 4, true, true, 0, kMaxOtherResource, "", nullptr, kResources},
    {"crystal", "Crystal", Resource(4), 4, true, true, 0, kMaxOtherResource, "", nullptr,
     kResources},
    {"gems", "Gems", Resource(5), 4, true, true, 0, kMaxOtherResource, "", nullptr, kResources},
    {"gold", "Gold", Resource(6), 4, true, true, 0, kMaxGold, "", nullptr, kResources},
    {"puzzleBonus", "Puzzle", kPuzzleBonusOffset, 1, true, true, 0, kMaxPuzzleBonus, "", nullptr},
}};

} // namespace

std::span<const HeroNumberField> HeroNumberFields() {
    return kHeroFields;
}

std::span<const PlayerNumberField> PlayerNumberFields() {
    return kPlayerFields;
}

} // namespace savefile
