// SPDX-License-Identifier: MIT
#include "SaveDiff.h"

#include "Creatures.h"
#include "Fields.h"
#include "GameTables.h"
#include "MapDiff.h"
#include "TownFields.h"
#include "TownTable.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>

namespace savefile {

namespace {

using Change = Difference::Change;
using Found = Difference;

std::string Creature(int code, int count) {
    if (code == kEmptySlotCode) return "empty";
    const int row = CreatureCodeToIndex(code);
    const std::string name = row >= 0 && row < kCreatureCount
                                 ? kCreatures[static_cast<std::size_t>(row)].name
                                 : "creature " + std::to_string(code);
    return GroupedNumber(count) + " × " + name;
}

// Where a group of fields lies in a hero's record (offsets from the name), and what it says
// about `a` and `b` there; a group that says nothing has its differing bytes counted.
struct Group {
    std::int32_t from, to; // [from, to)
    std::function<void(const HeroRecord&, const HeroRecord&, std::vector<Found>&)> say;
};

void Number(std::vector<Found>& out, const char* field, std::int64_t a, std::int64_t b) {
    if (a != b) out.push_back({{}, field, GroupedNumber(a), GroupedNumber(b)});
}

std::string Lowered(std::string_view caption) {
    std::string text(caption);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<Group> OtherHeroGroups();

std::string FormationText(bool grouped) {
    return std::string(FormationKey(grouped ? Formation::Grouped : Formation::Spread));
}

// The number fields of the table of fields, then the hero's other parts.
const std::vector<Group>& HeroGroups() {
    static const std::vector<Group> groups = [] {
        std::vector<Group> all;
        for (const HeroNumberField& field : HeroNumberFields())
            all.push_back(
                {field.offset, field.offset + field.width,
                 [&field](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
                     Number(out, Lowered(field.caption).c_str(), ReadNumber(field, a),
                            ReadNumber(field, b));
                 }});
        for (Group& group : OtherHeroGroups())
            all.push_back(std::move(group));
        return all;
    }();
    return groups;
}

// A slot as a player reads it: "10 × Archer", "empty"; a held code as "Spell Scroll (Slow)".
std::string SlotText(const SlotListField& field, const Slot& slot) {
    if (slot.code == field.codes->empty) return "empty";
    std::string text = CodeText(*field.codes, slot.code);
    if (field.compare == SlotCompare::BySlot) return GroupedNumber(slot.amount) + " × " + text;
    if (const SlotCompanion* companion = field.companion;
        companion && slot.code == companion->code && slot.spell >= 0) {
        const std::string_view name = companion->name ? companion->name(slot.spell) : "";
        text += " (" +
                (name.empty() ? std::string(companion->noun) + " " +
                                    std::to_string(slot.spell + companion->base)
                              : std::string(name)) +
                ")";
    }
    return text;
}

// A slot list of the table of fields, told as its row says.
void CompareSlots(const SlotListField& field, const HeroRecord& a, const HeroRecord& b,
                  std::vector<Found>& out) {
    const std::vector<Slot> before = ReadSlots(field, a), after = ReadSlots(field, b);
    switch (field.compare) {
    case SlotCompare::BySlot:
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
            const std::string was = SlotText(field, before[i]), is = SlotText(field, after[i]);
            if (was != is)
                out.push_back(
                    {{}, Lowered(field.slotCaption) + " " + std::to_string(i + 1), was, is});
        }
        return;
    case SlotCompare::ByCode: {
        // A code's amount, or 1 for a code held in a row without amounts; 0 not held.
        const auto amount = [&field](const std::vector<Slot>& slots, int code) {
            for (const Slot& slot : slots)
                if (slot.code == code) return field.amount.key.empty() ? 1 : slot.amount;
            return 0;
        };
        for (int code = 0; code < field.codes->count; ++code) {
            const int was = amount(before, code), is = amount(after, code);
            if (was == is) continue;
            const std::string name = CodeText(*field.codes, code);
            if (was == 0)
                out.push_back({{},
                               name,
                               {},
                               AmountText(field.amount, is),
                               Change::Gained,
                               std::string(field.codes->gains)});
            else if (is == 0)
                out.push_back({{},
                               name,
                               AmountText(field.amount, was),
                               {},
                               Change::Lost,
                               std::string(field.codes->loses)});
            else
                out.push_back(
                    {{}, name, AmountText(field.amount, was), AmountText(field.amount, is)});
        }
        if (field.order != SlotOrder::Listed || !out.empty()) return;
        const auto order = [&field](const std::vector<Slot>& slots) {
            std::string names;
            for (const Slot& slot : slots)
                names += (names.empty() ? "" : ", ") + CodeText(*field.codes, slot.code);
            return names;
        };
        if (order(before) != order(after))
            out.push_back(
                {{}, "order of the " + Lowered(field.caption), order(before), order(after)});
        return;
    }
    case SlotCompare::Held: {
        std::map<std::string, int> held; // after minus before
        for (const Slot& slot : before)
            if (slot.code != field.codes->empty) --held[SlotText(field, slot)];
        for (const Slot& slot : after)
            if (slot.code != field.codes->empty) ++held[SlotText(field, slot)];
        for (const auto& [name, more] : held)
            for (int n = 0; n < std::abs(more); ++n)
                out.push_back({{}, name, {}, {}, more > 0 ? Change::Gained : Change::Lost});
        return;
    }
    }
}

// The name, the formation, the places visited once, then the slot lists of the table of
// fields in the order they lie in the record.
std::vector<Group> OtherHeroGroups() {
    std::vector<Group> groups{
        {kNameOffset, kNameOffset + kNameLength,
         [](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
             if (a.name() != b.name()) out.push_back({{}, "name", a.name(), b.name()});
         }},
    };
    // The formation is bit 15 of the visited-object flags: the byte that holds it.
    groups.push_back({kVisitedFlagsOffset + 1, kVisitedFlagsOffset + 2,
                      [](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
                          if (a.groupedFormation() != b.groupedFormation())
                              out.push_back({{},
                                             "formation",
                                             FormationText(a.groupedFormation()),
                                             FormationText(b.groupedFormation())});
                      }});
    // The places of each kind the hero visited, as Hero details' "Visit again" names them.
    for (int kind = 0; kind < kVisitOnceKinds; ++kind)
        groups.push_back(
            {kVisitedOnceOffset + 4 * kind, kVisitedOnceOffset + 4 * kind + 4,
             [kind](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
                 const std::uint32_t was = a.visitedOnce(kind), is = b.visitedOnce(kind);
                 if (was != is)
                     out.push_back(
                         {{},
                          Lowered(kVisitOnceCaptions[static_cast<std::size_t>(kind)]) + " visited",
                          std::to_string(std::popcount(was)),
                          std::to_string(std::popcount(is))});
             }});
    std::vector<const SlotListField*> slots;
    for (const SlotListField& field : HeroSlotFields())
        slots.push_back(&field);
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto* x, const auto* y) { return x->offset < y->offset; });
    for (const SlotListField* field : slots)
        groups.push_back({field->offset, field->end,
                          [field](const HeroRecord& a, const HeroRecord& b,
                                  std::vector<Found>& out) { CompareSlots(*field, a, b, out); }});
    return groups;
}

