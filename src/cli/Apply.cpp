// SPDX-License-Identifier: MIT
#include "Apply.h"

#include "SaveCommand.h"
#include "SaveJson.h"
#include "savefile/Fields.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveRecords.h"
#include "savefile/TownFields.h"
#include "savefile/TownTable.h"
#include "savefile/WorldMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

using namespace savefile;
// Keeps the keys in the order they came, so the first bad value is the first in the text.
using Json = nlohmann::ordered_json;

// A JSON far longer than any save's (a save's is about 100 KB) is not read whole.
constexpr std::size_t kMaxJsonBytes = 16 << 20;

// What the JSON asks for that the save does not take: where in the JSON, and why.
Outcome Refuse(const std::string& path, const std::string& text) {
    // An empty path stands for the JSON as a whole, as for a parse error or a wrong top object:
    // the text then goes out alone, without a leading ": ".
    return Invalid(path.empty() ? text : path + ": " + text);
}

// Paths grow one step at a time from the empty one: "players", then "players[0]", then
// "players[0].index". They are only shown to the user, so a key with a dot in it is not escaped.
std::string Item(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The index is the place in the JSON's array, from 0. For players and towns it need not be the
// record's own index, as those who take no part are left out of the array.
std::string Item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Parses the whole text. A key given twice in one object is refused, as --set refuses a field
// named twice: which of the two values was meant cannot be told.
Outcome Parse(const std::string& text, Json& json) {
    // One frame for each object or array still open, outermost first. The parser's events carry no
    // path, so the stack is what tells where a repeated key stands.
    struct Frame {
        bool array = false;
        std::size_t count = 0; // the elements begun, in an array
        std::string key;       // the key being read, in an object
        std::set<std::string> keys;
    };
    std::vector<Frame> frames;
    Outcome twice;
    // Walks the stack from the outside in. For {"towns":[{},{"name":1,"name":2}]} the frames at
    // the second "name" are key "towns", an array with 2 elements begun, and key "name", which
    // gives "towns[1].name". It is called at a key only, so every array around that key has begun
    // an element and count - 1 does not wrap.
    const auto path = [&frames] {
        std::string at;
        for (const Frame& frame : frames)
            at = frame.array ? Item(at, frame.count - 1) : Item(at, frame.key);
        return at;
    };
    // Counts a new element of the array that holds it, so it must run before the element's own
    // frame is pushed. Inside an object it does nothing: the key event has already said where we
    // are.
    const auto begin = [&frames] {
        if (!frames.empty() && frames.back().array) ++frames.back().count;
    };
    const Json::parser_callback_t note = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            begin();
            frames.emplace_back();
            frames.back().array = event == Json::parse_event_t::array_start;
            break;
        case Json::parse_event_t::key: {
            // A key comes only inside an object, whose start pushed a frame, so back() is there
            // and is that object's.
            Frame& object = frames.back();
            object.key = parsed.get<std::string>();
            // insert gives false for a key already in the set. Only the first repeat is kept, and
            // the parse goes on after it, so a syntax error further down is reported in its place.
            if (!object.keys.insert(object.key).second && twice.ok())
                twice = Refuse(path(), "the key is given twice");
            break;
        }
        case Json::parse_event_t::value:
            begin();
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            // The frame below still holds its key or count, so the path of whatever follows comes
            // out right.
            frames.pop_back();
            break;
        }
        // True keeps the element; false would make the parser drop it from the result.
        return true;
    };
    // The reader tells a text that is no JSON by its exception; it is answered here.
    try {
        json = Json::parse(text, note);
    } catch (const Json::parse_error& failure) {
        // "[json.exception.parse_error.101] parse error at line 1, column 4: ...": the words.
        std::string what = failure.what();
        if (const std::size_t end = what.find("] "); what.starts_with("[json.") && end != what.npos)
            what.erase(0, end + 2);
        return Refuse("", what);
    }
    // Still a success unless a repeated key was noted.
    return twice;
}

