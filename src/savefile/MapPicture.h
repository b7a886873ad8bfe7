// SPDX-License-Identifier: MIT
// What the map shows, for the picture, the list beside it and the command line: every town,
// capturable object, hero, boat, resource, artifact and monster with its place, its owner's
// colour and a line a player reads ("Gold mine of Red", "25 × Archer"); and the map drawn as
// RGB pixels, a tile a square, darkened where a player has not looked.
#pragma once

#include "WorldMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace savefile {

struct MapThing {
    enum class Kind { Town, Capturable, Hero, Boat, Resource, Artifact, Monster };
    Kind kind = Kind::Town;
    int x = 0, y = 0;
    int colour = -1;  // the owner's colour 0..5; -1 neutral or nobody's
    int index = -1;   // the town's index, the capturable's record, the hero's slot
    std::string text; // "Gold mine of Red", "25 × Archer", in UTF-8 (names as Latin-1)
    // The parts `text` is made of, for a window that says it in the player's language.
    std::string name; // the town's or hero's name, as the save holds it
    int what = -1;    // the town's faction, the capturable's kind, the hero's class, the resource's
                      // kind, the artifact's code, the monster's creature code
    bool castle = false;     // a town: a castle built
    std::int64_t amount = 0; // the resource's amount, the monsters' count, the artifact's
                             // condition (the tile's extra value)
};

// Everything the picture shows, in rows then columns of the map (towns by their entrance).
std::vector<MapThing> MapThings(const WorldMap& map);
// "34, 12: grass, Gold mine of Red": the tile's place, its terrain and what stands there.
std::string TileLine(const WorldMap& map, const std::vector<MapThing>& things, int x, int y);
// An artifact's condition in words ("free", "guarded by Archer"): the `amount` of its MapThing.
std::string ArtifactCondition(int value);
// A creature's name by its code, "creature 200" for a code the game does not know.
std::string MapCreatureName(int code);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
extern const std::array<Rgb, kTerrainCount> kTerrainColours;
extern const std::array<Rgb, 6> kOwnerColours; // blue .. purple
extern const Rgb kNeutralColour;

struct MapPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // rows top to bottom, three bytes a pixel
    Rgb at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};
constexpr int kMaxPictureScale = 16;
// The map at `scale` pixels a tile (1..kMaxPictureScale); with `seenBy` a player index, the
// tiles that player has not seen are darkened (-1: as everyone sees it).
MapPicture DrawMap(const WorldMap& map, const std::vector<MapThing>& things, int seenBy, int scale);

} // namespace savefile
