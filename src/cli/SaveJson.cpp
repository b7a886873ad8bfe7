// SPDX-License-Identifier: MIT
#include "SaveJson.h"

#include "savefile/Fields.h"
#include "savefile/TownFields.h"

#include <cctype>
#include <cstdio>

namespace cli {

namespace {

using namespace savefile;

// The cast to unsigned char matters: std::tolower is undefined for a negative value other than
// EOF, which a plain char above 127 can be.
std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Names are the game's own bytes: those above 127 are given as the Latin-1 characters. Texts
// the program made itself (`utf8`) have their UTF-8 ("→", "×") go through as it is. Appended
// in place, runs of plain bytes at once: a save's JSON is mostly these.
void AppendQuoted(std::string& to, std::string_view text, bool utf8 = false) {
    static constexpr char kHex[] = "0123456789abcdef";
    to += '"';
    std::size_t plain = 0; // where the bytes not yet appended start
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool backslashed = byte == '"' || byte == '\\';
        // A byte that needs no escape is only passed over here, so it stays in the pending run.
        // With `utf8` set, bytes above 127 join the run too, while control bytes, 0x7F, quotes and
        // backslashes are still escaped.
        if (!backslashed && !(byte < 0x20 || byte == 0x7F || (byte > 0x7F && !utf8))) continue;
        // The pending run has to go out before the escape, or the text would change order. For a"b
        // the quote is at i = 1, so this appends "a", the escape follows, and `plain` becomes 2.
        to.append(text.substr(plain, i - plain));
        if (backslashed) {
            to += '\\';
            to += static_cast<char>(byte);
        } else {
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            to.append(escape, sizeof escape);
        }
        plain = i + 1;
    }
    // Appends what follows the last escape, or the whole text when nothing was escaped. If the
    // last byte was escaped, `plain` equals the size, for which substr gives an empty view and
    // does not throw.
    to.append(text.substr(plain));
    to += '"';
}

// Whether `text` is whole UTF-8 sequences, none overlong, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            low = b == 0xE0 ? 0xA0 : low;
            high = b == 0xED ? 0x9F : high;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            low = b == 0xF0 ? 0x90 : low;
            high = b == 0xF4 ? 0x8F : high;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

std::string Quoted(std::string_view text, bool utf8 = false) {
    std::string quoted;
    AppendQuoted(quoted, text, utf8);
    return quoted;
}

std::string QuotedText(std::string_view text) {
    return Quoted(text, true);
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// A one-byte field as the save holds it, 0..255, whatever the record's reader makes of it:
// every byte is given by this one rule.
std::string Byte(int value) {
    // The mask undoes a sign: a byte read as -1 comes out as 255, while 200 stays 200.
    return Number(value & 0xFF);
}

// Builds JSON text piece by piece and places the commas itself. Two flags are enough without a
// stack, because a container that has just closed is always an element of the one around it.
// Brackets are not checked: callers must pair open() with close() and follow each key() with
// exactly one value or container.
class Writer {
public:
    void key(std::string_view name) {
        separate();
        AppendQuoted(text_, name);
        text_ += ": ";
        afterKey_ = true;
    }
    // `raw` goes in unescaped, so it must already be valid JSON: a number, null, true, false or a
    // string from Quoted().
    void value(const std::string& raw) {
        separate();
        text_ += raw;
    }
    void open(char bracket) {
        separate();
        text_ += bracket;
        first_ = true;
    }
    // No separate() here, so no comma lands before the bracket. Clearing `first_` matters after an
    // empty container: without it the next element would follow "[]" with no comma.
    void close(char bracket) {
        text_ += bracket;
        first_ = false;
    }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(text_); }

private:
    // Called before anything but a closing bracket. A value right after its key takes no comma,
    // since the key has already had it: key a, value 1, key b, value 2 gives "a": 1, "b": 2.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_) text_ += ", ";
        first_ = false;
    }
    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

void Field(Writer& json, std::string_view name, const std::string& raw) {
    json.key(name);
    json.value(raw);
}

// An army or a garrison: [{"creature": code or null, "count"}] a slot.
template <typename SlotOf>
void Troops(Writer& json, std::string_view key, int slots, int emptyCode, const SlotOf& slot) {
    json.key(key);
    json.open('[');
    for (int i = 0; i < slots; ++i) {
        const auto [code, count] = slot(i);
        json.open('{');
        // An empty slot keeps its place in the array with a null creature, and its count is still
        // written.
        Field(json, "creature", code == emptyCode ? "null" : Number(code));
        Field(json, "count", Number(count));
        json.close('}');
    }
    json.close(']');
}

// A slot list of the table of fields: [code or null] a slot, or [{"skill": code, "level"}]
// where the row gives its code a key; a code by the command line's name where the row says
// so; empty slots as null, or left out.
void Slots(Writer& json, const SlotListField& field, const HeroRecord& hero) {
    json.key(field.key);
    json.open('[');
    for (const Slot& slot : ReadSlots(field, hero)) {
        const bool empty = slot.code == field.codes->empty;
        if (empty && !field.printsEmpty) continue;
        const std::string code = empty             ? "null"
                                 : field.jsonNamed ? Quoted(field.codes->key(slot.code))
                                                   : Number((slot.code & 0xFF) + field.codes->base);
        if (field.jsonCode.empty()) {
            json.value(code);
            continue;
        }
        json.open('{');
        Field(json, field.jsonCode, code);
        if (!field.amount.key.empty()) Field(json, field.amount.key, Number(slot.amount));
        json.close('}');
    }
    json.close(']');
}

void Hero(Writer& json, int slot, const HeroRecord& hero) {
    json.open('{');
    Field(json, "slot", Number(slot));
    Field(json, "name", Quoted(hero.name()));
    const int heroClass = hero.heroClass();
    // The range is checked before the name table is indexed; a class outside it is given as null.
    Field(json, "class",
          heroClass >= 0 && heroClass < kHeroClassCount
              ? Quoted(Lower(kHeroClassNames[static_cast<std::size_t>(heroClass)]))
              : "null");
    // No owner is tested first, because Byte(-1) would give 255 and look like a real value.
    Field(json, "owner", hero.owner() != -1 ? Byte(hero.owner()) : "null");
    for (const HeroNumberField& field : HeroNumberFields())
        Field(json, field.key, Number(ReadNumber(field, hero)));
    Field(json, "formation", Quoted(hero.groupedFormation() ? "grouped" : "spread"));

    for (const SlotListField& field : HeroSlotFields())
        Slots(json, field, hero);
    json.close('}');
}

void Player(Writer& json, int index, const PlayerRecord& player) {
    json.open('{');
    Field(json, "index", Number(index));
    Field(json, "colour", Quoted(Lower(kColourNames[static_cast<std::size_t>(player.colour())])));
    json.key("resources");
    json.open('{');
    // The table is walked twice: the "resources" group goes into the nested object, then the
    // fields without a group go directly into the player. A field put in some other group would
    // appear in neither.
    for (const PlayerNumberField& field : PlayerNumberFields())
        if (field.group == "resources") Field(json, field.key, Number(ReadNumber(field, player)));
    json.close('}');
    for (const PlayerNumberField& field : PlayerNumberFields())
        if (field.group.empty()) Field(json, field.key, Number(ReadNumber(field, player)));
    json.close('}');
}

// One item of a town field: a number, a word or null, the name, true or false, or a garrison
// slot as the heroes' troops are written.
void TownValue(Writer& json, const TownItem& item) {
    using Shape = TownItem::Shape;
    switch (item.shape) {
    case Shape::Number:
        json.value(Number(item.number));
        return;
    case Shape::Word:
        json.value(item.word.empty() ? "null" : Quoted(item.word));
        return;
    case Shape::Text:
        json.value(Quoted(item.word));
        return;
    case Shape::Flag:
        json.value(item.number != 0 ? "true" : "false");
        return;
    case Shape::Troop:
        json.open('{');
        Field(json, "creature", item.code == kNoGarrisonCreature ? "null" : Number(item.code));
        Field(json, "count", Number(item.number));
        json.close('}');
        return;
    }
}

// The town's rows of the table of town fields that are printed, in the table's order.
void Town(Writer& json, const TownTable& table, int index) {
    json.open('{');
    for (const TownField& field : TownFields()) {
        if (field.jsonKey.empty()) continue;
        const std::vector<TownItem> items = field.read(field, table, index);
        json.key(field.jsonKey);
        if (!field.jsonList) {
            TownValue(json, items.front());
            continue;
        }
        json.open('[');
        for (const TownItem& item : items)
            TownValue(json, item);
        json.close(']');
    }
    json.close('}');
}

// The map's name and size, the tiles each player has seen and the capturable objects.
void Map(Writer& json, const WorldMap& map) {
    json.open('{');
    Field(json, "name", Quoted(map.name()));
    Field(json, "width", Number(map.width()));
    Field(json, "height", Number(map.height()));
    json.key("seen");
    json.open('[');
    for (int player = 0; player < kPlayerCount; ++player)
        if (const int colour = map.playerColour(player); colour >= 0) {
            json.open('{');
            Field(json, "colour", Quoted(Lower(kColourNames[static_cast<std::size_t>(colour)])));
            Field(json, "tiles", Number(map.seenCount(player)));
            json.close('}');
        }
    json.close(']');
    json.key("objects");
    json.open('[');
    for (const Capturable& object : map.capturables()) {
        json.open('{');
        const std::string_view kind = CapturableKey(object.kind);
        Field(json, "kind", kind.empty() ? "null" : Quoted(kind));
        Field(json, "x", Number(object.x));
        Field(json, "y", Number(object.y));
        const int colour = map.playerColour(object.owner);
        Field(json, "owner",
              colour >= 0 ? Quoted(Lower(kColourNames[static_cast<std::size_t>(colour)])) : "null");
        json.close('}');
    }
    json.close(']');
    json.close('}');
}

} // namespace

