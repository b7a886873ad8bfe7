// SPDX-License-Identifier: MIT
// The adventure map of a save: found by walking the blocks after the ultimate artifact to the
// file's last byte (nothing there lies at a fixed offset), read as tiles, fog, capturable
// objects and what lies on the map, and edited in memory as the game's own routines do. The
// whole save travels as one value; a map edit is written as the span it changed, after the
// edited bytes walk again.
#pragma once

#include "Outcome.h"
#include "SaveFile.h"
#include "SaveLayout.h"
#include "SaveRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

constexpr std::int32_t kMapMarker = 1234;
constexpr int kTileSize = 12;
constexpr int kCellExtraSize = 7;
constexpr int kCapturableCount = 144;
constexpr int kCapturableSize = 7;
constexpr int kArtifactFlagsOriginal = 82;
constexpr int kArtifactFlagsExpansion = 103;
constexpr int kUltimateSize = 3; // x, y, code
constexpr int kUltimateCount = 8;
constexpr int kNoUltimate = -1; // the code once the artifact has been dug up

// Offsets inside a tile.
constexpr int kTileGround = 0;          // u16, the ground picture: gives the terrain
constexpr int kTileObjectSet = 2;       // bits 2..7 the object tileset
constexpr int kTileObjectImage = 3;     // 255 none
constexpr int kTileExtra = 4;           // u16: bits 0..2 flags, bits 3..15 the extra value
constexpr int kTileOverlaySet = 6;      // bits 2..7 the overlay tileset, bit 1 late overlay
constexpr int kTileOverlayImage = 7;    // 255 none
constexpr int kTileType = 9;            // bits 0..6 the object's kind, bit 7 its action tile
constexpr int kTileFirstCellExtra = 10; // u16, 0 none
// Offsets inside a cell extra.
constexpr int kExtraNext = 0;      // u16, 0 end, 0xFFFF a free entry
constexpr int kExtraObjectSet = 2; // bits 1..7 the object tileset
constexpr int kExtraObjectImage = 3;
constexpr int kExtraOverlaySet = 5; // bits 2..7 the overlay tileset, bit 1 late overlay
constexpr int kExtraOverlayImage = 6;
constexpr int kFreeCellExtra = 0xFFFF;
constexpr int kNoImage = 255;
constexpr int kLateOverlayBit = 0x02;
constexpr int kFlagTileset = 14;
constexpr int kArtifactTileset = 11;

// The kinds of map object (a tile's byte 9 without its action bit) this program reads.
constexpr int kActionTile = 0x80;
enum MapObject : int {
    kObjectAlchemistLab = 1,
    kObjectDragonCity = 20,
    kObjectLighthouse = 21,
    kObjectMine = 23,
    kObjectMonster = 24,
    kObjectResource = 27,
    kObjectSawmill = 29,
    kObjectTown = 35,
    kObjectArtifact = 41,
    kObjectHero = 42,
    kObjectBoat = 43,
    kObjectAbandonedMine = 64,
};

enum class Terrain { Water, Grass, Snow, Swamp, Lava, Desert, Dirt, Wasteland, Beach };
constexpr int kTerrainCount = 9;
extern const std::array<std::string_view, kTerrainCount> kTerrainNames; // "water" ...
// The terrain of a ground picture index (0..431; above that, beach as the game's table ends).
Terrain TerrainOf(int groundIndex);

// The kinds of a capturable record (its byte 2).
enum CapturableKind : int {
    kSawmill = 0,
    kAlchemistLab = 1, // mercury
    kOreMine = 2,
    kSulfurMine = 3,
    kCrystalMine = 4,
    kGemsMine = 5,
    kGoldMine = 6,
    kLighthouse = 100,
    kDragonCity = 101,
    kAbandonedMine = 103,
};
// "sawmill", "alchemistLab", "goldMine", ... (the JSON's words); empty for another byte.
std::string_view CapturableKey(int kind);
// "Sawmill", "Alchemist lab", "Gold mine", ...
std::string_view CapturableCaption(int kind);

struct Capturable {
    int record = -1;       // 0..143
    int owner = -1;        // -1 neutral, else a player index
    int kind = 0;          // CapturableKind
    int x = 0, y = 0;      // the action tile
    bool editable() const; // whose owner may be changed: not the dragon city, the abandoned mine
};

// Where a tile's overlay piece lies: the tile's own slot or one of its cell extras.
struct OverlayPiece {
    std::int64_t setOffset = -1;   // the byte holding the tileset and the layer bits
    std::int64_t imageOffset = -1; // the image byte
};

// Where a save's map blocks lie, as the walk found them.
struct MapLayout {
    int width = 0, height = 0;
    std::int64_t capturables = 0, ownerCopy = 0, artifactFlags = 0;
    int artifactFlagCount = 0;
    std::int64_t ultimate = 0, header = 0;
    std::int64_t fog = 0, tiles = 0, cellExtras = 0;
    int cellExtraCount = 0;
};

