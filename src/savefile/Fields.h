// SPDX-License-Identifier: MIT
// Every number field the editor reads or writes, declared once: its key (the command line's
// and the JSON's name), its caption in the windows, where it lies and how wide it is, the
// range an edit may set, and the rule that ties other bytes to it. The command line's parser
// and --help, the JSON writer and the windows' rows read these tables; a test holds the
// manual to them. A plain new field is one row here.
#pragma once

#include "HeroRecord.h"
#include "PlayerRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
    Refusal (*apply)(Record&, std::int64_t) = nullptr;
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
Refusal WriteNumber(const NumberField<Record>& field, Record& record, std::int64_t value) {
    if (!field.editable) return std::string(field.key) + " is not written";
    if (value < field.low || value > field.high)
        return std::string(field.key) + " must be " + std::to_string(field.low) + " to " +
               std::to_string(field.high);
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

} // namespace savefile
