// SPDX-License-Identifier: MIT
// One of the six player records of a save (a kingdom): its colour and its seven resources.
#pragma once

#include "Outcome.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace savefile {

constexpr int kPlayerCount = 6;
constexpr std::int32_t kPlayerRecordSize = 207;
// The first player record lies this far before the first hero's name, in every kind.
constexpr std::int32_t kPlayersBeforeFirstName = 1253;

// Offsets inside a player record.
constexpr std::int32_t kColourOffset = 0;      // u8, 0xFF for a player who takes no part
constexpr std::int32_t kResourcesOffset = 143; // 7 x i32, in kResourceNames' order
// i8: added to the pieces the obelisks reveal, the sum capped at the whole puzzle.
constexpr std::int32_t kPuzzleBonusOffset = 57;
constexpr int kMaxPuzzleBonus = 48;

constexpr int kResourceCount = 7;
constexpr int kGold = 6;
extern const std::array<std::string_view, kResourceCount> kResourceNames; // lower case
constexpr std::int32_t kMaxGold = 99'999'999;
constexpr std::int32_t kMaxOtherResource = 99'999;
std::int32_t MaxResource(int resource);

constexpr int kColourCount = 6;
extern const std::array<std::string_view, kColourCount> kColourNames; // "Blue" ... "Purple"

class PlayerRecord {
public:
    explicit PlayerRecord(std::vector<std::uint8_t> bytes); // kPlayerRecordSize bytes

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool operator==(const PlayerRecord&) const = default; // the same bytes

    int colour() const; // 0..5, -1 when the player takes no part
    bool takesPart() const { return colour() >= 0; }
    std::int32_t resource(int resource) const;
    int puzzleBonus() const;

    // 0..MaxResource(resource).
    Outcome setResource(int resource, std::int64_t value);
    // 0..kMaxPuzzleBonus; the obelisks' masks stay as they are (the computer players read them).
    Outcome setPuzzleBonus(std::int64_t value);

    // A plain number field (see Fields.h): `offset` from the record's start, little-endian.
    std::int64_t number(std::int32_t offset, int width, bool isSigned) const;
    void putNumber(std::int32_t offset, int width, std::int64_t value);

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace savefile