class WorldMap {
public:
    // Walks `bytes`, a whole save of `kind` whose content check has passed. Refuses
    // (MapUnreadable, `why` the sentence, `where` its English) a walk that misses a marker, finds
    // the width and height given otherwise the second time, reads a count or a chain of cell extras
    // that points past its block, or does not end on the last byte.
    static Outcome Walk(const SaveKind& kind, std::vector<std::uint8_t> bytes,
                        std::optional<WorldMap>& out);
    // Reads the whole save with its content check, then walks it.
    static Outcome Read(const std::string& path, std::optional<WorldMap>& out);

    const SaveKind& kind() const { return kind_; }
    const MapLayout& layout() const { return layout_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool operator==(const WorldMap& other) const { return bytes_ == other.bytes_; }
    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    std::string name() const; // the map's name, raw bytes up to the first zero

    // The colour (0..5) of player `player`, -1 for one who takes no part.
    int playerColour(int player) const;
    // The player of colour `colour`, or -1.
    int playerOfColour(int colour) const;

    // One tile (inside the map).
    int ground(int x, int y) const;
    Terrain terrain(int x, int y) const { return TerrainOf(ground(x, y)); }
    int objectType(int x, int y) const; // byte 9 as stored, with its action bit
    int objectImage(int x, int y) const;
    int extraValue(int x, int y) const; // bits 3..15 of bytes 4..5
    int fog(int x, int y) const;
    bool seenBy(int x, int y, int player) const { return (fog(x, y) >> player) & 1; }
    // The number of tiles player `player` has seen.
    int seenCount(int player) const;

    // The capturable records in use, in record order.
    std::vector<Capturable> capturables() const;
    // The record whose action tile is (x, y), if one is.
    std::optional<Capturable> capturableAt(int x, int y) const;
    int ownerCopy(int record) const;
    // The flag tile of a capturable of `kind` at (x, y); false for a kind without one.
    static bool FlagTile(int kind, int x, int y, int& flagX, int& flagY, int& base);
    // The flag pieces (overlay tileset 14) of tile (x, y), in chain order.
    std::vector<OverlayPiece> flagPieces(int x, int y) const;
    std::uint8_t byteAt(std::int64_t offset) const {
        return bytes_.at(static_cast<std::size_t>(offset));
    }

    // The ultimate artifact: x, y and its code (kNoUltimate once dug up).
    int ultimateX() const;
    int ultimateY() const;
    int ultimateCode() const;
    // Whether the game could have placed the ultimate artifact at (x, y): on land, 9 tiles
    // or more from every edge, with no object and no overlay picture.
    bool ultimatePlaceable(int x, int y) const;

    // The map's edits, as the game's own routines make them. Each changes only the bytes the
    // game changes, and none changes the file's length.
    // Every tile seen by player `player`, who must take part.
    Outcome reveal(int player);
    // The owner of the capturable whose action tile is (x, y): a player who takes part, or -1
    // for neutral. The record, its copy and the flag piece, as the capture routine writes them.
    Outcome setOwner(int x, int y, int owner);
    // A resource pile's amount as the player counts it (gold in gold pieces, a multiple of 100).
    Outcome setResourceAmount(int x, int y, int amount);
    // A monster stack's number of creatures, 1..4 095.
    Outcome setMonsterCount(int x, int y, int count);
    // The artifact lying at (x, y): the tile's picture, its shadow piece and its placed flag.
    Outcome setArtifact(int x, int y, int code);
    Outcome setUltimateCode(int code);
    // Moves it, resetting every computer player's guess of where it lies.
    Outcome setUltimatePosition(int x, int y);

    // A resource pile's amount at (x, y) as the player counts it; -1 for no pile.
    int resourceAmount(int x, int y) const;
    int resourceKind(int x, int y) const; // 0..6, kResourceNames' order
    int monsterCount(int x, int y) const; // -1 for no monster
    int artifactCode(int x, int y) const; // -1 for no artifact

private:
    WorldMap(SaveKind kind, std::vector<std::uint8_t> bytes, MapLayout layout)
        : kind_(std::move(kind)), bytes_(std::move(bytes)), layout_(layout) {}
    std::int64_t tileOffset(int x, int y) const;
    std::int64_t extraOffset(int index) const;
    int word(std::int64_t offset) const;
    void putWord(std::int64_t offset, int value);
    // The tile's own overlay slot, then its chain's.
    std::vector<OverlayPiece> overlaySlots(int x, int y) const;
    bool lateOverlay(int x, int y) const;

    SaveKind kind_;
    std::vector<std::uint8_t> bytes_;
    MapLayout layout_;
};

// Writes the span in which `edited` differs from `stored`, over `stored` as it was read, after
// `edited` has walked again (MapUnreadable, nothing written, when it does not).
Outcome WriteMap(const std::string& path, const WorldMap& stored, const WorldMap& edited);

// The edit road of SaveRecords.h for the map: read and walk, check against `loaded` (the map
// as shown, or nullptr), edit, no changes, write.
using MapEditor = std::function<Outcome(WorldMap&)>;
[[nodiscard]] RecordEdit EditMap(const std::string& path, const WorldMap* loaded,
                                 const MapEditor& edit);

} // namespace savefile