std::string HeroAsJson(int slot, const HeroRecord& hero) {
    Writer json;
    Hero(json, slot, hero);
    return json.take();
}

std::string PlayerAsJson(int index, const PlayerRecord& player) {
    Writer json;
    Player(json, index, player);
    return json.take();
}

std::string TownAsJson(const TownTable& towns, int index) {
    Writer json;
    Town(json, towns, index);
    return json.take();
}

std::string SaveAsJson(const SaveRecords& content, const TownTable* towns, const WorldMap* map,
                       const std::string& mapRefused, std::string_view file) {
    Writer json;
    json.open('{');
    // A path as the file system spells it: UTF-8 as such, any other name byte by byte.
    if (!file.empty()) Field(json, "file", Quoted(file, IsUtf8(file)));
    // Raised when a key changes its meaning or goes; new keys may come without it.
    Field(json, "format", Number(kJsonFormat));
    Field(json, "kind", Quoted(content.kind().name));
    json.key("heroes");
    json.open('[');
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        Hero(json, slot, content.hero(slot));
    json.close(']');
    json.key("players");
    json.open('[');
    for (int index = 0; index < kPlayerCount; ++index)
        if (content.player(index).takesPart()) Player(json, index, content.player(index));
    json.close(']');
    // The towns that exist; null where the block does not read as towns.
    json.key("towns");
    if (towns) {
        json.open('[');
        for (int index : towns->existing())
            Town(json, *towns, index);
        json.close(']');
    } else {
        json.value("null");
    }
    json.key("map");
    if (map) {
        Map(json, *map);
    } else {
        json.open('{');
        Field(json, "refused", QuotedText(mapRefused));
        json.close('}');
    }
    json.close('}');
    return json.take();
}

std::string DifferenceAsJson(const Difference& difference) {
    Writer json;
    json.open('{');
    Field(json, "subject", Quoted(difference.subject.english()));
    Field(json, "field", QuotedText(difference.field.english()));
    Field(json, "before", QuotedText(difference.before.english()));
    Field(json, "after", QuotedText(difference.after.english()));
    const char* change = difference.change == Difference::Change::Gained ? "gained"
                         : difference.change == Difference::Change::Lost ? "lost"
                                                                         : "changed";
    Field(json, "change", QuotedText(change));
    Field(json, "text", QuotedText(difference.phrase()));
    json.close('}');
    return json.take();
}

// Put together by hand, as a lone integer needs neither commas nor escaping: 12 gives
// {"otherBytes": 12}.
std::string OtherBytesAsJson(std::int64_t count) {
    return "{\"otherBytes\": " + Number(count) + "}";
}

} // namespace cli
