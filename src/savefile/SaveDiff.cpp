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

// A text of the save layer's tables, which a window says as it translates them.
Sentence Named(std::string_view text) {
    return Sentence::Verbatim(std::string(text), Sentence::Kind::Name);
}

Sentence Grouped(std::int64_t value) {
    return Sentence::Verbatim(GroupedNumber(value));
}

Sentence Empty() {
    return Say("savefile", "empty");
}

Sentence Creature(int code, int count) {
    // Tested before the table lookup; the count of an empty slot is ignored.
    if (code == kEmptySlotCode) return Empty();
    const int row = CreatureCodeToIndex(code);
    // A code without a row in the table is told by its number, which also keeps the array index in
    // range.
    Sentence name = row >= 0 && row < kCreatureCount
                        ? Named(kCreatures[static_cast<std::size_t>(row)].name)
                        : Say("savefile", "creature %1").arg(code);
    return Say("savefile", "%1 × %2").arg(GroupedNumber(count)).arg(std::move(name));
}

// Where a group of fields lies in a hero's record (offsets from the name), and what it says
// about `a` and `b` there; a group that says nothing has its differing bytes counted.
struct Group {
    std::int32_t from, to; // [from, to)
    // Appends its findings to the vector and leaves their subject empty, since the group does not
    // know whose record it compares; CompareSaves fills that in.
    std::function<void(const HeroRecord&, const HeroRecord&, std::vector<Found>&)> say;
};

// Adds nothing when the values are equal, so an unchanged field leaves the group silent.
void Number(std::vector<Found>& out, Sentence field, std::int64_t a, std::int64_t b) {
    if (a != b) out.push_back({{}, std::move(field), Grouped(a), Grouped(b)});
}