// A whole number in [low, high]; `what` names it in the refusal.
template <typename Number>
Outcome Whole(const Json& value, const std::string& path, std::string_view what, std::int64_t low,
              std::int64_t high, Number& out) {
    // Stays empty for whatever is not a whole number an int64 can hold, fractions and 5.0
    // included, and the range check below refuses it.
    std::optional<std::int64_t> number;
    if (value.is_number_unsigned()) {
        // The parser keeps non-negative numbers as unsigned. One above the int64 maximum must not
        // be cast: 18446744073709551615 would turn into -1 and could pass where low is negative.
        const auto wide = value.get<std::uint64_t>();
        if (wide <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            number = std::int64_t(wide);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    }
    // Both ends are allowed. On a refusal `out` keeps what it held.
    if (!number || *number < low || *number > high)
        return Refuse(path, std::string(what) + " must be a number from " + std::to_string(low) +
                                " to " + std::to_string(high) + ", not " + value.dump());
    // Nothing is lost in the cast as long as the caller's low and high both fit in Number; that is
    // for the caller to see to.
    out = static_cast<Number>(*number);
    return {};
}

// `out` is set only when the value is a string. Whether the string is a known word is left to the
// caller.
Outcome Text(const Json& value, const std::string& path, std::string_view what, std::string& out) {
    if (!value.is_string())
        return Refuse(path, std::string(what) + " must be a string, not " + value.dump());
    out = value.get<std::string>();
    return {};
}

// The exact size matters: callers go on to pair entry i of the JSON with slot or record i, so a
// shorter or longer array would have no clear meaning.
Outcome Array(const Json& value, const std::string& path, std::size_t size) {
    if (!value.is_array() || value.size() != size)
        return Refuse(path, "must be an array of " + std::to_string(size) +
                                " entries, as --print writes it");
    return {};
}

// "1 town", "2 towns".
std::string Many(std::size_t count, std::string_view noun) {
    // Only a count of 1 takes the bare noun, so zero reads "0 towns". The plural is a plain "s",
    // which the nouns passed here must allow.
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

Outcome NotWritten(const std::string& path, std::string_view key, std::string_view why) {
    // Appended, not "\"" + std::string: that trips GCC 12's false -Wrestrict at -O3.
    std::string sentence = "\"";
    sentence += key;
    sentence += "\" is shown but never written";
    if (!why.empty()) {
        sentence += ": ";
        sentence += why;
    }
    return Refuse(path, sentence);
}

// Equal values, whatever the order of an object's keys (another writer may sort them).
bool Same(const Json& a, const Json& b) {
    // Needed because ordered_json's own == compares objects in key order. Equal sizes and every
    // key of `a` found in `b` are enough, as keys do not repeat; there is no need to look from `b`
    // back to `a`.
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& item : a.items()) {
            const auto other = b.find(item.key());
            if (other == b.end() || !Same(item.value(), *other)) return false;
        }
        return true;
    }
    // The order counts in an array: the same entries in another order are a difference.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    // The library compares numbers by value across its number types, so 5.0 given for a stored 5
    // is no change and is passed over. A 6.0 there is a change, and Whole then refuses it as not
    // whole.
    return a == b;
}

// A read-only value that differs from the save: refused at its first difference.
Outcome NotWrittenAt(const Json& given, const Json& shown, const std::string& path,
                     std::string_view key, std::string_view why) {
    // Called for values already known to differ. With arrays of one length the path can name the
    // first entry that differs; otherwise the whole value is named.
    if (given.is_array() && shown.is_array() && given.size() == shown.size())
        for (std::size_t i = 0; i < given.size(); ++i)
            if (!Same(given[i], shown[i])) return NotWritten(Item(path, i), key, why);
    return NotWritten(path, key, why);
}

// An object with the keys --print writes there, no more and no fewer.
Outcome SameKeys(const Json& given, const Json& shown, const std::string& path,
                 std::string_view what) {
    // Unknown keys are looked for before missing ones, so a misspelt key is named as it was typed.
    // Once this passes, callers may use given[key] for each shown key; on a const Json, [] with an
    // absent key is undefined behaviour, so this check must come first.
    if (!given.is_object())
        return Refuse(path, std::string(what) + " must be a JSON object, as --print writes it");
    for (const auto& item : given.items())
        if (!shown.contains(item.key()))
            return Refuse(Item(path, item.key()), std::string(what) + " has no such key");
    for (const auto& item : shown.items())
        if (!given.contains(item.key()))
            return Refuse(path, "the key \"" + item.key() + "\" is missing");
    return {};
}

// One edit, with where the JSON asked for it; made after every value has been read.
template <typename Record> struct Step {
    // Kept for Make, which puts it before the reason when the record's rule refuses the edit.
    std::string path;
    // Runs long after the loop that made it has ended, so whatever it captures must be held by
    // value or outlive the run.
    std::function<Outcome(Record&)> edit;
};