// A town field's item as a player reads it: "5 × Boar", "empty", "1 000", "yes", "grouped".
std::string TownItemText(const TownItem& item) {
    switch (item.shape) {
    case TownItem::Shape::Number:
        return GroupedNumber(item.number);
    case TownItem::Shape::Flag:
        return item.number != 0 ? "yes" : "no";
    case TownItem::Shape::Troop:
        return item.code == kNoGarrisonCreature ? "empty" : Creature(item.code, int(item.number));
    case TownItem::Shape::Word:
    case TownItem::Shape::Text:
        break;
    }
    return item.word;
}

// A town's fields as the table of town fields tells them: item by item ("garrison slot 2"),
// or the words held gained and lost ("gains Tavern").
std::vector<Difference> CompareTowns(const TownTable& before, const TownTable& after, int index) {
    std::vector<Difference> out;
    for (const TownField& field : TownFields()) {
        if (field.diffName.empty()) continue;
        const std::vector<TownItem> a = field.read(field, before, index);
        const std::vector<TownItem> b = field.read(field, after, index);
        if (field.compare == TownCompare::Held) {
            const auto holds = [](const std::vector<TownItem>& items, std::string_view word) {
                return std::any_of(items.begin(), items.end(),
                                   [word](const TownItem& item) { return item.word == word; });
            };
            for (std::string_view word : field.names)
                if (holds(a, word) != holds(b, word))
                    out.push_back({{},
                                   std::string(field.wordCaption(word)),
                                   {},
                                   {},
                                   holds(b, word) ? Change::Gained : Change::Lost});
            continue;
        }
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const std::string was = TownItemText(a[i]), is = TownItemText(b[i]);
            if (was == is) continue;
            out.push_back({{},
                           field.items > 1
                               ? std::string(field.diffName) + " " + std::to_string(i + 1)
                               : std::string(field.diffName),
                           was,
                           is});
        }
    }
    return out;
}

