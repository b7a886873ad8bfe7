// SPDX-License-Identifier: MIT
// Every field the editor reads or writes, declared once: its key (the command line's and the
// JSON's name), its caption in the windows, where it lies and how wide it is, the range an
// edit may set, and the rule that ties other bytes to it. Two kinds: number fields, and slot
// lists (the army, the secondary skills, the artifacts, the spell book), rows of slots that
// hold a code of one of the game's tables. The command line's parser and --help, the JSON
// writer, what differs between two saves and the windows' rows read these tables; a test
// holds the manual to them. A plain new field is one row here.
#pragma once

#include "HeroRecord.h"
#include "PlayerRecord.h"
#include "Sentence.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

template <typename Record> struct NumberField {
    std::string_view key;     // "spellPoints"
    std::string_view caption; // "Spell points"
    std::int32_t offset;      // in the record: a hero's from its name, a player's from its start
    int width;                // bytes, little-endian
    bool isSigned;
    bool editable;          // false: shown and printed, never written
    std::int64_t low, high; // what an edit may set
    std::string_view rule;  // what else an edit changes, in words ("the level follows")
    // Writes a value in range with the rule; nullptr for a plain field (just its bytes).
    Outcome (*apply)(Record&, std::int64_t) = nullptr;
    std::string_view group = {}; // the JSON object it is printed in ("resources"), or none
};

using HeroNumberField = NumberField<HeroRecord>;
using PlayerNumberField = NumberField<PlayerRecord>;

constexpr std::size_t kPlayerNumberFieldCount = 8;

// In the order --print writes them.
std::span<const HeroNumberField> HeroNumberFields();
std::span<const PlayerNumberField> PlayerNumberFields();

template <typename Record>
const NumberField<Record>* FindNumberField(std::span<const NumberField<Record>> fields,
                                           std::string_view key) {
    for (const NumberField<Record>& field : fields)
        if (field.key == key) return &field;
    return nullptr;
}

template <typename Record>
std::int64_t ReadNumber(const NumberField<Record>& field, const Record& record) {
    return record.number(field.offset, field.width, field.isSigned);
}

// "attack must be 0 to 99" for a value out of range or a field that is never written.
template <typename Record>
Outcome WriteNumber(const NumberField<Record>& field, Record& record, std::int64_t value) {
    // The key is the command line's word for the field, said as it is.
    if (!field.editable)
        return Refused(Say("savefile", "%1 is not written").arg(std::string(field.key)));
    if (value < field.low || value > field.high)
        return Refused(Say("savefile", "%1 must be %2 to %3")
                           .arg(std::string(field.key))
                           .arg(field.low)
                           .arg(field.high));
    if (field.apply) return field.apply(record, value);
    record.putNumber(field.offset, field.width, value);
    return {};
}

// The field list for --help: "attack, defence, spellPower, knowledge (0-99), experience
// (0-2000000000, the level follows), spellPoints (0-9999)", fields of one range together.
template <typename Record> std::string FieldList(std::span<const NumberField<Record>> fields) {
    std::string list, run;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const NumberField<Record>& field = fields[i];
        if (!field.editable) continue;
        run += (run.empty() ? "" : ", ") + std::string(field.key);
        const NumberField<Record>* next = nullptr;
        for (std::size_t j = i + 1; j < fields.size() && !next; ++j)
            if (fields[j].editable) next = &fields[j];
        const bool sameRange = next && next->low == field.low && next->high == field.high &&
                               next->rule.empty() && field.rule.empty();
        if (sameRange) continue;
        list += (list.empty() ? "" : ", ") + run + " (" + std::to_string(field.low) + "-" +
                std::to_string(field.high) + (field.rule.empty() ? "" : ", ") +
                std::string(field.rule) + ")";
        run.clear();
    }
    return list;
}

// One slot of a slot list: a code of the row's table (the table's `empty` code for none), the
// amount beside it (a skill's level, a troop's count; 0 in a row without amounts) and a Spell
// Scroll's spell index (-1 for none).
struct Slot {
    int code;
    int amount = 0;
    int spell = -1;
    bool operator==(const Slot&) const = default;
};

// What the codes of a slot list name.
struct CodeTable {
    std::string_view noun; // "artifact": "artifact 84" for a code with no name
    int count;             // codes 0..count-1
    int empty;             // the code of an empty slot
    int base;              // how the command line and the JSON number a code (1 for spells)
    std::string_view (*name)(int code);      // the game's name; empty for none
    bool (*known)(int code, bool expansion); // whether a save of that kind may hold it
    int lastOriginal, lastExpansion;         // the last code each kind holds
    std::string (*key)(int code) = nullptr;  // the command line's name, where it names codes
    // What a hero does with a code gained or lost, as a difference tells it.
    std::string_view gains = "gains", loses = "loses";
};

