// SPDX-License-Identifier: MIT
// A save with a small adventure map, made as the game's save routine writes the blocks after
// the ultimate artifact: the rumour text, three lists, the map extras, the fog, the tiles and
// the cell extras, each with its markers. The offsets are written out here, apart from the
// library's, from the facts about the game's saves.
#pragma once

#include "ByteDiff.h"
#include "SaveFixture.h"

#include <string>
#include <vector>

namespace testfixture {

struct MapKindRow {
    const char* ext;
    std::int64_t capturables; // 144 records of 7 bytes, then the 144 owner copies
    std::int64_t ultimate;    // x, y, code
    int artifactFlags;
};

inline constexpr MapKindRow kMapKinds[] = {
    {".GM1", 22027, 23741, 82},
    {".GMC", 22354, 24068, 82},
    {".GX1", 22788, 24523, 103},
    {".GXC", 22867, 24602, 103},
};

inline const MapKindRow& MapKindOf(const std::string& ext) {
    for (const MapKindRow& row : kMapKinds)
        if (ext == row.ext) return row;
    throw std::runtime_error("no map kind " + ext);
}

class MapSave {
public:
    static constexpr int kSize = 36;
    static constexpr int kCellExtras = 12;
    static constexpr std::int64_t kFogFromUltimate =
        3 + 301 + 24 + 4 + 2 * 2 + 4 + 2 * 1 + 4 + 4 + 4 + 4 + (4 + 2 + 5) + (4 + 2 + 0) + 4;

    explicit MapSave(const std::string& ext)
        : row(MapKindOf(ext)), kind(*KindOf(ext)),
          save(ext, row.ultimate + kFogFromUltimate + kSize * kSize + 4 + 8 + 12 * kSize * kSize +
                        4 + 7 * kCellExtras + 4) {
        Bytes bytes = save.bytes();
        const std::int64_t sizes = kind.expansion ? 4 : 0;
        PutLe(bytes, sizes, 4, kSize);
        PutLe(bytes, sizes + 4, 4, kSize);
        // Six players: 0 blue, 1 red, 2 takes no part, 3 green, 4 and 5 take no part.
        const int colours[6] = {0, 2, 0xFF, 1, 0xFF, 0xFF};
        for (int p = 0; p < 6; ++p)
            bytes[std::size_t(player(p))] = std::uint8_t(colours[p]);
        for (int r = 0; r < 144 * 7 + 144; ++r)
            bytes[std::size_t(row.capturables + r)] = 0xFF;
        PutLe(bytes, row.ultimate, 3, 0x031212); // code 3 at 18, 18
        std::int64_t at = row.ultimate + 3 + 301 + 24;
        const auto put32 = [&](std::int64_t value) {
            PutLe(bytes, at, 4, value);
            at += 4;
        };
        put32(0x00070002), at += 4; // two rumours; the high half repeats the first entry
        put32(0x55550001), at += 2; // one timed event; the high half left over
        put32(0), put32(1234);      // no map event
        put32(3), put32(1234);      // three map-extra slots: 1 and 2 are written
        put32(1234), PutLe(bytes, at, 2, 5), at += 2 + 5;
        put32(1234), PutLe(bytes, at, 2, 0), at += 2;
        put32(1234);
        fog = at;
        for (int i = 0; i < kSize * kSize; ++i)
            bytes[std::size_t(fog + i)] = 0;
        at += kSize * kSize;
        put32(1234), put32(kSize), put32(kSize);
        tiles = at;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::int64_t t = tile(x, y);
                // Grass everywhere but a water column at x = 0; nothing on it.
                PutLe(bytes, t, 2, x == 0 ? 3 : 40);
                bytes[std::size_t(t + 2)] = 0, bytes[std::size_t(t + 3)] = 255;
                PutLe(bytes, t + 4, 2, 0);
                bytes[std::size_t(t + 6)] = 0, bytes[std::size_t(t + 7)] = 255;
                bytes[std::size_t(t + 8)] = 0, bytes[std::size_t(t + 9)] = 0;
                PutLe(bytes, t + 10, 2, 0);
            }
        at += 12 * kSize * kSize;
        put32(kCellExtras);
        extras = at;
        for (int e = 0; e < kCellExtras; ++e) {
            const std::int64_t c = extra(e);
            PutLe(bytes, c, 2, e == 0 ? 0 : 0xFFFF);
            bytes[std::size_t(c + 2)] = 0, bytes[std::size_t(c + 3)] = 255;
            bytes[std::size_t(c + 4)] = 0, bytes[std::size_t(c + 5)] = 0;
            bytes[std::size_t(c + 6)] = 255;
        }
        at += 7 * kCellExtras;
        put32(1234);
        if (at != std::int64_t(bytes.size())) throw std::runtime_error("MapSave: length");
        save.setBytes(0, bytes);
    }

    std::int64_t player(int p) const { return kind.firstPlayer + 207 * p; }
    std::int64_t tile(int x, int y) const { return tiles + 12 * (y * kSize + x); }
    std::int64_t extra(int index) const { return extras + 7 * index; }
    std::int64_t capturable(int record) const { return row.capturables + 7 * record; }
    std::int64_t ownerCopy(int record) const { return row.capturables + 144 * 7 + record; }

    // A capturable record and its copy: FF, owner, kind, no guardian, x, y.
    void putCapturable(int record, int owner, int kindByte, int x, int y) {
        save.setBytes(capturable(record), {0xFF, std::uint8_t(owner), std::uint8_t(kindByte), 0xFF,
                                           0, std::uint8_t(x), std::uint8_t(y)});
        save.setByte(ownerCopy(record), std::uint8_t(owner));
    }
    // A tile's object type, object picture and overlay piece (tileset, layer bits, image).
    void putTile(int x, int y, int type, int overlaySet, int overlayImage, int layerBits = 0) {
        save.setByte(tile(x, y) + 9, std::uint8_t(type));
        save.setByte(tile(x, y) + 6, std::uint8_t(overlaySet << 2 | layerBits));
        save.setByte(tile(x, y) + 7, std::uint8_t(overlayImage));
    }
    // Cell extra `index` as the end of tile (x, y)'s chain (or after `after`), holding an
    // overlay piece.
    void putExtra(int x, int y, int index, int overlaySet, int overlayImage, int after = 0) {
        if (after == 0)
            save.setBytes(tile(x, y) + 10, {std::uint8_t(index), 0});
        else
            save.setBytes(extra(after), {std::uint8_t(index), 0});
        save.setBytes(extra(index),
                      {0, 0, 0, 255, 0, std::uint8_t(overlaySet << 2), std::uint8_t(overlayImage)});
    }

    MapKindRow row;
    KindRow kind;
    SaveFixture save;
    std::int64_t fog = 0, tiles = 0, extras = 0;
};

} // namespace testfixture
