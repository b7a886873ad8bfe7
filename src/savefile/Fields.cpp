// SPDX-License-Identifier: MIT
#include "Fields.h"

#include "Creatures.h"
#include "TownRecord.h" // kLastCreatureCode

#include <array>

namespace savefile {

namespace {

// Experience does not go in as a plain number. The value is handed to the record's own setter,
// because the level follows from it, and the setter's refusal comes back unchanged. It is a named
// function so that the constexpr table below can point to it.
Outcome SetExperience(HeroRecord& hero, std::int64_t value) {
    return hero.setExperience(value);
}

// Each row places one number in the hero record by offset, width and sign, with the range an edit
// may give it. Only the experience row has an `apply`. The level row is not editable, so its 0 to
// 0 is no statement about the levels a save can hold. The four primary skills are unsigned single
// bytes: a stored 0xFF reads as 255, not as -1.
constexpr std::array<HeroNumberField, 8> kHeroFields{{
    {.key = "experience",
     .caption = "Experience",
     .offset = kExperienceOffset,
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxExperience,
     .rule = "the level follows",
     .apply = SetExperience},
    {.key = "level",
     .caption = "Level",
     .offset = kLevelOffset,
     .width = 2,
     .isSigned = true,
     .editable = false,
     .low = 0,
     .high = 0,
     .rule = "it follows experience"},
    {.key = "spellPoints",
     .caption = "Spell points",
     .offset = kSpellPointsOffset,
     .width = 2,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxSpellPoints,
     .rule = ""},
    {.key = "attack",
     .caption = "Attack",
     .offset = kAttackOffset,
     .width = 1,
     .isSigned = false,
     .editable = true,
     .low = 0,
     .high = kMaxTypedPrimarySkill,
     .rule = ""},
    {.key = "defence",
     .caption = "Defence",
     .offset = kDefenceOffset,
     .width = 1,
     .isSigned = false,
     .editable = true,
     .low = 0,
     .high = kMaxTypedPrimarySkill,
     .rule = ""},
    {.key = "spellPower",
     .caption = "Spell power",
     .offset = kSpellPowerOffset,
     .width = 1,
     .isSigned = false,
     .editable = true,
     .low = 0,
     .high = kMaxTypedPrimarySkill,
     .rule = ""},
    {.key = "knowledge",
     .caption = "Knowledge",
     .offset = kKnowledgeOffset,
     .width = 1,
     .isSigned = false,
     .editable = true,
     .low = 0,
     .high = kMaxTypedPrimarySkill,
     .rule = ""},
    {.key = "movementLeft",
     .caption = "Movement left",
     .offset = kMovementLeftOffset,
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxMovementLeft,
     .rule = ""},
}};

// The resources lie side by side as 4-byte numbers, so index 6 (gold) is 24 bytes after
// kResourcesOffset. The index is not checked; 7 would already point behind gold.
constexpr std::int32_t Resource(int index) {
    return kResourcesOffset + 4 * index;
}

// Shared by the seven resource rows, so that they carry the same group; the puzzle row leaves its
// group unset.
constexpr std::string_view kResources = "resources";

// The order of the first seven rows is the order of the numbers in the save, and each index given
// to Resource must keep matching it. The array's size is fixed by kPlayerNumberFieldCount: a row
// too many does not compile, but a row too few leaves an empty one at the end, so change both
// together. The puzzle number is a signed byte, which cannot hold more than 127.
constexpr std::array<PlayerNumberField, kPlayerNumberFieldCount> kPlayerFields{{
    {.key = "wood",
     .caption = "Wood",
     .offset = Resource(0),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxOtherResource,
     .rule = "",
     .group = kResources},
    {.key = "mercury",
     .caption = "Mercury",
     .offset = Resource(1),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxOtherResource,
     .rule = "",
     .group = kResources},
    {.key = "ore",
     .caption = "Ore",
     .offset = Resource(2),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxOtherResource,
     .rule = "",
     .group = kResources},
    {.key = "sulfur",
     .caption = "Sulfur",
     .offset = Resource(3),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxOtherResource,
     .rule = "",
     .group = kResources},
    {.key = "crystal",
     .caption = "Crystal",
     .offset = Resource(4),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxOtherResource,
     .rule = "",
     .group = kResources},
    {.key = "gems",
     .caption = "Gems",
     .offset = Resource(5),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxOtherResource,
     .rule = "",
     .group = kResources},
    {.key = "gold",
     .caption = "Gold",
     .offset = Resource(6),
     .width = 4,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxGold,
     .rule = "",
     .group = kResources},
    {.key = "puzzleBonus",
     .caption = "Puzzle",
     .offset = kPuzzleBonusOffset,
     .width = 1,
     .isSigned = true,
     .editable = true,
     .low = 0,
     .high = kMaxPuzzleBonus,
     .rule = ""},
}};

} // namespace

// The span looks into a constant table that lives as long as the program, so callers may keep it
// and pointers to its rows.
std::span<const HeroNumberField> HeroNumberFields() {
    return kHeroFields;
}

std::span<const PlayerNumberField> PlayerNumberFields() {
    return kPlayerFields;
}

namespace {

// The code tables.

constexpr CodeTable kCreatureCodes{
    .noun = "creature",
    .count = kEmptySlotCode,
    .empty = kEmptySlotCode,
    .base = 0,
    .name = [](int code) -> std::string_view {
        // A code is the byte in the save, a row is a place in kCreatures, and the two are numbered
        // differently. An unknown code comes back as kNoPartner (99), which the check against the
        // 67 rows turns into an empty name instead of a read past the table.
        const int row = CreatureCodeToIndex(code);
        return row >= 0 && row < kCreatureCount ? kCreatures[std::size_t(row)].name
                                                : std::string_view();
    },
    .known = [](int code, bool) { return code >= 0 && code <= kLastCreatureCode; },
    .lastOriginal = kLastCreatureCode,
    .lastExpansion = kLastCreatureCode,
};

// The empty code is -1 because 0 is a real skill here. This is the one table with a `key`, so it
// is the one CodeByKey can search.
constexpr CodeTable kSkillCodes{
    .noun = "secondary skill",
    .count = kSecondarySkillKinds,
    .empty = -1,
    .base = 0,
    .name = [](int code) -> std::string_view {
        // The code may come straight from a save, so it is checked before it is used as an index;
        // an empty name tells CodeSaid to fall back to the number.
        return code >= 0 && code < kSecondarySkillKinds ? kSecondarySkillNames[std::size_t(code)]
                                                        : std::string_view();
    },
    .known = [](int code, bool) { return code >= 0 && code < kSecondarySkillKinds; },
    .lastOriginal = kSecondarySkillKinds - 1,
    .lastExpansion = kSecondarySkillKinds - 1,
    .key = SecondarySkillKey,
};

// The last artifact differs between the two releases, so `known` is a function that can heed its
// second argument, which the other tables ignore. `count` covers the longer, expansion range.
constexpr CodeTable kArtifactCodes{
    .noun = "artifact",
    .count = kLastExpansionArtifact + 1,
    .empty = kNoArtifact,
    .base = 0,
    .name = ArtifactName,
    .known = ArtifactKnown,
    .lastOriginal = kLastFirstReleaseArtifact,
    .lastExpansion = kLastExpansionArtifact,
};

// Numbered from 1 on the command line and in the JSON; named as the game names them.
constexpr CodeTable kSpellCodes{
    .noun = "spell",
    .count = kSpellCount,
    .empty = -1,
    .base = 1,
    .name = SpellName,
    .known = [](int code, bool) { return code >= 0 && code < kSpellCount; },
    .lastOriginal = kSpellCount - 1,
    .lastExpansion = kSpellCount - 1,
    .gains = "learns",
    .loses = "forgets",
};

// Applies to a slot only while it holds the code kSpellScroll. The base of 1 matches kSpellCodes,
// so a spell has the same number here as in the spell list.
constexpr SlotCompanion kScrollSpell{.code = kSpellScroll,
                                     .noun = "spell",
                                     .offset = kScrollSpellsOffset,
                                     .count = kSpellCount,
                                     .base = 1,
                                     .name = SpellName};

// The rules.

// A slot is its bytes: a code (unsigned) and the amount beside it. Never written here.
constexpr SlotRule kPlainSlots{
    .read =
        [](const SlotListField& field, const HeroRecord& hero) {
            // Slot i is put together from two separate arrays. For the army, slot 3 takes its code
            // from kCreatureCodesOffset + 3 and its count from kCountsOffset + 6. Reading unsigned
            // matters: an empty slot's byte must come out as 255 to equal kEmptySlotCode, not as
            // -1.
            std::vector<Slot> slots;
            for (int i = 0; i < field.count; ++i)
                slots.push_back(
                    {int(hero.number(field.offset + i * field.width, field.width, false)),
                     int(hero.number(field.amount.offset + i * field.amount.width,
                                     field.amount.width, false))});
            return slots;
        },
};

// The three skill structures agree: the levels by skill, the order 1..n, the count.
constexpr SlotRule kSkillStructures{
    .read =
        [](const SlotListField&, const HeroRecord& hero) {
            // The length is that of the record's own list of known skills, not the field's
            // `count`, so no slots are added to fill it up.
            std::vector<Slot> slots;
            for (const SecondarySkill& known : hero.secondarySkills())
                slots.push_back({known.skill, known.level});
            return slots;
        },
    .putList = [](HeroRecord& hero, const std::vector<Slot>& slots) -> Outcome {
        // Checked before anything is changed, so a hero whose structures disagree is refused and
        // left as it was, rather than rewritten from a list that may not be the true one.
        if (!hero.secondarySkillsConsistent())
            return Refused(
                Say("savefile",
                    "the hero's secondary skills do not agree with their count in the save"));
        // The slot's amount is the skill level; its spell has no meaning here and is dropped.
        std::vector<SecondarySkill> skills;
        for (const Slot& slot : slots)
            skills.push_back({slot.code, slot.amount});
        return hero.setSecondarySkills(skills);
    },
    .setCode = [](HeroRecord& hero, int code,
                  int level) { return hero.setSecondarySkill(code, level); },
};

// An artifact carries its skill bonus in and out with it; a scroll keeps its spell beside it.
constexpr SlotRule kArtifactBonus{
    .read =
        [](const SlotListField& field, const HeroRecord& hero) {
            std::vector<Slot> slots;
            for (int i = 0; i < field.count; ++i) {
                const int code = hero.artifact(i);
                // The spell is read only for a scroll and is -1 for anything else. A byte left
                // beside another artifact is thus never taken for a spell, and a first-release
                // record, which ends before the scroll spells, is not read there for ordinary
                // artifacts.
                slots.push_back({code, 0, code == kSpellScroll ? hero.scrollSpell(i) : -1});
            }
            return slots;
        },
    .put = [](HeroRecord& hero, int slot,
              const Slot& value) { return hero.setArtifact(slot, value.code, value.spell); },
    .add = [](HeroRecord& hero,
              const Slot& value) { return hero.addArtifact(value.code, value.spell); },
    .remove = [](HeroRecord& hero, int code) { return hero.removeArtifact(code); },
};

// Slot i holds spell i when its byte is not 0. The game reads them only beside the Magic Book.
constexpr SlotRule kSpellFlags{
    .read =
        [](const SlotListField& field, const HeroRecord& hero) {
            // Any byte other than 0 counts as known, and its value is not kept. Bytes 1, 0, 1 give
            // the codes 0, -1, 2, where -1 is the empty code of kSpellCodes.
            std::vector<Slot> slots;
            for (int i = 0; i < field.count; ++i)
                slots.push_back(
                    {hero.number(field.offset + i * field.width, field.width, false) != 0 ? i
                                                                                          : -1});
            return slots;
        },
};

// Built on the first call and kept from then on, so pointers to its rows stay valid. `end` is one
// past the last byte a field uses, across all its parts: the army's runs from the creature codes
// to the end of the two-byte counts. The army's `high` of 65,535 is all that two unsigned bytes
// can hold, while `typed` is the lower limit of 9,999. A row whose `edit` is None points to a rule
// without any writing functions.
const std::array<SlotListField, 4>& SlotFields() {
    static const std::array<SlotListField, 4> fields{{
        {.key = "army",
         .caption = "Army",
         .slotCaption = "Army slot",
         .offset = kCreatureCodesOffset,
         .end = kCountsOffset + 2 * kArmySlotCount,
         .count = kArmySlotCount,
         .width = 1,
         .order = SlotOrder::Positional,
         .codes = &kCreatureCodes,
         .amount = {.key = "count",
                    .offset = kCountsOffset,
                    .width = 2,
                    .low = 0,
                    .high = 65'535,
                    .typed = 9'999},
         .companion = nullptr,
         .rule = &kPlainSlots,
         .edit = SlotEdit::None,
         .editKey = {},
         .compare = SlotCompare::BySlot,
         .jsonCode = "creature",
         .printsEmpty = true},
        {.key = "secondarySkills",
         .caption = "Secondary skills",
         .slotCaption = "Secondary skill",
         .offset = kSkillLevelsOffset,
         .end = kSkillsKnownOffset + 4,
         .count = kMaxSecondarySkills,
         .width = 1,
         .order = SlotOrder::Listed,
         .codes = &kSkillCodes,
         .amount = {.key = "level", .low = 1, .high = kExpertLevel, .names = kSkillLevelNames},
         .companion = nullptr,
         .rule = &kSkillStructures,
         .edit = SlotEdit::Named,
         .editKey = "skill",
         .compare = SlotCompare::ByCode,
         .jsonCode = "skill",
         .printsEmpty = false,
         .jsonNamed = true},
        // The scroll spells lie past a first-release record's end; they are read and written
        // in expansion saves only.
        {.key = "artifacts",
         .caption = "Artifacts",
         .slotCaption = "Artifact slot",
         .offset = kArtifactsOffset,
         .end = kScrollSpellsOffset + kArtifactSlotCount,
         .count = kArtifactSlotCount,
         .width = 1,
         .order = SlotOrder::Positional,
         .codes = &kArtifactCodes,
         .amount = {},
         .companion = &kScrollSpell,
         .rule = &kArtifactBonus,
         .edit = SlotEdit::Held,
         .editKey = "artifact",
         .compare = SlotCompare::Held,
         .jsonCode = {},
         .printsEmpty = true},
        {.key = "spells",
         .caption = "Spells",
         .slotCaption = "Spell",
         .offset = kSpellAreaOffset,
         .end = kSpellAreaOffset + kSpellCount,
         .count = kSpellCount,
         .width = 1,
         .order = SlotOrder::Positional,
         .codes = &kSpellCodes,
         .amount = {},
         .companion = nullptr,
         .rule = &kSpellFlags,
         .edit = SlotEdit::None,
         .editKey = {},
         .compare = SlotCompare::ByCode,
         .jsonCode = {},
         .printsEmpty = false},
    }};
    return fields;
}

} // namespace

std::span<const SlotListField> HeroSlotFields() {
    return SlotFields();
}

// Keys are compared exactly, case included. The result points into the lasting table and is null
// for an unknown key, so check it before use.
const SlotListField* FindSlotField(std::string_view key) {
    for (const SlotListField& field : HeroSlotFields())
        if (field.key == key) return &field;
    return nullptr;
}

// Every rule in the table has a `read`, so it is called without a check; the writing functions are
// not given by every rule.
std::vector<Slot> ReadSlots(const SlotListField& field, const HeroRecord& hero) {
    return field.rule->read(field, hero);
}

// Brings the hero to the given slots by writing only what differs from the record. A listed field
// is replaced as a whole, since its order and count belong together; a positional one is changed
// slot by slot.
Outcome WriteSlots(const SlotListField& field, HeroRecord& hero, const std::vector<Slot>& slots) {
    // This has to stay ahead of the calls below: kPlainSlots and kSpellFlags give neither `put`
    // nor `putList`.
    if (!field.editable())
        return Refused(Say("savefile", "%1 is not written").arg(std::string(field.key)));
    const std::vector<Slot> stored = ReadSlots(field, hero);
    if (field.order == SlotOrder::Listed) {
        // An unchanged list returns before putList checks the structures, so a hero whose skills
        // disagree can still pass through when they were not touched. The order counts as well:
        // the same skills in another order are a change.
        if (slots == stored) return {};
        if (Outcome refused = field.rule->putList(hero, slots); !refused.ok())
            return Prefixed(Sentence::Verbatim(std::string(field.caption), Sentence::Kind::Name),
                            refused);
        return {};
    }
    // Goes only as far as both lists reach, so a shorter list leaves the later slots as they are
    // stored.
    for (std::size_t i = 0; i < slots.size() && i < stored.size(); ++i) {
        // Skipping equal slots keeps a stored value that `put` might refuse from blocking a change
        // to another slot.
        if (slots[i] == stored[i]) continue;
        // Stops at the first refusal, and the slots before it stay changed in `hero`. The message
        // counts from 1: index 2 of the artifacts is "Artifact slot 3".
        if (Outcome refused = field.rule->put(hero, int(i), slots[i]); !refused.ok())
            return Prefixed(Say("savefile", "%1 %2").name(field.slotCaption).arg(int(i + 1)),
                            refused);
    }
    return {};
}

Sentence CodeSaid(const CodeTable& codes, int code) {
    const std::string_view name = codes.name(code);
    if (!name.empty()) return Sentence::Verbatim(std::string(name), Sentence::Kind::Name);
    // The base turns the stored code into the number a player sees: a code 99 without a name would
    // be "creature 99" in the creature table, but "spell 100" in the spell table.
    return Say("savefile", "%1 %2").name(codes.noun).arg(code + codes.base);
}

std::string CodeText(const CodeTable& codes, int code) {
    return CodeSaid(codes, code).english();
}

// Finds the code by trying each one below `count`, and the first match wins. -1 means no match or
// a table without keys; it is also the skill table's empty code, so test for it before using the
// result.
int CodeByKey(const CodeTable& codes, std::string_view key) {
    if (!codes.key) return -1;
    for (int code = 0; code < codes.count; ++code)
        if (codes.key(code) == key) return code;
    return -1;
}

Sentence AmountSaid(const SlotAmount& amount, int value) {
    // Artifacts and spells have no amount, which shows as an empty key, and get an empty sentence.
    if (amount.key.empty()) return {};
    // The names are indexed by the value itself, not by its distance from `low`. Skill levels
    // start at 1, so a stored 0 is said as "level 0". Army counts have no names and end up as a
    // number too, such as "count 12". Testing against `low` first keeps a negative value from
    // becoming a huge index.
    if (value >= amount.low && value <= amount.high && std::size_t(value) < amount.names.size())
        return Sentence::Verbatim(std::string(amount.names[std::size_t(value)]),
                                  Sentence::Kind::Name);
    return Say("savefile", "%1 %2").name(amount.key).arg(value);
}

std::string AmountText(const SlotAmount& amount, int value) {
    return AmountSaid(amount, value).english();
}

} // namespace savefile