std::int64_t DifferingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            std::size_t from, std::size_t to) {
    std::int64_t count = 0;
    for (std::size_t i = from; i < to && i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) ++count;
    return count;
}

} // namespace

std::string GroupedNumber(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

std::string Difference::phrase() const {
    if (change == Change::Changed && before.empty() && after.empty()) return field;
    if (change == Change::Changed && field.empty()) return before + " → " + after;
    switch (change) {
    case Change::Gained:
        return verb + " " + (after.empty() ? field : after + " " + field);
    case Change::Lost:
        return verb + " " + (before.empty() ? field : before + " " + field);
    case Change::Changed:
        break;
    }
    // "army slot 2: 10 × Archer → …" but "attack 4 → 12".
    const bool numbered = !field.empty() && field.back() >= '0' && field.back() <= '9';
    return field + (numbered ? ": " : " ") + before + " → " + after;
}

std::string SaveDiff::otherBytesLine() const {
    if (otherBytes == 0) return {};
    return (differences.empty() ? "" : "and ") + GroupedNumber(otherBytes) +
           (otherBytes == 1 ? " other byte" : " other bytes");
}

std::vector<std::string> SaveDiff::lines() const {
    std::vector<std::string> lines;
    for (const Difference& difference : differences)
        lines.push_back(difference.subject + ": " + difference.phrase());
    if (otherBytes > 0) lines.push_back(otherBytesLine());
    return lines;
}

SaveDiff CompareSaves(const SaveRecords& before, const std::vector<std::uint8_t>& beforeBytes,
                      const SaveRecords& after, const std::vector<std::uint8_t>& afterBytes) {
    SaveDiff diff;
    std::vector<bool> named(std::max(beforeBytes.size(), afterBytes.size()), false);
    const auto name = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t i = from; i < to && i < std::int64_t(named.size()); ++i)
            named[static_cast<std::size_t>(i)] = true;
    };
    for (int slot = 0; slot < kHeroSlotCount; ++slot) {
        const HeroRecord& a = before.hero(slot);
        const HeroRecord& b = after.hero(slot);
        if (a.bytes() == b.bytes()) continue;
        const std::int64_t start = HeroStructOffset(before.kind(), slot);
        const std::int64_t nameAt = start - kRecordStartOffset;
        for (const Group& group : HeroGroups()) {
            if (group.from >= kScrollSpellsOffset + kArtifactSlotCount && !a.expansion()) continue;
            std::vector<Found> found;
            group.say(a, b, found);
            if (found.empty()) continue; // its bytes, if any differ, are counted below
            name(nameAt + group.from, nameAt + group.to);
            for (Found& f : found) {
                f.subject = b.name();
                diff.differences.push_back(std::move(f));
            }
        }
    }
    for (int index = 0; index < kPlayerCount; ++index) {
        const PlayerRecord& a = before.player(index);
        const PlayerRecord& b = after.player(index);
        if (a == b) continue;
        const int colour = b.takesPart() ? b.colour() : a.colour();
        const std::string subject =
            colour >= 0 ? std::string(kColourNames[static_cast<std::size_t>(colour)])
                        : "player " + std::to_string(index);
        const std::int64_t record = PlayerRecordOffset(before.kind(), index);
        for (const PlayerNumberField& field : PlayerNumberFields()) {
            const std::int64_t was = ReadNumber(field, a), is = ReadNumber(field, b);
            if (was == is) continue;
            diff.differences.push_back(
                {subject, Lowered(field.caption), GroupedNumber(was), GroupedNumber(is)});
            name(record + field.offset, record + field.offset + field.width);
        }
    }
    std::optional<TownTable> townsBefore, townsAfter;
    if (TownTable::FromBytes(before.kind(), beforeBytes, townsBefore).ok() &&
        TownTable::FromBytes(after.kind(), afterBytes, townsAfter).ok()) {
        const std::int64_t block = TownBlockOffset(before.kind());
        for (int index = 0; index < kTownCount; ++index) {
            const TownRecord& a = townsBefore->town(index);
            const TownRecord& b = townsAfter->town(index);
            if (a == b) continue;
            std::vector<Difference> found = CompareTowns(*townsBefore, *townsAfter, index);
            if (found.empty()) continue;
            const std::int64_t at = block + std::int64_t(index) * kTownRecordSize;
            name(at, at + kTownRecordSize);
            if (a.builtToday() != b.builtToday()) {
                const std::int64_t bits =
                    block + kTownCount * kTownRecordSize + kTownOwnerCopySize + index / 8;
                name(bits, bits + 1);
            }
            for (Difference& difference : found) {
                difference.subject = b.name();
                diff.differences.push_back(std::move(difference));
            }
        }
    }
    std::optional<WorldMap> mapBefore, mapAfter;
    if (WorldMap::Walk(before.kind(), beforeBytes, mapBefore).ok() &&
        WorldMap::Walk(after.kind(), afterBytes, mapAfter).ok())
        CompareMaps(*mapBefore, *mapAfter, diff.differences, name);
    for (std::size_t i = 0; i < named.size(); ++i)
        if (!named[i] && DifferingBytes(beforeBytes, afterBytes, i, i + 1) > 0) ++diff.otherBytes;
    return diff;
}