// A caption as a line says it inside a sentence: "attack", "army slot". The lower-case forms
// are in the translation as the tables' texts are.
std::string Lowered(std::string_view caption) {
    // Changes the letters A to Z and no other byte, so a multi-byte character passes through
    // whole.
    std::string text(caption);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Declared ahead because HeroGroups calls it, while its definition needs CompareSlots and the
// helpers below.
std::vector<Group> OtherHeroGroups();

Sentence FormationText(bool grouped) {
    return Named(FormationKey(grouped ? Formation::Grouped : Formation::Spread));
}

// The number fields of the table of fields, then the hero's other parts.
const std::vector<Group>& HeroGroups() {
    // Built on the first call and kept for the rest of the run. The order of this list is the
    // order in which a hero's differences are told.
    static const std::vector<Group> groups = [] {
        std::vector<Group> all;
        // The lambda keeps a reference to the table's row, not a copy, so the rows must live as
        // long as this static list.
        for (const HeroNumberField& field : HeroNumberFields())
            all.push_back(
                {field.offset, field.offset + field.width,
                 [&field](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
                     Number(out, Named(Lowered(field.caption)), ReadNumber(field, a),
                            ReadNumber(field, b));
                 }});
        for (Group& group : OtherHeroGroups())
            all.push_back(std::move(group));
        return all;
    }();
    return groups;
}

// A slot as a player reads it: "10 × Archer", "empty"; a held code as "Spell Scroll (Slow)".
Sentence SlotText(const SlotListField& field, const Slot& slot) {
    // An empty slot reads the same whatever amount is left in it, so leftovers there make no
    // difference to tell.
    if (slot.code == field.codes->empty) return Empty();
    Sentence text = CodeSaid(*field.codes, slot.code);
    // Slots compared one by one show their amount here; with the other ways of comparing, the
    // amount is left out of this text.
    if (field.compare == SlotCompare::BySlot)
        return Say("savefile", "%1 × %2").arg(GroupedNumber(slot.amount)).arg(std::move(text));
    if (const SlotCompanion* companion = field.companion;
        companion && slot.code == companion->code && slot.spell >= 0) {
        // The companion may have no name function, or may return no name for this number. The text
        // then falls back to the noun and the number, shifted by the base: with a base of 1, a
        // stored 4 is shown as 5.
        const std::string_view name = companion->name ? companion->name(slot.spell) : "";
        if (name.empty())
            return Say("savefile", "%1 (%2 %3)")
                .arg(std::move(text))
                .name(companion->noun)
                .arg(slot.spell + companion->base);
        return Say("savefile", "%1 (%2)").arg(std::move(text)).name(name);
    }
    return text;
}

// A slot list of the table of fields, told as its row says.
void CompareSlots(const SlotListField& field, const HeroRecord& a, const HeroRecord& b,
                  std::vector<Found>& out) {
    const std::vector<Slot> before = ReadSlots(field, a), after = ReadSlots(field, b);
    switch (field.compare) {
    case SlotCompare::BySlot:
        // Slot i is held against slot i, so a stack moved from one slot to another is told as two
        // changes. The caption counts from 1.
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
            Sentence was = SlotText(field, before[i]), is = SlotText(field, after[i]);
            // The texts decide, not the raw slots: two slots that read alike are no difference,
            // and if the whole group stays silent its differing bytes end up in the count of other
            // bytes.
            if (was.english() != is.english())
                out.push_back({Sentence{},
                               Say("savefile", "%1 %2")
                                   .name(Lowered(field.slotCaption))
                                   .arg(static_cast<int>(i + 1)),
                               std::move(was), std::move(is)});
        }
        return;
    case SlotCompare::ByCode: {
        // A code's amount, or 1 for a code held in a row without amounts; 0 not held.
        const auto amount = [&field](const std::vector<Slot>& slots, int code) {
            // The first slot with the code decides; a second one with the same code is not added
            // to it.
            for (const Slot& slot : slots)
                if (slot.code == code) return field.amount.key.empty() ? 1 : slot.amount;
            return 0;
        };
        // Goes through the codes and not the slots, so a code that only changed its place is no
        // difference here, and the findings come in the order of the codes.
        for (int code = 0; code < field.codes->count; ++code) {
            const int was = amount(before, code), is = amount(after, code);
            if (was == is) continue;
            Sentence name = CodeSaid(*field.codes, code);
            // Zero stands for not held: 0 to 2 is a gain that shows 2, 2 to 0 a loss that shows 2,
            // and 1 to 2 a plain change with both amounts. A code listed with an amount of 0
            // therefore counts as not held.
            if (was == 0)
                out.push_back({{},
                               std::move(name),
                               {},
                               AmountSaid(field.amount, is),
                               Change::Gained,
                               Named(field.codes->gains)});
            else if (is == 0)
                out.push_back({{},
                               std::move(name),
                               AmountSaid(field.amount, was),
                               {},
                               Change::Lost,
                               Named(field.codes->loses)});
            else
                out.push_back({{},
                               std::move(name),
                               AmountSaid(field.amount, was),
                               AmountSaid(field.amount, is)});
        }
        // The order is worth a line only where the game lists the slots in order and nothing was
        // gained, lost or changed, as that would already alter the sequence. The test relies on
        // `out` being empty on entry, which CompareSaves ensures with a new vector for each group.
        if (field.order != SlotOrder::Listed || !out.empty()) return;
        const auto order = [&field](const std::vector<Slot>& slots) {
            Sentence names;
            // Nests the sentence so far inside the next one: A, then "A, B", then "A, B" with C
            // after it. The parts stay translatable, which a joined string would not.
            for (const Slot& slot : slots)
                names = names.empty() ? CodeSaid(*field.codes, slot.code)
                                      : Say("savefile", "%1, %2")
                                            .arg(std::move(names))
                                            .arg(CodeSaid(*field.codes, slot.code));
            return names;
        };
        Sentence was = order(before), is = order(after);
        if (was.english() != is.english())
            out.push_back({{},
                           Say("savefile", "order of the %1").name(Lowered(field.caption)),
                           std::move(was),
                           std::move(is)});
        return;
    }
    case SlotCompare::Held: {
        // The key is the English text, so things that read alike share one tally, and one that
        // merely moved to another slot cancels out: -1 from before, +1 from after.
        std::map<std::string, std::pair<Sentence, int>> held; // after minus before
        for (const Slot& slot : before)
            if (slot.code != field.codes->empty) {
                Sentence name = SlotText(field, slot);
                // A new key starts its tally at 0, so the first sight of a thing before gives -1
                // and the first sight after gives +1.
                auto& [said, more] = held[name.english()];
                said = std::move(name);
                --more;
            }
        for (const Slot& slot : after)
            if (slot.code != field.codes->empty) {
                Sentence name = SlotText(field, slot);
                auto& [said, more] = held[name.english()];
                said = std::move(name);
                ++more;
            }
        // One finding for each copy: three alike before and one after leave -2, which gives two
        // losses. The map makes them come in the order of their English texts.
        for (const auto& [english, name] : held)
            for (int n = 0; n < std::abs(name.second); ++n)
                out.push_back(
                    {{}, name.first, {}, {}, name.second > 0 ? Change::Gained : Change::Lost});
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
             // Names that read the same add nothing, even if bytes of the field differ; those are
             // then counted as other bytes.
             if (a.name() != b.name())
                 out.push_back({{},
                                Say("savefile", "name"),
                                Sentence::Verbatim(a.name(), Sentence::Kind::SaveText),
                                Sentence::Verbatim(b.name(), Sentence::Kind::SaveText)});
         }},
    };
    // The formation is bit 15 of the visited-object flags: the byte that holds it.
    groups.push_back({kVisitedFlagsOffset + 1, kVisitedFlagsOffset + 2,
                      [](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
                          // The group covers the whole byte but looks at the formation alone. When
                          // that is unchanged, another flag that differs in this byte goes into
                          // the count of other bytes.
                          if (a.groupedFormation() != b.groupedFormation())
                              out.push_back({{},
                                             Say("savefile", "formation"),
                                             FormationText(a.groupedFormation()),
                                             FormationText(b.groupedFormation())});
                      }});
    // The places of each kind the hero visited, as Hero details' "Visit again" names them.
    for (int kind = 0; kind < kVisitOnceKinds; ++kind)
        groups.push_back(
            {kVisitedOnceOffset + 4 * kind, kVisitedOnceOffset + 4 * kind + 4,
             [kind](const HeroRecord& a, const HeroRecord& b, std::vector<Found>& out) {
                 // A mask of 32 bits for each kind, four bytes apart. The line shows how many bits
                 // are set: 0101 to 0111 reads "2 → 3".
                 const std::uint32_t was = a.visitedOnce(kind), is = b.visitedOnce(kind);
                 if (was != is)
                     out.push_back(
                         {{},
                          Say("savefile", "%1 visited")
                              .name(Lowered(kVisitOnceCaptions[static_cast<std::size_t>(kind)])),
                          Sentence::Verbatim(std::to_string(std::popcount(was))),
                          Sentence::Verbatim(std::to_string(std::popcount(is)))});
             }});
    // Pointers to the table's rows are sorted, not copies, and the lambdas below keep them; the
    // rows must outlive the groups.
    std::vector<const SlotListField*> slots;
    for (const SlotListField& field : HeroSlotFields())
        slots.push_back(&field);
    // Stable, so rows that share an offset keep the order of the table.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto* x, const auto* y) { return x->offset < y->offset; });
    for (const SlotListField* field : slots)
        groups.push_back({field->offset, field->end,
                          [field](const HeroRecord& a, const HeroRecord& b,
                                  std::vector<Found>& out) { CompareSlots(*field, a, b, out); }});
    return groups;
}

