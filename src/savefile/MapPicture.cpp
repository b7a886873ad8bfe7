// SPDX-License-Identifier: MIT
#include "MapPicture.h"

#include "Creatures.h"
#include "GameTables.h"
#include "PlayerRecord.h"
#include "SaveDiff.h"
#include "TownTable.h"

#include <algorithm>

namespace savefile {

// Indexed directly by WorldMap::terrain, so the order of the rows is part of the meaning: moving
// one recolours the map.
const std::array<Rgb, kTerrainCount> kTerrainColours{{
    {38, 70, 140},   // water
    {78, 140, 56},   // grass
    {228, 234, 240}, // snow
    {74, 104, 86},   // swamp
    {96, 60, 48},    // lava
    {222, 196, 126}, // desert
    {142, 112, 72},  // dirt
    {172, 146, 106}, // wasteland
    {232, 214, 160}, // beach
}};
// Indexed by the owner's colour 0..5, in the order blue to purple. DrawMap checks the range before
// it looks here.
const std::array<Rgb, 6> kOwnerColours{{
    {40, 90, 235},  // blue
    {30, 180, 40},  // green
    {225, 30, 30},  // red
    {245, 220, 30}, // yellow
    {245, 140, 20}, // orange
    {160, 60, 200}, // purple
}};
// Used by DrawMap for a town, capturable object or hero whose colour is outside 0..5, which
// includes -1 for no owner.
const Rgb kNeutralColour{150, 150, 150};

namespace {

constexpr Rgb kBoatColour{110, 70, 30};
constexpr Rgb kResourceColour{255, 236, 160};
constexpr Rgb kArtifactColour{255, 255, 255};
constexpr Rgb kMonsterColour{60, 10, 10};

// Brings its own separator, so callers append it directly: "Gold mine" becomes "Gold mine of Red"
// or "Gold mine, neutral".
std::string OfOwner(int colour) {
    return colour >= 0 ? std::string(" of ") + std::string(kColourNames[colour]) : ", neutral";
}

} // namespace

// A code without a row in kCreatures still gets a readable name, so callers can put the result
// into a sentence without a check.
std::string MapCreatureName(int code) {
    const int row = CreatureCodeToIndex(code);
    return row >= 0 && row < kCreatureCount && row != kNoCreatureRow
               ? kCreatures[static_cast<std::size_t>(row)].name
               : "creature " + std::to_string(code);
}

// The condition the extra value puts on taking an artifact.
std::string ArtifactCondition(int value) {
    // This test comes first because the tests below look at low bits that a guard's value may
    // share. 262 is a guard with creature code 6, yet its low four bits are also 6 and would read
    // as a price.
    if (value >= 256) return "guarded by " + MapCreatureName(value - 256);
    switch (value) {
    case 1:
        return "free";
    case 3:
        return "for 2 000 gold";
    case 4:
        return "needs Wisdom";
    case 5:
        return "needs Leadership";
    case 7:
        return "for gold and a resource";
    default:
        break;
    }
    // The low four bits are the condition and the next four choose the resource. 38 is 0x26: the
    // low part is 6 and the high part 2, so the third name in kResourceNames is used. The high
    // part can reach 15, and the remainder keeps it inside the table.
    if ((value & 0xF) == 6)
        return "for 2 500 gold and 3 " + std::string(kResourceNames[(value >> 4) % kResourceCount]);
    // Other values are shown as their number, so they stay visible to the reader.
    return "condition " + std::to_string(value);
}

namespace {

std::string ArtifactText(int code) {
    const std::string_view name = ArtifactName(code);
    return name.empty() ? "artifact " + std::to_string(code) : std::string(name);
}

// Changes only a first letter from a to z. An empty word, or one that begins with anything else,
// comes back as it was.
std::string Capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace

// Towns and capturable objects are first placed in tables with one entry a tile, then a single
// scan of the map collects everything. That gives the row order that callers see. One tile can
// yield a town, a capturable object and a tile object, in that order, and DrawMap relies on this
// when it paints one over another.
std::vector<MapThing> MapThings(const WorldMap& map) {
    std::vector<MapThing> things;
    const std::vector<std::uint8_t>& bytes = map.bytes();
    std::optional<TownTable> towns;
    // A failure to read the towns is not passed on: the list then has no towns but still holds the
    // rest. `townsRead` also guards the optional, which is dereferenced only when it is true or
    // when a town was placed in the table.
    const bool townsRead = TownTable::FromBytes(map.kind(), bytes, towns).ok();
    // -1 marks a tile without a town, since 0 is a valid town index.
    std::vector<int> townAt(static_cast<std::size_t>(map.width()) * map.height(), -1);
    if (townsRead)
        for (int t : towns->existing())
            if (map.inside(towns->town(t).x(), towns->town(t).y()))
                townAt[static_cast<std::size_t>(towns->town(t).y()) * map.width() +
                       towns->town(t).x()] = t;
    // Holds positions in `capturables`, not record numbers. The record number is taken from the
    // object when its MapThing is made.
    std::vector<int> capturableAt(townAt.size(), -1);
    const std::vector<Capturable> capturables = map.capturables();
    for (std::size_t i = 0; i < capturables.size(); ++i)
        capturableAt[static_cast<std::size_t>(capturables[i].y) * map.width() + capturables[i].x] =
            static_cast<int>(i);

    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const std::size_t cell = static_cast<std::size_t>(y) * map.width() + x;
            if (const int t = townAt[cell]; t >= 0) {
                const TownRecord& town = towns->town(t);
                MapThing thing{
                    MapThing::Kind::Town, x, y, towns->ownerColour(t), t, {}, {}, -1, false, 0};
                thing.name = town.name();
                thing.what = town.faction();
                thing.castle = town.isCastle();
                // An unknown faction gives an empty word, and the space after it is then dropped
                // too, so the text reads "Name, castle" and not "Name,  castle".
                const std::string_view faction =
                    town.faction() >= 0 && town.faction() < kFactionCount
                        ? kFactionNames[town.faction()]
                        : "";
                thing.text = town.name() + ", " + std::string(faction) +
                             (faction.empty() ? "" : " ") + (town.isCastle() ? "castle" : "town") +
                             OfOwner(thing.colour);
                things.push_back(std::move(thing));
            }
            if (const int c = capturableAt[cell]; c >= 0) {
                const Capturable& object = capturables[static_cast<std::size_t>(c)];
                MapThing thing{MapThing::Kind::Capturable,
                               x,
                               y,
                               map.playerColour(object.owner),
                               object.record,
                               {},
                               {},
                               object.kind,
                               false,
                               0};
                // A kind without a caption is still listed, as "Object".
                const std::string_view caption = CapturableCaption(object.kind);
                thing.text =
                    (caption.empty() ? "Object" : std::string(caption)) + OfOwner(thing.colour);
                things.push_back(std::move(thing));
            }
            const int type = map.objectType(x, y);
            // Only tiles with the action bit go on to the switch. The bit is then masked off,
            // because the kObject constants compared below do not include it.
            if (!(type & kActionTile)) continue;
            const int value = map.extraValue(x, y);
            switch (type & ~kActionTile) {
            case kObjectHero: {
                // On a hero's tile the extra value is the hero's slot. A value past the last slot
                // has no record to read, so the tile gives no entry; the `break` leaves the
                // switch, not the loop.
                if (value >= kHeroSlotCount) break;
                // The hero's record is copied out of the save, recordStride bytes long, so
                // HeroRecord works on its own bytes.
                const std::int64_t at = HeroStructOffset(map.kind(), value);
                const HeroRecord hero(
                    std::vector<std::uint8_t>(bytes.begin() + at,
                                              bytes.begin() + at + map.kind().layout.recordStride),
                    map.kind().expansion);
                MapThing thing{MapThing::Kind::Hero,
                               x,
                               y,
                               map.playerColour(hero.owner()),
                               value,
                               {},
                               {},
                               -1,
                               false,
                               0};
                // The class may lie outside the table. The text then leaves it out, while `what`
                // keeps the raw value.
                const int heroClass = hero.heroClass();
                thing.name = hero.name();
                thing.what = heroClass;
                thing.text =
                    hero.name() +
                    (heroClass >= 0 && heroClass < kHeroClassCount
                         ? ", " + std::string(kHeroClassNames[static_cast<std::size_t>(heroClass)])
                         : std::string()) +
                    OfOwner(thing.colour);
                things.push_back(std::move(thing));
                break;
            }
            case kObjectBoat:
                // These initialisers follow the order of MapThing's fields: kind, x, y, colour,
                // index, text, name, what, castle, amount. A field added or moved in the struct
                // has to be matched in each of these lists.
                things.push_back({MapThing::Kind::Boat, x, y, -1, -1, "Boat", {}, -1, false, 0});
                break;
            case kObjectResource: {
                // The kind goes into both `index` and `what`; the amount goes into the text with
                // grouped digits and into `amount` as a number.
                const int kind = map.resourceKind(x, y);
                things.push_back(
                    {MapThing::Kind::Resource,
                     x,
                     y,
                     -1,
                     kind,
                     Capitalised(kind < kResourceCount ? kResourceNames[kind] : "resource") +
                         " pile, " + GroupedNumber(map.resourceAmount(x, y)),
                     {},
                     kind,
                     false,
                     map.resourceAmount(x, y)});
                break;
            }
            case kObjectArtifact:
                // `amount` carries the raw extra value, so a window can pass it to
                // ArtifactCondition again or word the condition itself.
                things.push_back(
                    {MapThing::Kind::Artifact,
                     x,
                     y,
                     -1,
                     map.artifactCode(x, y),
                     ArtifactText(map.artifactCode(x, y)) + ", " + ArtifactCondition(value),
                     {},
                     map.artifactCode(x, y),
                     false,
                     value});
                break;
            case kObjectMonster:
                // The object image of a monster's tile is its creature code, so it serves as
                // `index`, as `what` and for the name.
                things.push_back({MapThing::Kind::Monster,
                                  x,
                                  y,
                                  -1,
                                  map.objectImage(x, y),
                                  GroupedNumber(map.monsterCount(x, y)) + " \u00d7 " +
                                      MapCreatureName(map.objectImage(x, y)),
                                  {},
                                  map.objectImage(x, y),
                                  false,
                                  map.monsterCount(x, y)});
                break;
            // Other objects that can be acted on get no entry from this switch; a mine or a town
            // has already been added from the tables above.
            default:
                break;
            }
        }
    return things;
}

std::string TileLine(const WorldMap& map, const std::vector<MapThing>& things, int x, int y) {
    std::string line = std::to_string(x) + ", " + std::to_string(y) + ": " +
                       std::string(kTerrainNames[static_cast<std::size_t>(map.terrain(x, y))]);
    // Things on the same tile are joined in list order. The whole list is searched on each call,
    // which suits one line under a pointer better than a loop over the map.
    for (const MapThing& thing : things)
        if (thing.x == x && thing.y == y) line += ", " + thing.text;
    return line;
}

// Colours are settled at one entry a tile and only then enlarged, so `scale` has no effect on
// which thing is seen. `things` must come from a map of the same size: their places index the tile
// colours without a check.
MapPicture DrawMap(const WorldMap& map, const std::vector<MapThing>& things, int seenBy,
                   int scale) {
    scale = std::clamp(scale, 1, kMaxPictureScale);
    const int w = map.width(), h = map.height();
    // A tile's colour: its terrain, then what stands on it.
    std::vector<Rgb> tiles(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tiles[static_cast<std::size_t>(y) * w + x] =
                kTerrainColours[static_cast<std::size_t>(map.terrain(x, y))];
    const auto owner = [](int colour) {
        return colour >= 0 && colour < 6 ? kOwnerColours[colour] : kNeutralColour;
    };
    // The last thing on a tile wins. With the order of MapThings, a hero standing in a town's
    // entrance hides the town's colour on that tile, while the neighbouring tiles still show it.
    for (const MapThing& thing : things) {
        Rgb colour;
        switch (thing.kind) {
        case MapThing::Kind::Town:
        case MapThing::Kind::Capturable:
        case MapThing::Kind::Hero:
            colour = owner(thing.colour);
            break;
        case MapThing::Kind::Boat:
            colour = kBoatColour;
            break;
        case MapThing::Kind::Resource:
            colour = kResourceColour;
            break;
        case MapThing::Kind::Artifact:
            colour = kArtifactColour;
            break;
        case MapThing::Kind::Monster:
            colour = kMonsterColour;
            break;
        }
        // A town at 10, 5 colours tiles 9 to 11 of row 5. At the map's edge the check on the
        // neighbours keeps the colour from running into another row.
        tiles[static_cast<std::size_t>(thing.y) * w + thing.x] = colour;
        // A town is wider than a tile: its neighbours on the row take its colour too.
        if (thing.kind == MapThing::Kind::Town)
            for (int dx : {-1, 1})
                if (map.inside(thing.x + dx, thing.y))
                    tiles[static_cast<std::size_t>(thing.y) * w + thing.x + dx] = colour;
    }
    MapPicture picture;
    picture.width = w * scale;
    picture.height = h * scale;
    // Three bytes a pixel with no padding between rows: a map of 36 by 36 at scale 4 gives 144 *
    // 144 * 3 = 62208 bytes.
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = tiles[static_cast<std::size_t>(y) * w + x];
            // Darkening comes after the things are painted, so they are dimmed with their tile and
            // not hidden. A fifth of grass (78, 140, 56) is (15, 28, 11). A negative `seenBy`
            // skips the test.
            if (seenBy >= 0 && !map.seenBy(x, y, seenBy))
                c = {static_cast<std::uint8_t>(c.r / 5), static_cast<std::uint8_t>(c.g / 5),
                     static_cast<std::uint8_t>(c.b / 5)};
            for (int sy = 0; sy < scale; ++sy) {
                // Start of this tile's run in one pixel row. For tile 2, 1 at scale 4 in a picture
                // 144 wide, with sy = 3, it is 3 * (7 * 144 + 8) = byte 3048.
                std::uint8_t* row = picture.rgb.data() +
                                    3 * (static_cast<std::size_t>(y * scale + sy) * picture.width +
                                         static_cast<std::size_t>(x) * scale);
                for (int sx = 0; sx < scale; ++sx) {
                    row[3 * sx] = c.r, row[3 * sx + 1] = c.g, row[3 * sx + 2] = c.b;
                }
            }
        }
    return picture;
}

} // namespace savefile