// One slot of a slot list as the JSON writes it: the code (bare, or under the row's key), by
// name or number, null for an empty slot; and the amount beside it.
Outcome ReadSlot(const SlotListField& field, const Json& given, const std::string& path,
                 bool expansion, Slot& slot) {
    // The slot starts out as the row's empty code, which is what stays if the JSON gives null
    // below.
    const CodeTable& codes = *field.codes;
    Json code = given;
    std::string codePath = path;
    slot = Slot{codes.empty};
    // Without a jsonCode the JSON value is itself the code. With one, the slot is an object
    // holding that key and, where the row has an amount, the amount's key.
    if (!field.jsonCode.empty()) {
        // A pattern for SameKeys, which compares keys alone; the nulls are never looked at.
        Json keys = Json::object();
        keys[std::string(field.jsonCode)] = nullptr;
        if (!field.amount.key.empty()) keys[std::string(field.amount.key)] = nullptr;
        if (Outcome keyed = SameKeys(given, keys, path, "a slot"); !keyed.ok()) return keyed;
        code = given[std::string(field.jsonCode)];
        codePath = Item(path, field.jsonCode);
        if (!field.amount.key.empty())
            if (Outcome read =
                    Whole(given[std::string(field.amount.key)], Item(path, field.amount.key),
                          field.amount.key, field.amount.low, field.amount.high, slot.amount);
                !read.ok())
                return read;
    }
    // Null is an empty slot only in a row that prints its empty slots. In other rows it falls
    // through and is refused below, being neither a string nor a number. An amount read above
    // stays in the slot.
    if (code.is_null() && field.printsEmpty) return {};
    const std::string noun(codes.noun);
    if (field.jsonNamed) {
        std::string name;
        if (Outcome read = Text(code, codePath, noun, name); !read.ok()) return read;
        // A negative answer means the table has no such name.
        slot.code = CodeByKey(codes, name);
        if (slot.code < 0) return Refuse(codePath, "no " + noun + " \"" + name + "\"");
        return {};
    }
    // The JSON counts from codes.base, the save from 0, so both limits are moved up by the base
    // and the result is moved back. With a base of 1 and a last code of 27, the JSON may say 1 to
    // 28, and 28 becomes code 27.
    const int last = expansion ? codes.lastExpansion : codes.lastOriginal;
    int number = 0;
    if (Outcome read = Whole(code, codePath, noun, codes.base, last + codes.base, number);
        !read.ok())
        return read;
    // Being in range is not enough: a number between the limits may still have no entry in the
    // table.
    if (!codes.known(number - codes.base, true))
        return Refuse(codePath, noun + " " + std::to_string(number) + " does not exist");
    slot.code = number - codes.base;
    return {};
}

// The edits of a slot list whose JSON differs from the save's: a positional row slot by slot,
// a listed row whole. A slot the JSON gives as it stands keeps its stored value (a scroll's
// spell, a level no edit would set).
Outcome SlotSteps(const SlotListField& field, const Json& given, const Json& shown,
                  const std::string& path, const HeroRecord& stored,
                  std::vector<Step<HeroRecord>>& steps) {
    const std::vector<Slot> slots = ReadSlots(field, stored);
    // The stored slot behind entry i of the JSON, or nothing when the two cannot be matched by
    // position.
    const auto shownAt = [&](std::size_t i) -> std::optional<Slot> {
        // The shown array leaves out the empty slots of a row that does not print them.
        if (!field.printsEmpty || i >= shown.size() || i >= slots.size()) return std::nullopt;
        return slots[i];
    };
    const SlotRule* rule = field.rule;
    if (field.order == SlotOrder::Positional) {
        if (Outcome array = Array(given, path, std::size_t(field.count)); !array.ok()) return array;
        for (std::size_t i = 0; i < given.size(); ++i) {
            // Compared before anything is read, so an unchanged entry is never checked against the
            // row's ranges, and a stored value that no edit would allow does no harm.
            if (i < shown.size() && Same(given[i], shown[i])) continue;
            const std::optional<Slot> before = shownAt(i);
            Slot slot;
            if (Outcome read = ReadSlot(field, given[i], Item(path, i), stored.expansion(), slot);
                !read.ok())
                return read;
            // The JSON may write a slot differently and still mean the same code and amount. Then
            // there is nothing to edit.
            if (before && *before == slot) continue;
            // `i` and `slot` are copied, as the step runs after this loop is over; `rule` is a
            // pointer into the field's row, which must outlive the steps.
            steps.push_back({Item(path, i), [rule, i, slot](HeroRecord& hero) {
                                 return rule->put(hero, int(i), slot);
                             }});
        }
        return {};
    }
    if (!given.is_array()) return Refuse(path, "must be an array, as --print writes it");
    // The length is not checked here: a listed row may grow or shrink, and putList is given the
    // whole list to accept or refuse.
    std::vector<Slot> list;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // Looked for anywhere in the shown list, not just at place i, so entries that move keep
        // their stored slots. With A, B, C shown and C, A given, the list becomes stored slots 2
        // and 0, and B is gone.
        const auto same = std::find_if(shown.begin(), shown.end(),
                                       [&](const Json& one) { return Same(one, given[i]); });
        if (same != shown.end() && std::size_t(same - shown.begin()) < slots.size()) {
            list.push_back(slots[std::size_t(same - shown.begin())]);
            continue;
        }
        Slot slot;
        if (Outcome read = ReadSlot(field, given[i], Item(path, i), stored.expansion(), slot);
            !read.ok())
            return read;
        list.push_back(slot);
    }
    // Compared as slots, not as JSON, so a list that comes to the same thing makes no step.
    if (list == slots) return {};
    steps.push_back({path, [rule, list](HeroRecord& hero) { return rule->putList(hero, list); }});
    return {};
}