// A town field's item as a player reads it: "5 × Boar", "empty", "1 000", "yes", "grouped".
Sentence TownItemText(const TownItem& item) {
    switch (item.shape) {
    case TownItem::Shape::Number:
        return Grouped(item.number);
    case TownItem::Shape::Flag:
        return item.number != 0 ? Say("savefile", "yes") : Say("savefile", "no");
    case TownItem::Shape::Troop:
        // A garrison has its own code for an empty slot, tested here before Creature looks for the
        // hero's.
        return item.code == kNoGarrisonCreature ? Empty() : Creature(item.code, int(item.number));
    case TownItem::Shape::Word:
        return Named(item.word);
    case TownItem::Shape::Text:
        break;
    }
    // Reached by Text alone: words out of the save itself, marked as such, while a Word comes from
    // a table and is marked as a name.
    return Sentence::Verbatim(item.word, Sentence::Kind::SaveText);
}

// A town's fields as the table of town fields tells them: item by item ("garrison slot 2"),
// or the words held gained and lost ("gains Tavern").
std::vector<Difference> CompareTowns(const TownTable& before, const TownTable& after, int index) {
    // The subject of each difference stays empty; CompareSaves puts the town's name there.
    std::vector<Difference> out;
    for (const TownField& field : TownFields()) {
        // A field without a name for this purpose is left out; if nothing else in the town is
        // told, its bytes are counted as other bytes.
        if (field.diffName.empty()) continue;
        const std::vector<TownItem> a = field.read(field, before, index);
        const std::vector<TownItem> b = field.read(field, after, index);
        if (field.compare == TownCompare::Held) {
            const auto holds = [](const std::vector<TownItem>& items, std::string_view word) {
                return std::any_of(items.begin(), items.end(),
                                   [word](const TownItem& item) { return item.word == word; });
            };
            // Goes through the field's own list of words, so the findings follow that list and not
            // the order of the items. A word held on both sides, or on neither, adds nothing.
            for (std::string_view word : field.names)
                if (holds(a, word) != holds(b, word))
                    out.push_back({{},
                                   Named(field.wordCaption(word)),
                                   {},
                                   {},
                                   holds(b, word) ? Change::Gained : Change::Lost});
            continue;
        }
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            // As with the hero's slots, items are paired by position and judged by how they read.
            Sentence was = TownItemText(a[i]), is = TownItemText(b[i]);
            if (was.english() == is.english()) continue;
            out.push_back(
                {{},
                 field.items > 1
                     ? Say("savefile", "%1 %2").name(field.diffName).arg(static_cast<int>(i + 1))
                     : Named(field.diffName),
                 std::move(was),
                 std::move(is)});
        }
    }
    return out;
}