DiffOutcome DiffSaveFiles(const std::string& before, const std::string& after) {
    DiffOutcome result;
    std::optional<SaveRecords> contents[2];
    std::vector<std::uint8_t> bytes[2];
    const std::string* paths[2] = {&before, &after};
    for (int i = 0; i < 2; ++i) {
        const auto fail = [&](Outcome outcome) {
            result.outcome = std::move(outcome);
            result.failedPath = *paths[i];
            return result;
        };
        if (Outcome read = SaveRecords::Read(*paths[i], contents[i]); !read.ok()) return fail(read);
        std::int64_t size = 0;
        if (Outcome read = ReadSaveBlock(*paths[i], 0, 0, bytes[i], &size); !read.ok())
            return fail(read);
        if (Outcome read = ReadSaveBlock(*paths[i], 0, static_cast<std::size_t>(size), bytes[i]);
            !read.ok())
            return fail(read);
    }
    for (int i = 0; i < 2; ++i) {
        result.kinds[i] = contents[i]->kind().name;
        result.lengths[i] = std::int64_t(bytes[i].size());
    }
    if (contents[0]->kind().name != contents[1]->kind().name ||
        contents[0]->kind().expansion != contents[1]->kind().expansion ||
        bytes[0].size() != bytes[1].size()) {
        result.mismatch = true;
        return result;
    }
    result.diff = CompareSaves(*contents[0], bytes[0], *contents[1], bytes[1]);
    return result;
}

std::string DescribeMismatch(const DiffOutcome& compared, const std::string& before,
                             const std::string& after) {
    const auto save = [&compared](int i) {
        return compared.kinds[i] + " save of " + GroupedNumber(compared.lengths[i]) +
               (compared.lengths[i] == 1 ? " byte" : " bytes");
    };
    return before + " is a " + save(0) + " and " + after + " a " + save(1) +
           ": saves of different kinds or lengths cannot be compared field by field";
}

} // namespace savefile