// A hero's edits: the slot lists first, as their rules move primary skills and spell points,
// then the numbers, so that a number the JSON changes is the number written. `derived`: the
// keys never written whose JSON differs from the save, to be checked against the hero as
// edited (a level that follows a new experience).
Outcome HeroSteps(const Json& given, const Json& shown, const std::string& path,
                  const HeroRecord& stored, std::vector<Step<HeroRecord>>& steps,
                  std::vector<std::string>& derived) {
    if (Outcome keyed = SameKeys(given, shown, path, "a hero"); !keyed.ok()) return keyed;
    std::vector<Step<HeroRecord>> numbers;
    // Goes by the keys --print writes, not by the order in the given JSON; with several bad values
    // in one hero, the first by this order is the one reported.
    for (const auto& item : shown.items()) {
        const std::string& key = item.key();
        const Json& value = given[key];
        // Skipped before any range check, so a value the save already holds outside the allowed
        // range passes as long as it is left alone.
        if (Same(value, item.value())) continue;
        const std::string at = Item(path, key);
        if (const HeroNumberField* field = FindNumberField(HeroNumberFields(), key)) {
            if (!field->editable) {
                // Not refused yet, as it may turn out right once the hero is edited. ApplyJson
                // settles it after the steps have been made.
                derived.push_back(key);
                continue;
            }
            std::int64_t number = 0;
            if (Outcome read = Whole(value, at, key, field->low, field->high, number); !read.ok())
                return read;
            // `field` points into the table of number fields and `number` is copied, so the step
            // still holds when it is run later.
            numbers.push_back({at, [field, number](HeroRecord& hero) {
                                   return WriteNumber(*field, hero, number);
                               }});
        } else if (const SlotListField* slots = FindSlotField(key)) {
            if (!slots->editable()) return NotWrittenAt(value, item.value(), at, key, {});
            if (Outcome read = SlotSteps(*slots, value, item.value(), at, stored, steps);
                !read.ok())
                return read;
        } else if (key == "formation") {
            std::string formation;
            if (Outcome read = Text(value, at, key, formation); !read.ok()) return read;
            if (formation != "spread" && formation != "grouped")
                return Refuse(at, "formation must be spread or grouped, not " + value.dump());
            const bool grouped = formation == "grouped";
            // Goes with the numbers, so it too is made after every slot edit.
            numbers.push_back(
                {at, [grouped](HeroRecord& hero) { return hero.setGroupedFormation(grouped); }});
        } else {
            return NotWritten(at, key, {}); // slot, name, class, owner
        }
    }
    steps.insert(steps.end(), numbers.begin(), numbers.end());
    return {};
}

// The players who take part, in index order, as --print lists them.
Outcome PlayerSteps(const Json& given, const SaveRecords& save,
                    std::vector<Step<std::vector<PlayerRecord>>>& steps) {
    // Maps places in the JSON to player indexes. If players 0, 2 and 5 take part, entry 1 of the
    // array is player 2, while messages still call it "players[1]", where the user will find it.
    std::vector<int> taking;
    for (int p = 0; p < kPlayerCount; ++p)
        if (save.player(p).takesPart()) taking.push_back(p);
    if (!given.is_array() || given.size() != taking.size())
        return Refuse("players", "must be an array of the " + Many(taking.size(), "player") +
                                     " who take part in this game");
    for (std::size_t i = 0; i < taking.size(); ++i) {
        const int index = taking[i];
        const std::string path = Item("players", i);
        // What --print would write for this player, parsed back, so both sides of each comparison
        // have the same form.
        const Json shown = Json::parse(PlayerAsJson(index, save.player(index)));
        const Json& player = given[i];
        if (Outcome keyed = SameKeys(player, shown, path, "a player"); !keyed.ok()) return keyed;
        // Shared by the player's own keys and those nested one level down. It captures by
        // reference and is used only within this turn of the loop; the step it pushes has its own
        // copies of the field, index and value.
        const auto number = [&](const std::string& at, const std::string& key,
                                const Json& wanted) -> Outcome {
            const PlayerNumberField* field = FindNumberField(PlayerNumberFields(), key);
            if (!field || !field->editable) return NotWritten(at, key, {}); // index, colour
            std::int64_t value = 0;
            if (Outcome read = Whole(wanted, at, key, field->low, field->high, value); !read.ok())
                return read;
            steps.push_back({at, [field, index, value](std::vector<PlayerRecord>& records) {
                                 return WriteNumber(*field, records[std::size_t(index)], value);
                             }});
            return {};
        };
        for (const auto& item : shown.items()) {
            const std::string& key = item.key();
            const Json& value = player[key];
            if (Same(value, item.value())) continue;
            const std::string at = Item(path, key);
            // The shown value decides what is nested, not the given one. If the JSON has a bare
            // number where an object belongs, SameKeys refuses it below.
            if (!item.value().is_object()) {
                if (Outcome read = number(at, key, value); !read.ok()) return read;
                continue;
            }
            if (Outcome keyed = SameKeys(value, item.value(), at, "the " + key); !keyed.ok())
                return keyed; // the resources
            // Only the inner key finds the field's row; the outer one serves the path alone.
            for (const auto& inner : item.value().items())
                if (!Same(value[inner.key()], inner.value()))
                    if (Outcome read =
                            number(Item(at, inner.key()), inner.key(), value[inner.key()]);
                        !read.ok())
                        return read;
        }
    }
    return {};
}