// Counts in [from, to) and only where both files have a byte; the tail of a longer file adds
// nothing.
std::int64_t DifferingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            std::size_t from, std::size_t to) {
    std::int64_t count = 0;
    for (std::size_t i = from; i < to && i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) ++count;
    return count;
}

} // namespace

// Groups the digits in threes from the right with spaces: 1234567 has 7 digits, so spaces go
// before the digits at 1 and 4, where 6 and 3 digits remain, giving "1 234 567". The sign is put
// on last, so it never counts as a digit.
std::string GroupedNumber(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

// Chooses the wording by which parts are filled: the field alone, the two values alone, a gain or
// loss with or without its amount, or the field with both values. The two short forms are tested
// first, because the general form at the end would leave gaps in the sentence.
Sentence Difference::said() const {
    if (change == Change::Changed && before.empty() && after.empty()) return field;
    if (change == Change::Changed && field.empty())
        return Say("savefile", "%1 → %2").arg(before).arg(after);
    switch (change) {
    case Change::Gained:
        // Things compared as held or not held have no amount, so the sentence is the verb and the
        // field.
        if (after.empty()) return Say("savefile", "%1 %2").arg(verb).arg(field);
        return Say("savefile", "%1 %2 %3").arg(verb).arg(after).arg(field);
    case Change::Lost:
        if (before.empty()) return Say("savefile", "%1 %2").arg(verb).arg(field);
        return Say("savefile", "%1 %2 %3").arg(verb).arg(before).arg(field);
    case Change::Changed:
        break;
    }
    // "army slot 2: 10 × Archer → …" but "attack 4 → 12".
    const std::string name = field.english();
    // Without the colon a field's closing number would run into a value that starts with one:
    // "army slot 2 10 × Archer". The English text is what is looked at, whatever language the
    // sentence is shown in.
    if (!name.empty() && name.back() >= '0' && name.back() <= '9')
        return Say("savefile", "%1: %2 → %3").arg(field).arg(before).arg(after);
    return Say("savefile", "%1 %2 → %3").arg(field).arg(before).arg(after);
}

Sentence Difference::line() const {
    return Say("savefile", "%1: %2").arg(subject).arg(said());
}

// Gives an empty sentence when there is nothing to count. The "and" joins the count to differences
// told before it, so it is dropped when there are none.
Sentence SaveDiff::otherBytesSaid() const {
    if (otherBytes == 0) return {};
    const std::string count = GroupedNumber(otherBytes);
    if (differences.empty())
        return otherBytes == 1 ? Say("savefile", "%1 other byte").arg(count)
                               : Say("savefile", "%1 other bytes").arg(count);
    return otherBytes == 1 ? Say("savefile", "and %1 other byte").arg(count)
                           : Say("savefile", "and %1 other bytes").arg(count);
}

// The differences in the order they were found, then the count of other bytes as the last line, if
// there is one.
std::vector<Sentence> SaveDiff::saidLines() const {
    std::vector<Sentence> lines;
    for (const Difference& difference : differences)
        lines.push_back(difference.line());
    if (otherBytes > 0) lines.push_back(otherBytesSaid());
    return lines;
}

std::vector<std::string> SaveDiff::lines() const {
    std::vector<std::string> lines;
    for (const Sentence& line : saidLines())
        lines.push_back(line.english());
    return lines;
}

// Expects two saves of the same kind and length, since the offsets for both come from `before`;
// DiffSaveFiles checks this first. Heroes, players, towns and the map are compared in turn, and
// each part marks the bytes its findings account for. What differs without a mark is counted at
// the end, so a change is not lost merely because no field describes it.
SaveDiff CompareSaves(const SaveRecords& before, const std::vector<std::uint8_t>& beforeBytes,
                      const SaveRecords& after, const std::vector<std::uint8_t>& afterBytes) {
    SaveDiff diff;
    // One flag for each byte of the longer file, true once a told difference covers it.
    std::vector<bool> named(std::max(beforeBytes.size(), afterBytes.size()), false);
    const auto name = [&](std::int64_t from, std::int64_t to) {
        // Stops at the end of the files, so a range that reaches past them is cut short; `from`
        // must not be negative.
        for (std::int64_t i = from; i < to && i < std::int64_t(named.size()); ++i)
            named[static_cast<std::size_t>(i)] = true;
    };
    for (int slot = 0; slot < kHeroSlotCount; ++slot) {
        const HeroRecord& a = before.hero(slot);
        const HeroRecord& b = after.hero(slot);
        if (a.bytes() == b.bytes()) continue;
        const std::int64_t start = HeroStructOffset(before.kind(), slot);
        // The groups count from the hero's name while the slot's offset is that of the record's
        // start, so the start is shifted to the name first.
        const std::int64_t nameAt = start - kRecordStartOffset;
        for (const Group& group : HeroGroups()) {
            // Groups from the end of the scroll spells on are compared in expansion records only.
            // In other saves, differences at those places are left to the count of other bytes.
            if (group.from >= kScrollSpellsOffset + kArtifactSlotCount && !a.expansion()) continue;
            std::vector<Found> found;
            group.say(a, b, found);
            if (found.empty()) continue; // its bytes, if any differ, are counted below
            // Marks the group's whole range, not just the bytes that differ.
            name(nameAt + group.from, nameAt + group.to);
            for (Found& f : found) {
                // The name after the change, so a renamed hero is listed under the new one.
                f.subject = Sentence::Verbatim(b.name(), Sentence::Kind::SaveText);
                diff.differences.push_back(std::move(f));
            }
        }
    }
    for (int index = 0; index < kPlayerCount; ++index) {
        const PlayerRecord& a = before.player(index);
        const PlayerRecord& b = after.player(index);
        if (a == b) continue;
        // A player who dropped out is still called by the colour held before. If neither save
        // gives a colour, the index stands in, counted from 0.
        const int colour = b.takesPart() ? b.colour() : a.colour();
        const Sentence subject = colour >= 0 ? Named(kColourNames[static_cast<std::size_t>(colour)])
                                             : Say("savefile", "player %1").arg(index);
        const std::int64_t record = PlayerRecordOffset(before.kind(), index);
        for (const PlayerNumberField& field : PlayerNumberFields()) {
            const std::int64_t was = ReadNumber(field, a), is = ReadNumber(field, b);
            if (was == is) continue;
            diff.differences.push_back(
                {subject, Named(Lowered(field.caption)), Grouped(was), Grouped(is)});
            // Marks this one field; other bytes that differ in the player's record stay in the
            // count.
            name(record + field.offset, record + field.offset + field.width);
        }
    }
    std::optional<TownTable> townsBefore, townsAfter;
    // A town table that cannot be read from either save is no failure of the comparison: towns are
    // then left out and their differing bytes counted.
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
            // Unlike a hero, where group by group is marked, a town with at least one told
            // difference has its whole record marked.
            name(at, at + kTownRecordSize);
            // This state is also kept outside the records, as one bit per town in bytes that
            // follow the records and the owners' copy. Town 10 has its bit in byte 10 / 8 = 1. The
            // byte is marked whole, although eight towns share it.
            if (a.builtToday() != b.builtToday()) {
                const std::int64_t bits =
                    block + kTownCount * kTownRecordSize + kTownOwnerCopySize + index / 8;
                name(bits, bits + 1);
            }
            for (Difference& difference : found) {
                difference.subject = Sentence::Verbatim(b.name(), Sentence::Kind::SaveText);
                diff.differences.push_back(std::move(difference));
            }
        }
    }
    std::optional<WorldMap> mapBefore, mapAfter;
    // The map too is compared only if both saves can be walked. CompareMaps adds to the same list
    // and marks its bytes through `name`.
    if (WorldMap::Walk(before.kind(), beforeBytes, mapBefore).ok() &&
        WorldMap::Walk(after.kind(), afterBytes, mapAfter).ok())
        CompareMaps(*mapBefore, *mapAfter, diff.differences, name);
    // Has to come last, after all the marking. Each step tests a single byte, [i, i + 1).
    for (std::size_t i = 0; i < named.size(); ++i)
        if (!named[i] && DifferingBytes(beforeBytes, afterBytes, i, i + 1) > 0) ++diff.otherBytes;
    return diff;
}

