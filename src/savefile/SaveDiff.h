// SPDX-License-Identifier: MIT
// What differs between two saves of one kind, in a player's words: "Altamos: attack 4 → 12",
// "Blue: gold 7 656 → 50 000". Bytes that no field names are counted, never hidden.
#pragma once

#include "SaveRecords.h"
#include "Sentence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace savefile {

struct Difference {
    enum class Change { Changed, Gained, Lost };
    // Each part a sentence, so that a window says it in the player's language.
    Sentence subject; // the hero's or town's name (the save's bytes), the player's colour
                      // ("Blue", "player 3"), a thing on the map ("Gold mine at 10, 2")
    Sentence field;   // "attack", "army slot 2", "Logistics", "Slow", an artifact, "gold";
                      // empty for a change of the subject itself ("Red → Blue"), or a
                      // phrase of its own when before and after are empty
    Sentence before;  // as a player reads it; empty where there is nothing to say
    Sentence after;
    Change change = Change::Changed;
    Sentence verb = Sentence::Verbatim(change == Change::Lost ? "loses" : "gains",
                                       Sentence::Kind::Name); // "learns", "forgets"
    // "attack 4 → 12", "gains Expert Logistics", "learns Slow"; the subject, the game's own
    // bytes where it is a name, goes before it as the caller shows such names.
    Sentence said() const;
    std::string phrase() const { return said().english(); } // UTF-8
    // "Altamos: attack 4 → 12".
    Sentence line() const;
};

struct SaveDiff {
    std::vector<Difference> differences; // heroes in slot order, then the players
    std::int64_t otherBytes = 0;         // differing bytes that no field above names
    bool empty() const { return differences.empty() && otherBytes == 0; }
    // One line a difference ("Altamos: attack 4 → 12", the subject as its raw bytes), then
    // "and 37 other bytes" where there are such: in English, and as sentences for a window.
    std::vector<std::string> lines() const;
    std::vector<Sentence> saidLines() const;
    // "and 37 other bytes", "37 other bytes" when nothing else differs; empty for none.
    Sentence otherBytesSaid() const;
    std::string otherBytesLine() const { return otherBytesSaid().english(); }
};

// Compares `before` and `after`, the contents and whole bytes of two saves of one kind and
// length (the caller checks both).
// The towns are compared where both saves' town blocks read as towns.
SaveDiff CompareSaves(const SaveRecords& before, const std::vector<std::uint8_t>& beforeBytes,
                      const SaveRecords& after, const std::vector<std::uint8_t>& afterBytes);

// Reads both saves whole and compares them. Refused when they differ in kind or length.
struct DiffOutcome {
    Outcome outcome; // the read that failed, for the save `failedPath`
    std::string failedPath;
    bool mismatch = false; // of another kind or length: not compared
    std::string kinds[2];  // "GM1" ..., of `before` and `after`, once both were read
    std::int64_t lengths[2] = {0, 0};
    SaveDiff diff;
};
DiffOutcome DiffSaveFiles(const std::string& before, const std::string& after);

// Why two saves were not compared, with both kinds and lengths: "a.GM1 is a GM1 save of
// 1 234 bytes and b.GX1 a GX1 save of 1 300 bytes: ...".
std::string DescribeMismatch(const DiffOutcome& compared, const std::string& before,
                             const std::string& after);

// 7656 -> "7 656", as the game's own screens group digits.
std::string GroupedNumber(std::int64_t value);

} // namespace savefile
