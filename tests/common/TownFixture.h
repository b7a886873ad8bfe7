// SPDX-License-Identifier: MIT
// Towns in a throw-away save: the 72 records, their owner copy and the "built today" bits
// laid out by hand after the heroes, apart from the library's own offsets.
#pragma once

#include "ByteDiff.h"
#include "SaveFixture.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace testfixture {

// Where the town records start: after the 54 heroes and their 54 hire-status bytes.
inline std::int64_t TownsAt(const KindRow& kind) {
    return kind.firstName - 10 + 54 * kind.stride + 54;
}
constexpr std::int64_t kTownsLength = 72 * 100 + 72 + 9;

// A save long enough for its towns, every record empty (its number, owner -1, no town) with
// the owner copy agreeing; the rest keeps the fixture's pattern.
inline std::int64_t TownSaveLength(const KindRow& kind) {
    return TownsAt(kind) + kTownsLength + 32;
}

struct TownSpec {
    int faction = 0;
    int owner = -1;
    std::uint32_t buildings = 0x00080040; // castle and dwelling 1
    int guild = 0;
    std::string name = "Town";
    bool dock = false;
    int x = 10, y = 12;
};

class TownSave {
public:
    explicit TownSave(const std::string& extension)
        : kind_(*KindOf(Upper(extension))),
          save(extension, TownSaveLength(*KindOf(Upper(extension)))) {
        for (int s = 0; s < SaveFixture::kSlots; ++s)
            save.setName(s, "Hero" + std::to_string(s));
        for (int t = 0; t < 72; ++t) {
            Bytes record(100);
            for (int i = 0; i < 100; ++i)
                record[std::size_t(i)] = SaveFixture::patternByte(recordAt(t) + i);
            record[0] = std::uint8_t(t);
            record[1] = 0xFF;
            record[54] = 0;
            save.setBytes(recordAt(t), record);
            save.setByte(towns() + 7200 + t, 0xFF);
        }
        save.setBytes(towns() + 7272, Bytes(9, 0));
        // Players: blue, red, the rest take no part.
        const std::int64_t players = kind_.firstName - 1253;
        for (int p = 0; p < 6; ++p)
            save.setByte(players + 207 * p, p == 0 ? 0 : p == 1 ? 2 : 0xFF);
    }

    std::int64_t towns() const { return TownsAt(kind_); }
    std::int64_t recordAt(int t) const { return towns() + 100 * t; }
    std::int64_t field(int t, int offset) const { return recordAt(t) + offset; }
    bool expansion() const { return kind_.expansion; }

    // A town as the game leaves one: the spells offered follow the guild's level.
    void put(int t, const TownSpec& spec) {
        Bytes r(100, 0);
        r[0] = std::uint8_t(t);
        r[1] = std::uint8_t(spec.owner);
        r[3] = std::uint8_t(spec.faction);
        r[4] = std::uint8_t(spec.x), r[5] = std::uint8_t(spec.y);
        r[6] = r[7] = spec.dock ? 7 : 0xFF;
        for (int s = 0; s < 5; ++s)
            r[std::size_t(8 + s)] = 0xFF;
        r[23] = 0xFF;
        PutLe(r, 24, 4, spec.buildings);
        r[28] = std::uint8_t(spec.guild);
        r[54] = 1;
        r[57] = std::uint8_t(spec.owner);
        PutLe(r, 58, 2, 0x1234); // a map extra: never to move
        for (int i = 0; i < 20; ++i)
            r[std::size_t(60 + i)] = std::uint8_t(i); // the guild's spells
        const bool library = spec.faction == 4 && (spec.buildings >> 13 & 1);
        const int offered[] = {3, 3, 2, 2, 1};
        for (int l = 0; l < 5; ++l)
            r[std::size_t(80 + l)] = std::uint8_t(l < spec.guild ? offered[l] + library : 0);
        PutLe(r, 85, 2, 2);
        for (std::size_t i = 0; i < spec.name.size() && i < 12; ++i)
            r[87 + i] = std::uint8_t(spec.name[i]);
        save.setBytes(recordAt(t), r);
        save.setByte(towns() + 7200 + t, std::uint8_t(spec.owner));
    }

    void setBuiltToday(int t) {
        const Bytes file = save.bytes();
        Bytes bits(file.begin() + towns() + 7272, file.begin() + towns() + 7281);
        bits[std::size_t(t / 8)] |= std::uint8_t(1 << (t % 8));
        save.setBytes(towns() + 7272, bits);
    }

private:
    static std::string Upper(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    KindRow kind_;

public:
    SaveFixture save;
};

} // namespace testfixture
