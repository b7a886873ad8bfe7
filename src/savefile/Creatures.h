// SPDX-License-Identifier: MIT
// The 67 creature kinds: list rows, item texts and the game's one-byte codes.
#pragma once

#include <array>
#include <cstdint>

namespace savefile {

struct CreatureEntry {
    const char* name; // item text of the army lists
    int code;         // the byte stored in a save
};

constexpr int kCreatureCount = 67;
constexpr int kNoCreatureRow = 40; // "No creature", the empty slot
constexpr int kArcherRow = 0;      // what an empty slot gets when a count is typed
constexpr int kEmptySlotCode = 255;
constexpr int kNoPartner = 99; // neither a row nor a known code

// In row order; the army lists show exactly these texts.
extern const std::array<CreatureEntry, kCreatureCount> kCreatures;

// Constant-time look-ups, both derived from kCreatures; kNoPartner for anything unknown.
std::int32_t CreatureCodeToIndex(std::int32_t code);
std::int32_t CreatureIndexToCode(std::int32_t row);

} // namespace savefile