// The amount a slot holds beside its code.
struct SlotAmount {
    std::string_view key; // the JSON's name ("level", "count"); empty for a row without
    std::int32_t offset = 0;
    int width = 0;         // bytes a slot, at `offset` (a row whose rule keeps them: 0)
    int low = 0, high = 0; // what a kept slot may hold; 0 is none
    int typed = 0;         // the most a window lets a player type, where less than `high`
    std::span<const std::string_view> names = {}; // by amount ("", "Basic", ...), or none
};

// A second byte a slot has that means something beside one code only: the spell of a Spell
// Scroll.
struct SlotCompanion {
    int code;              // the code it goes with
    std::string_view noun; // "spell"
    std::int32_t offset;   // its bytes, one a slot, in expansion saves only
    int count, base;       // spells 0..count-1, numbered from `base` on the command line
    std::string_view (*name)(int index) = nullptr; // the game's name; empty for none
};

struct SlotListField;

// The rule that ties a slot list's bytes and the other bytes of the record to it: how its
// slots read, and how an edit writes them (the skill structures, the artifact bonus).
struct SlotRule {
    std::vector<Slot> (*read)(const SlotListField&, const HeroRecord&);
    // A positional row writes one slot, a listed one the whole list; nullptr: never written.
    Outcome (*put)(HeroRecord&, int slot, const Slot&) = nullptr;
    Outcome (*putList)(HeroRecord&, const std::vector<Slot>&) = nullptr;
    // The command line's edits: a code's amount (0 removes it), or a code given or taken.
    Outcome (*setCode)(HeroRecord&, int code, int amount) = nullptr;
    Outcome (*add)(HeroRecord&, const Slot&) = nullptr;
    Outcome (*remove)(HeroRecord&, int code) = nullptr;
};

// Positional: slot i lies at offset + i * width. Listed: the rule keeps the list in
// structures of its own, in the order the hero shows it (no empty slots in between).
enum class SlotOrder { Positional, Listed };
// How the command line edits a row: "skill.NAME=LEVEL", or "artifact+=CODE"/"artifact-=CODE".
enum class SlotEdit { None, Named, Held };
// How a difference between two saves is told: slot by slot ("army slot 2: ..."), code by code
// ("gains Expert Logistics", "learns Slow"), or the codes held ("loses Medal of Valor").
enum class SlotCompare { BySlot, ByCode, Held };

struct SlotListField {
    std::string_view key;         // "artifacts"
    std::string_view caption;     // "Artifacts"
    std::string_view slotCaption; // "Artifact slot": "Artifact slot 3"
    std::int32_t offset;          // from the hero's name
    std::int32_t end;             // past the last byte of its own structures
    int count;                    // slots a hero has
    int width;                    // bytes a slot at `offset` (1 for a listed row's levels)
    SlotOrder order;
    const CodeTable* codes;
    SlotAmount amount;
    const SlotCompanion* companion; // or nullptr
    const SlotRule* rule;
    SlotEdit edit;
    std::string_view editKey; // the command line's word: "skill", "artifact"
    SlotCompare compare;
    std::string_view jsonCode; // the code's key in a slot's JSON object; empty: the bare code
    bool printsEmpty;          // the JSON writes empty slots (as null) or leaves them out
    // The JSON names a code as the command line does (`codes->key`: "eagleeye"), so that what
    // --print writes reads back as it is; else by its number.
    bool jsonNamed = false;

    bool editable() const { return rule->put || rule->putList; }
};

// In the order --print writes them: army, secondarySkills, artifacts, spells.
std::span<const SlotListField> HeroSlotFields();
const SlotListField* FindSlotField(std::string_view key);

// A positional row's `count` slots; a listed row's known slots in order (a save whose
// structures disagree may list more than `count`).
std::vector<Slot> ReadSlots(const SlotListField& field, const HeroRecord& hero);

// Writes `slots` by the row's rule: a positional row slot by slot where one differs from what
// the record holds, a listed row whole where the list differs. The refusal names the place:
// "Artifact slot 3: ...", "Secondary skills: ...". After a refusal the record may hold the
// slots before the refused one: the caller keeps its own copy.
Outcome WriteSlots(const SlotListField& field, HeroRecord& hero, const std::vector<Slot>& slots);

// The code's name, or the table's noun and number ("artifact 84"); as a sentence a window
// translates, and its English.
Sentence CodeSaid(const CodeTable& codes, int code);
std::string CodeText(const CodeTable& codes, int code);
// The code of a command-line name ("eagleeye"), -1 for none.
int CodeByKey(const CodeTable& codes, std::string_view key);
// The amount's name ("Expert"), or its key and number ("level 5"); empty in a row without.
Sentence AmountSaid(const SlotAmount& amount, int value);
std::string AmountText(const SlotAmount& amount, int value);

} // namespace savefile