// Reads both saves in full before comparing. The first one that fails ends the work, with its path
// beside the outcome, so the caller can say which file it was.
DiffOutcome DiffSaveFiles(const std::string& before, const std::string& after) {
    DiffOutcome result;
    std::optional<SaveRecords> contents[2];
    std::vector<std::uint8_t> bytes[2];
    const std::string* paths[2] = {&before, &after};
    for (int i = 0; i < 2; ++i) {
        // Returns a copy of the result as filled so far; `i` is the file being read.
        const auto fail = [&](Outcome outcome) {
            result.outcome = std::move(outcome);
            result.failedPath = *paths[i];
            return result;
        };
        if (Outcome read = SaveRecords::Read(*paths[i], contents[i]); !read.ok()) return fail(read);
        std::int64_t size = 0;
        // The first call asks for no bytes, only for the file's length; the second reads that many
        // from the start.
        if (Outcome read = ReadSaveBlock(*paths[i], 0, 0, bytes[i], &size); !read.ok())
            return fail(read);
        if (Outcome read = ReadSaveBlock(*paths[i], 0, static_cast<std::size_t>(size), bytes[i]);
            !read.ok())
            return fail(read);
    }
    // Filled before the check below, because DescribeMismatch builds its sentence from them.
    for (int i = 0; i < 2; ++i) {
        result.kinds[i] = contents[i]->kind().name;
        result.lengths[i] = std::int64_t(bytes[i].size());
    }
    // The same name is not enough: the expansion flag and the length must agree too, or one save's
    // offsets would point at other things in the other.
    if (contents[0]->kind().name != contents[1]->kind().name ||
        contents[0]->kind().expansion != contents[1]->kind().expansion ||
        bytes[0].size() != bytes[1].size()) {
        // A mismatch is told by its own flag and not by the outcome, so a caller must look at it
        // before taking an empty `diff` to mean equal saves.
        result.mismatch = true;
        return result;
    }
    result.diff = CompareSaves(*contents[0], bytes[0], *contents[1], bytes[1]);
    return result;
}

// Needs the kinds and lengths that DiffSaveFiles sets once both files are read, so it is meant for
// a result with `mismatch` set. The lengths are grouped, as in "212 585 bytes", and the text is
// plain English, not a translatable sentence.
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
