// SPDX-License-Identifier: MIT
// One hero of a save as a small value: the game's hero structure, from 10 bytes before the
// name to the end of the record, with one getter per field and the edits the game's rules
// allow (level follows experience, the three secondary-skill structures agree, artifacts
// carry their skill bonus).
#pragma once

#include "GameTables.h"
#include "Outcome.h"
#include "SaveLayout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

// Offsets from the hero's name, like the other hero fields. The structure starts at
// kRecordStartOffset; kSlotByteOffset (i8) holds the record's slot.
constexpr std::int32_t kSpellPointsOffset = -10;  // i16
constexpr std::int32_t kOwnerOffset = -7;         // i8, -1 nobody, else a player index
constexpr std::int32_t kClassOffset = 13;         // i8
constexpr std::int32_t kExperienceOffset = 47;    // i32
constexpr std::int32_t kLevelOffset = 51;         // i16
constexpr std::int32_t kSkillLevelsOffset = 106;  // 14 x i8, indexed by secondary skill
constexpr std::int32_t kSkillOrderOffset = 120;   // 14 x i8, 1..n, 0 not known
constexpr std::int32_t kSkillsKnownOffset = 134;  // i32
constexpr std::int32_t kArtifactsOffset = 203;    // 14 x i8, -1 empty
constexpr std::int32_t kScrollSpellsOffset = 226; // 14 x i8, expansion saves only

// A hero's turn: what is left of its movement, its army's formation (bit 15 of the
// visited-object flags) and the seven kinds of object it may visit only once.
constexpr std::int32_t kMovementLeftOffset = 43;  // i32, for the turn the save is in
constexpr std::int32_t kVisitedOnceOffset = 61;   // 7 x u32, bit = the object's number
constexpr std::int32_t kVisitedFlagsOffset = 217; // u32
constexpr std::uint32_t kGroupedFormationBit = 0x8000;
constexpr std::int32_t kMaxMovementLeft = 99'999;
constexpr int kVisitOnceKinds = 7;
// "gazebos", "forts", ... as the command line names them; and as a window shows them.
extern const std::array<std::string_view, kVisitOnceKinds> kVisitOnceKeys;
extern const std::array<std::string_view, kVisitOnceKinds> kVisitOnceCaptions;
int VisitOnceKindByKey(std::string_view key); // -1 for none

constexpr int kMaxPrimarySkill = 127;     // stored as signed bytes: no edit goes above
constexpr int kMaxTypedPrimarySkill = 99; // what the main window lets a user type
constexpr int kMaxSpellPoints = 9999;

struct SecondarySkill {
    int skill; // 0..13
    int level; // 1..3
    bool operator==(const SecondarySkill&) const = default;
};

class HeroRecord {
public:
    // `bytes` starts at kRecordStartOffset and spans the record's stride (236, or 250 in
    // expansion saves).
    HeroRecord(std::vector<std::uint8_t> bytes, bool expansion);

    static std::size_t ByteCount(bool expansion);

    bool expansion() const { return expansion_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool operator==(const HeroRecord&) const = default; // the same bytes

    int spellPoints() const;
    int slotNumber() const;
    int owner() const;
    std::string name() const; // raw bytes up to the first zero, at most 12
    int heroClass() const;
    std::int64_t experience() const;
    int level() const;
    // 0 attack, 1 defence, 2 spell power, 3 knowledge: the stored byte 0..255, as the main
    // window shows it (the game reads above 127 as negative, so no edit goes there).
    int primarySkill(int index) const;
    int attack() const { return primarySkill(0); }
    int defence() const { return primarySkill(1); }
    int spellPower() const { return primarySkill(2); }
    int knowledge() const { return primarySkill(3); }
    int creatureCode(int armySlot) const; // 0..255, 255 empty
    int creatureCount(int armySlot) const;
    int skillLevel(int skill) const;
    int skillOrder(int skill) const;
    int skillsKnown() const;
    bool hasSpell(int index) const;  // 0..64
    int artifact(int slot) const;    // kNoArtifact when empty
    int scrollSpell(int slot) const; // spell index 0..64, -1 none (always -1 in the first release)

    std::int32_t movementLeft() const;
    bool groupedFormation() const;
    std::uint32_t visitedOnce(int kind) const; // 0..6, as kVisitOnceKeys

    // The known skills in the order the hero shows them.
    std::vector<SecondarySkill> secondarySkills() const;
    // The three structures agree: as many non-zero levels as the count, orders exactly 1..n.
    bool secondarySkillsConsistent() const;

    Outcome setPrimarySkill(int index, int value); // 0..99, as the main window takes them
    Outcome setSpellPoints(int value);             // 0..kMaxSpellPoints
    Outcome setExperience(std::int64_t value);     // writes the level too
    // Level 0 removes the skill (closing the gap in the order), a new one goes last.
    Outcome setSecondarySkill(int skill, int level);
    // The known skills exactly as listed, in that order (the order numbers 1..n follow the
    // list), every other skill unknown; at most kMaxSecondarySkills, each skill once.
    Outcome setSecondarySkills(const std::vector<SecondarySkill>& skills);
    // Puts `code` into `slot` (kNoArtifact empties it), taking the old artifact's bonus off
    // and the new one's on. `spell` is the scroll's spell index in expansion saves.
    Outcome setArtifact(int slot, int code, int spell = -1);
    // The first empty slot / the first slot holding `code`.
    Outcome addArtifact(int code, int spell = -1);
    Outcome removeArtifact(int code);

    Outcome setMovementLeft(std::int64_t value); // 0..kMaxMovementLeft
    // Only bit 15 of the flags; the others tie temporary morale and luck to their objects.
    Outcome setGroupedFormation(bool grouped);
    // Clears the kind's mask, so the hero may visit each of those objects again.
    Outcome visitAgain(int kind);
    // A plain number field (see Fields.h): `offset` from the name, little-endian.
    std::int64_t number(std::int32_t offset, int width, bool isSigned) const;
    void putNumber(std::int32_t offset, int width, std::int64_t value);

private:
    std::size_t at(std::int32_t offset) const;
    int signedField(std::int32_t offset, int width) const;
    void putField(std::int32_t offset, int width, std::int64_t value);
    Outcome applyBonus(const SkillBonus& bonus, int sign, int code);

    std::vector<std::uint8_t> bytes_;
    bool expansion_;
};

} // namespace savefile
