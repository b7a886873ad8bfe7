// SPDX-License-Identifier: MIT
#include "Creatures.h"

namespace savefile {

namespace {

// Translates between a creature's one-byte code and its row in one table. The reverse map is
// filled from that table at compile time, and the asserts stop the build if a code repeats or does
// not fit a byte, so turning a row into its code and back gives the same row. Both lookups answer
// kNoPartner for input that has no match. A row is just a position here, so inserting or moving an
// entry renumbers the rows after it.
constexpr std::array<CreatureEntry, kCreatureCount> kTable{{
    {"Archer", 1},
    {"Boar", 39},
    {"Bone Dragon", 56},
    {"Cavalry", 7},
    {"Centaur", 29},
    {"Champion", 8},
    {"Crusader", 10},
    {"Cyclops", 19},
    {"Dragon (Green)", 35},
    {"Dragon (Red)", 36},
    {"Dragon (Black)", 37},
    {"Druid (Normal)", 25},
    {"Druid (Greater)", 26},
    {"Dwarf (Normal)", 21},
    {"Dwarf (Battle)", 22},
    // The game's own creature table: 62 is the earth elemental, 63 the air elemental.
    {"Element (Air)", 63},
    {"Element (Earth)", 62},
    {"Element (Fire)", 64},
    {"Element (Water)", 65},
    {"Elf (Normal)", 23},
    {"Elf (Grand)", 24},
    {"Gargoyle", 30},
    {"Ghost", 59},
    {"Genie", 60},
    {"Giant", 45},
    {"Goblin", 11},
    {"Golem (Iron)", 40},
    {"Golem (Steel)", 41},
    {"Griffin", 31},
    {"Halfling", 38},
    {"Hydra", 34},
    {"Lich (Normal)", 54},
    {"Lich (Power)", 55},
    {"Mage (Normal)", 43},
    {"Mage (Arch)", 44},
    {"Medusa", 61},
    {"Minotaur (Normal)", 32},
    {"Minotaur (King)", 33},
    {"Mummy (Normal)", 50},
    {"Mummy (Royal)", 51},
    {"No creature", 255},
    {"Nomad", 58},
    {"Ogre (Normal)", 15},
    {"Ogre (Lord)", 16},
    {"Orc (Normal)", 12},
    {"Orc (Chieftain)", 13},
    {"Paladin", 9},
    {"Peasant", 0},
    {"Phoenix", 28},
    {"Pikeman (Normal)", 3},
    {"Pikeman (Veteran)", 4},
    {"Ranger", 2},
    {"Roc", 42},
    {"Rogue", 57},
    {"Skeleton", 47},
    {"Sprite", 20},
    {"Swordsman (Normal)", 5},
    {"Swordsman (Master)", 6},
    {"Titan", 46},
    {"Troll (Normal)", 17},
    {"Troll (War)", 18},
    {"Unicorn", 27},
    {"Vampire (Normal)", 52},
    {"Vampire (Lord)", 53},
    {"Wolf", 14},
    {"Zombie (Normal)", 48},
    {"Zombie (Mutant)", 49},
}};

// Code -> row, built from the same table so the two directions cannot disagree.
constexpr std::array<std::int8_t, 256> BuildRowOfCode() {
    std::array<std::int8_t, 256> rows{};
    // Zero is a real row, so codes without a creature need a marker: 66 stays kNoPartner.
    for (auto& row : rows)
        row = kNoPartner;
    // Peasant, row 47 with code 0, sets rows[0] to 47.
    for (int row = 0; row < kCreatureCount; ++row)
        rows[static_cast<std::size_t>(kTable[static_cast<std::size_t>(row)].code)] =
            static_cast<std::int8_t>(row);
    return rows;
}

constexpr bool CodesAreDistinctBytes() {
    for (int a = 0; a < kCreatureCount; ++a) {
        const int code = kTable[static_cast<std::size_t>(a)].code;
        if (code < 0 || code > 255) return false;
        for (int b = a + 1; b < kCreatureCount; ++b)
            if (kTable[static_cast<std::size_t>(b)].code == code) return false;
    }
    return true;
}

static_assert(CodesAreDistinctBytes(), "each creature needs its own one-byte code");
// Fails the build when an edit to the table shifts the empty entry away from kNoCreatureRow.
static_assert(kTable[kNoCreatureRow].code == kEmptySlotCode);
// Keeps the marker apart from real rows and small enough for the map's signed bytes.
static_assert(kCreatureCount < kNoPartner && kNoPartner < 128);

constexpr std::array<std::int8_t, 256> kRowOfCode = BuildRowOfCode();

} // namespace

const std::array<CreatureEntry, kCreatureCount> kCreatures = kTable;

// Codes 66 to 254 pass the range check and get kNoPartner from the map itself.
std::int32_t CreatureCodeToIndex(std::int32_t code) {
    if (code < 0 || code > 255) return kNoPartner;
    return kRowOfCode[static_cast<std::size_t>(code)];
}

// The kNoPartner answer cannot be mistaken for a code while no entry uses that value as its own.
std::int32_t CreatureIndexToCode(std::int32_t row) {
    if (row < 0 || row >= kCreatureCount) return kNoPartner;
    return kTable[static_cast<std::size_t>(row)].code;
}

} // namespace savefile
