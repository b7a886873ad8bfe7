// SPDX-License-Identifier: MIT
// libFuzzer entry point for the map's walk: any bytes, taken as a first-release save, either
// refuse with a sentence or walk to the last byte; a map that walks reads every object and
// flag inside its bytes, and its edits keep it walking. Built with clang by run_map_fuzz.sh,
// which the sanitizers watch for a read out of bounds.
#include "savefile/WorldMap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace savefile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SaveKind kind = *SaveKindOf("FUZZ.GM1");
    std::optional<WorldMap> map;
    const Outcome walk = WorldMap::Walk(kind, std::vector<std::uint8_t>(data, data + size), map);
    if (!walk.ok()) {
        if (walk.status != Status::MapUnreadable || walk.where.empty() || map) std::abort();
        return 0;
    }
    const MapLayout& at = map->layout();
    if (at.tiles + 12LL * map->width() * map->height() + 4 + 7LL * at.cellExtraCount + 4 !=
        static_cast<std::int64_t>(size))
        std::abort();
    for (int p = 0; p < kPlayerCount; ++p)
        if (map->seenCount(p) > map->width() * map->height()) std::abort();
    WorldMap edited = *map;
    for (const Capturable& object : map->capturables()) {
        int fx = 0, fy = 0, base = 0;
        if (WorldMap::FlagTile(object.kind, object.x, object.y, fx, fy, base) &&
            map->inside(fx, fy))
            (void)map->flagPieces(fx, fy);
        for (int owner = -1; owner < kPlayerCount; ++owner)
            (void)edited.setOwner(object.x, object.y, owner);
    }
    (void)edited.reveal(0);
    (void)edited.setArtifact(map->ultimateX() % map->width(), map->ultimateY() % map->height(), 3);
    (void)edited.setUltimatePosition(map->ultimateX(), map->ultimateY());
    std::optional<WorldMap> again;
    if (!WorldMap::Walk(kind, edited.bytes(), again).ok() ||
        edited.bytes().size() != map->bytes().size()) {
        std::fprintf(stderr, "an edit broke the walk\n");
        std::abort();
    }
    return 0;
}