// An edit of the town table's row `key`, as --set's parser would begin it.
TownEdit Change(std::string_view key, int item = 0) {
    // Each use here passes a key the table must hold, as several callers go on to read the row
    // itself. `item` counts from 1, so callers with a place s in an array pass s + 1; 0 is for
    // rows without items.
    TownEdit edit;
    edit.field = TownFieldByKey(key);
    edit.item = item;
    return edit;
}

// The towns that exist, by index, as --print lists them; every edit is one of --set's town
// edits, made in the order the keys come (a tier before its recruits).
Outcome TownSteps(const Json& given, const TownTable& towns, std::vector<Step<TownTable>>& steps) {
    // Maps places in the JSON to town indexes, as for the players: towns[1] in a message is the
    // second town that exists, not town 1.
    const std::vector<int> existing = towns.existing();
    if (!given.is_array() || given.size() != existing.size())
        return Refuse("towns", "must be an array of this save's " + Many(existing.size(), "town"));
    for (std::size_t i = 0; i < existing.size(); ++i) {
        const int index = existing[i];
        const TownRecord& stored = towns.town(index);
        const std::string path = Item("towns", i);
        const Json shown = Json::parse(TownAsJson(towns, index));
        const Json& town = given[i];
        if (Outcome keyed = SameKeys(town, shown, path, "a town"); !keyed.ok()) return keyed;
        // Takes the change by value and finds the town again by index when it runs, because the
        // steps are made on another TownTable than the one read here.
        const auto edit = [&](const std::string& at, TownEdit change) {
            steps.push_back({at, [index, change](TownTable& table) {
                                 return ApplyTownEdit(table.town(index), change);
                             }});
        };
        for (const auto& item : shown.items()) {
            const std::string& key = item.key();
            const Json& value = town[key];
            if (Same(value, item.value())) continue;
            const std::string at = Item(path, key);
            if (key == "name") {
                TownEdit name = Change("name");
                if (Outcome read = Text(value, at, key, name.text); !read.ok()) return read;
                edit(at, name);
            } else if (key == "garrison") {
                const TownField& field = *TownFieldByKey("garrison");
                if (Outcome array = Array(value, at, kGarrisonSlotCount); !array.ok()) return array;
                for (std::size_t s = 0; s < value.size(); ++s) {
                    if (Same(value[s], item.value()[s])) continue;
                    const std::string slot = Item(at, s);
                    if (Outcome keyed =
                            SameKeys(value[s], item.value()[s], slot, "a garrison slot");
                        !keyed.ok())
                        return keyed;
                    TownEdit change = Change("garrison", int(s) + 1);
                    // For null the change keeps the code and number that TownEdit starts with;
                    // only a count of 0 may stand beside it.
                    if (value[s]["creature"].is_null()) {
                        if (value[s]["count"] != 0)
                            return Refuse(Item(slot, "count"), "an empty slot's count is 0");
                    } else {
                        if (Outcome read = Whole(value[s]["creature"], Item(slot, "creature"),
                                                 "creature", 0, kLastCreatureCode, change.code);
                            !read.ok())
                            return read;
                        if (Outcome read = Whole(value[s]["count"], Item(slot, "count"), "count",
                                                 field.low, field.high, change.number);
                            !read.ok())
                            return read;
                    }
                    edit(slot, change);
                }
            } else if (key == "formation") {
                std::string formation;
                if (Outcome read = Text(value, at, key, formation); !read.ok()) return read;
                if (formation != kFormationKeys[0] && formation != kFormationKeys[1])
                    return Refuse(at, "formation must be spread or grouped, not " + value.dump());
                TownEdit change = Change("formation");
                // The edit carries the formation as a number: 0 for the first of kFormationKeys, 1
                // for the second.
                change.number = formation == kFormationKeys[1] ? 1 : 0; // the row's names' order
                edit(at, change);
            } else if (key == "tiers") {
                if (Outcome array = Array(value, at, kTierCount); !array.ok()) return array;
                for (std::size_t t = 0; t < value.size(); ++t) {
                    if (Same(value[t], item.value()[t])) continue;
                    std::string word;
                    if (Outcome read = Text(value[t], Item(at, t), "a tier", word); !read.ok())
                        return read;
                    const std::optional<Tier> tier = TierByKey(word);
                    if (!tier)
                        return Refuse(Item(at, t),
                                      "a tier is none, dwelling, upgrade or upgrade2, not " +
                                          value[t].dump());
                    TownEdit change = Change("tier", int(t) + 1);
                    change.number = static_cast<std::int64_t>(*tier);
                    edit(Item(at, t), change);
                }
            } else if (key == "buildings") {
                if (!value.is_array()) return Refuse(at, "must be an array, as --print writes it");
                // Gathered as bits, so the order in which the JSON lists the buildings has no
                // effect on the edits.
                std::set<int> wanted;
                for (std::size_t b = 0; b < value.size(); ++b) {
                    std::string name;
                    if (Outcome read = Text(value[b], Item(at, b), "a building", name); !read.ok())
                        return read;
                    const BuildingEntry* entry = PlainBuildingByKey(name);
                    if (!entry) return Refuse(Item(at, b), "no building " + value[b].dump());
                    if (!wanted.insert(entry->bit).second)
                        return Refuse(Item(at, b), "the building is listed twice");
                }
                // One edit for each building that is on one side only. If the town has A and B and
                // the JSON lists B and C, A is switched off and C on, in the order of
                // kPlainBuildings. A list that was only put in another order gets this far, as
                // Same goes by order, but makes no edit.
                for (const BuildingEntry& entry : kPlainBuildings)
                    if (stored.hasBuilding(entry.bit) != wanted.contains(entry.bit)) {
                        TownEdit change = Change("building");
                        change.number = entry.bit;
                        change.on = wanted.contains(entry.bit);
                        edit(at, change);
                    }
            } else if (key == "mageGuild") {
                const TownField& field = *TownFieldByKey("mageGuild");
                TownEdit change = Change("mageGuild");
                if (Outcome read = Whole(value, at, key, field.low, field.high, change.number);
                    !read.ok())
                    return read;
                edit(at, change);
            } else if (key == "available") {
                const TownField& field = *TownFieldByKey("available");
                if (Outcome array = Array(value, at, kAvailableSlotCount); !array.ok())
                    return array;
                for (std::size_t s = 0; s < value.size(); ++s) {
                    if (Same(value[s], item.value()[s])) continue;
                    TownEdit change = Change("available", int(s) + 1);
                    if (Outcome read =
                            Whole(value[s], Item(at, s), key, field.low, field.high, change.number);
                        !read.ok())
                        return read;
                    edit(Item(at, s), change);
                }
            } else if (key == "builtToday") {
                if (!value.is_boolean())
                    return Refuse(at, "builtToday must be true or false, not " + value.dump());
                TownEdit change = Change("builtToday");
                // Set as a flag and as a number, 1 or 0, so the edit says the same in both of its
                // forms.
                change.on = value.get<bool>();
                change.number = change.on ? 1 : 0;
                edit(at, change);
            } else {
                // Not every key need have a row in the town table. Where one is found, its
                // readOnly text gives the reason; otherwise the message stands without one.
                const TownField* field = TownFieldByKey(key); // index, faction, owner, castle
                return NotWritten(at, key, field ? field->readOnly : std::string_view());
            }
        }
    }
    return {};
}

// Stops at the first refusal and leaves the edits before it in the record. That does no harm, as
// the records are copies and ApplyJson returns before writing when a step is refused.
template <typename Record> Outcome Make(const std::vector<Step<Record>>& steps, Record& record) {
    for (const Step<Record>& step : steps)
        if (Outcome refused = step.edit(record); !refused.ok())
            return Refuse(step.path, refused.reason);
    return {};
}

// The changed bytes of a block that starts at `start`, and the block as it was read: written
// only over those bytes.
void AddChanged(std::int64_t start, const std::vector<std::uint8_t>& stored,
                const std::vector<std::uint8_t>& edited, std::vector<BlockPiece>& pieces,
                std::vector<BlockPiece>& expected) {
    // Both blocks must be of one length. With 1 2 3 4 5 stored at 100 and 1 9 3 8 5 edited, first
    // is 1 and end is 4: one piece at 101 holding 9 3 8, the unchanged 3 included, while the
    // expected block is all five bytes at 100.
    std::size_t first = 0, end = stored.size();
    while (first < end && stored[first] == edited[first])
        ++first;
    // Equal blocks add nothing to either list, so the two lists keep the same length.
    if (first == end) return;
    // Needs no lower bound: the byte at `first` differs, so the loop stops there at the latest.
    while (stored[end - 1] == edited[end - 1])
        --end;
    pieces.push_back({start + std::int64_t(first),
                      std::vector<std::uint8_t>(edited.begin() + std::ptrdiff_t(first),
                                                edited.begin() + std::ptrdiff_t(end))});
    expected.push_back({start, stored});
}

std::vector<std::uint8_t> Joined(const std::vector<PlayerRecord>& players) {
    // The records end to end in index order, so all players can be compared as one block that
    // starts at player 0's offset. If players 1 and 5 change, the piece spans those between them
    // as well, with their bytes as they were.
    std::vector<std::uint8_t> bytes;
    for (const PlayerRecord& player : players)
        bytes.insert(bytes.end(), player.bytes().begin(), player.bytes().end());
    return bytes;
}

// The file's bytes, or why not. Standard input, a pipe or a process substitution read as a
// file does; nothing past kMaxJsonBytes is read.
Outcome ReadAll(const std::string& path, std::string& text) {
    // A file really named "-" can still be given as "./-".
    const bool input = path == "-";
    const int fd = input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Outcome::Of(Status::CannotOpen, std::strerror(errno));
    char buffer[1 << 16];
    Outcome read;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt a wait on a pipe or terminal before any byte has come; that is no
        // failure, so the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read = Outcome::Of(Status::ReadFailed, std::strerror(errno));
            break;
        }
        if (got == 0) break;
        text.append(buffer, std::size_t(got));
        // Tested after each append, so the text can pass the limit by at most one buffer before
        // the reading stops. A text of exactly the limit is accepted.
        if (text.size() > kMaxJsonBytes) {
            read = Outcome::Of(Status::TooLarge, "far longer than any save's JSON");
            break;
        }
    }
    // Standard input was not opened here, so it is left open. Failed reads come this way too, so
    // the file is closed on every path.
    if (!input) ::close(fd);
    return read;
}

} // namespace

// The JSON is read to its end before ApplyJson looks at the save. The name made here is used in
// messages only; the file is opened by jsonPath as given.
int RunApply(const std::string& savePath, const std::string& jsonPath, std::ostream& out,
             std::ostream& err) {
    const std::string name = jsonPath == "-" ? "standard input" : PrintableName(jsonPath);
    std::string text;
    if (const Outcome read = ReadAll(jsonPath, text); !read.ok()) {
        err << "valmora: " << name << ": cannot be read: " << read.reason << "\n";
        return kRefused;
    }
    return ApplyJson(savePath, name, text, out, err);
}

// Works in four stages: read the save's records, turn the JSON's differences into steps, make the
// steps on copies, then write the changed bytes in one call. Nothing reaches the file before the
// last stage, so a refusal at any earlier point leaves the save as it was. A JSON that is refused
// gives kUsageError; a save that cannot be read or written gives kRefused.
int ApplyJson(const std::string& savePath, const std::string& jsonName, const std::string& text,
              std::ostream& out, std::ostream& err) {
    std::optional<SaveRecords> save;
    if (const Outcome read = SaveRecords::Read(savePath, save); !read.ok()) {
        err << "valmora: " << PrintableName(savePath) << ": " << PrintableOutcome(read, false)
            << "\n";
        return kRefused;
    }
    std::optional<TownTable> towns;
    // Towns that cannot be read do not stop the rest: heroes and players can still be edited, as
    // long as the JSON has null for the towns.
    if (!TownTable::Read(savePath, towns).ok()) towns.reset();

    // Filled in `edit`, once every value has been read. Players and towns start out as copies of
    // what was read, and the originals are kept to compare with at the end.
    std::vector<HeroRecord> heroes;
    std::vector<PlayerRecord> players = save->players();
    std::optional<TownTable> editedTowns = towns;
    // Every value of the JSON read and every edit made, or the first that is refused.
    const auto edit = [&]() -> Outcome {
        Json json;
        if (Outcome parsed = Parse(text, json); !parsed.ok()) return parsed;
        // --print names the save and shows its map; the name is where the JSON came from, and
        // the map is edited by --set alone, so neither is needed here, and a changed map is
        // refused rather than left unwritten without a word.
        if (json.is_object()) {
            // A JSON that is not an object skips all this and is refused by SameKeys below, with a
            // message that says so.
            json.erase("file");
            if (json.contains("map")) {
                // The map is read only when the JSON has one. If that fails, SaveAsJson is handed
                // the reason in words, so the comparison is still with what it would show for this
                // save.
                std::optional<WorldMap> map;
                const Outcome walked = WorldMap::Read(savePath, map);
                const Json shownMap = Json::parse(SaveAsJson(
                    *save, nullptr, map ? &*map : nullptr,
                    walked.ok() ? std::string() : DescribeOutcome(walked, false)))["map"];
                if (!Same(json["map"], shownMap))
                    return NotWritten(
                        "map", "map",
                        "--set writes the map (--player COLOUR revealMap=yes, --object, "
                        "--tile, --ultimate)");
                json.erase("map");
            }
        }
        const Json shown = Json::parse(SaveAsJson(*save, towns ? &*towns : nullptr));
        // Without the map, since the given JSON has had its own removed by now; left in, it would
        // be reported as a missing key.
        Json shownHere = shown;
        shownHere.erase("map");
        if (Outcome keyed = SameKeys(json, shownHere, "", "the save's object"); !keyed.ok())
            return keyed;
        // Checked before any hero, player or town, so a JSON of another format gets this answer
        // and not a complaint about some detail inside it.
        if (!Same(json["format"], shown["format"]))
            return Refuse("format", "this is format " + json["format"].dump() +
                                        "; --apply reads format " + std::to_string(kJsonFormat));
        if (!Same(json["kind"], shown["kind"]))
            return Refuse("kind", "the JSON is of a " + json["kind"].dump() +
                                      " save, this save is " + shown["kind"].dump());

        // Bound before the check: GCC 14 takes a reference through Array for a dangling one.
        const Json& given = json["heroes"];
        if (Outcome array = Array(given, "heroes", kHeroSlotCount); !array.ok()) return array;
        // One list of steps for each hero slot, as each step takes a single HeroRecord.
        std::vector<std::vector<Step<HeroRecord>>> heroSteps(kHeroSlotCount);
        std::vector<std::vector<std::string>> derived(kHeroSlotCount);
        for (int slot = 0; slot < kHeroSlotCount; ++slot)
            if (Outcome read = HeroSteps(given[std::size_t(slot)],
                                         Json::parse(HeroAsJson(slot, save->hero(slot))),
                                         Item("heroes", std::size_t(slot)), save->hero(slot),
                                         heroSteps[std::size_t(slot)], derived[std::size_t(slot)]);
                !read.ok())
                return read;
        std::vector<Step<std::vector<PlayerRecord>>> playerSteps;
        if (Outcome read = PlayerSteps(json["players"], *save, playerSteps); !read.ok())
            return read;
        std::vector<Step<TownTable>> townSteps;
        if (towns) {
            if (Outcome read = TownSteps(json["towns"], *towns, townSteps); !read.ok()) return read;
        } else if (!json["towns"].is_null()) {
            return Refuse("towns", "this save's towns cannot be read, so they are never written");
        }

        // Every value read: now the edits, each by its rule.
        for (int slot = 0; slot < kHeroSlotCount; ++slot) {
            // Added even when the hero has no steps, so that heroes[slot] exists for every slot
            // when the changes are gathered below.
            heroes.push_back(save->hero(slot));
            if (Outcome made = Make(heroSteps[std::size_t(slot)], heroes.back()); !made.ok())
                return made;
            if (derived[std::size_t(slot)].empty()) continue;
            // The edited hero is written out again, and each key set aside must now match. If new
            // experience brings the hero to level 12, a JSON that says 12 passes, while one that
            // says 13, or still has the old level, is refused with the field's rule.
            const Json after = Json::parse(HeroAsJson(slot, heroes.back()));
            const std::string path = Item("heroes", std::size_t(slot));
            for (const std::string& key : derived[std::size_t(slot)])
                if (!Same(given[std::size_t(slot)][key], after[key]))
                    return NotWritten(Item(path, key), key,
                                      FindNumberField(HeroNumberFields(), key)->rule);
        }
        if (Outcome made = Make(playerSteps, players); !made.ok()) return made;
        // Without towns there are no town steps either, and the edit ends in success.
        if (editedTowns) return Make(townSteps, *editedTowns);
        return Outcome();
    };
    if (const Outcome made = edit(); !made.ok()) {
        err << "valmora: " << jsonName << ": " << made.reason << "; nothing was written.\n";
        return kUsageError;
    }

    // One block: the changed bytes of each record, over the records as they were read.
    const SaveKind& kind = save->kind();
    // AddChanged adds one entry to each or none to both, so a piece and its expected block share
    // an index.
    std::vector<BlockPiece> pieces, expected;
    std::string what;
    // Builds the list of names for the closing message, with a comma only between two of them.
    const auto saying = [&what](const std::string& subject) {
        what += (what.empty() ? "" : ", ") + subject;
    };
    // Tells whether the players' block added a piece. The loop below then finds which players
    // changed, as the piece itself does not say.
    const std::size_t before = pieces.size();
    AddChanged(PlayerRecordOffset(kind, 0), Joined(save->players()), Joined(players), pieces,
               expected);
    if (pieces.size() > before)
        for (int p = 0; p < kPlayerCount; ++p)
            if (players[std::size_t(p)].bytes() != save->player(p).bytes())
                saying("the " +
                       std::string(kColourNames[std::size_t(players[std::size_t(p)].colour())]) +
                       " player");
    // Each hero is a block of its own, so only the heroes that changed are compared with the file
    // when it is written.
    for (int slot = 0; slot < kHeroSlotCount; ++slot) {
        const HeroRecord& edited = heroes[std::size_t(slot)];
        if (edited == save->hero(slot)) continue;
        AddChanged(HeroStructOffset(kind, slot), save->hero(slot).bytes(), edited.bytes(), pieces,
                   expected);
        saying("hero " + std::to_string(slot) + " (" + PrintableName(edited.name()) + ")");
    }
    if (towns) {
        // The town table is one block, from the first changed byte to the last, however many towns
        // lie between. The message names each changed town by its edited name, so a renamed one
        // appears under the new name.
        AddChanged(TownBlockOffset(kind), towns->bytes(), editedTowns->bytes(), pieces, expected);
        for (int index : towns->existing())
            if (!(editedTowns->town(index) == towns->town(index)))
                saying("town " + std::to_string(index) + " (" +
                       PrintableName(editedTowns->town(index).name()) + ")");
    }
    // When Say returns false the answer is kRefused, even if the save has been written by then.
    const auto say = [&](const std::string& line) {
        return Say(out, err, line) ? kDone : kRefused;
    };
    // Also reached when steps were made but left every byte as it was. The save is then not
    // written at all.
    if (pieces.empty()) return say("No changes made!\n");
    // All pieces go in one call along with the blocks they were made from, so players, heroes and
    // towns are not written separately.
    if (const Outcome written = WriteSaveBlock(savePath, pieces, expected); !written.ok()) {
        err << "valmora: " << PrintableName(savePath) << ": " << PrintableOutcome(written, true)
            << "\n";
        return kRefused;
    }
    return say(PrintableName(savePath) + ": " + what + " saved\n");
}

} // namespace cli
