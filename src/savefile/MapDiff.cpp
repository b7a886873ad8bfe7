// SPDX-License-Identifier: MIT
#include "MapDiff.h"

#include "Creatures.h"
#include "GameTables.h"
#include "PlayerRecord.h"

namespace savefile {

namespace {

// A text of the save layer's tables, which a window says as it translates them.
Sentence Named(std::string_view text) {
    return Sentence::Verbatim(std::string(text), Sentence::Kind::Name);
}

// The digits are grouped before they enter the sentence, so the number goes in as finished text
// and not as an argument to be formatted.
Sentence Grouped(std::int64_t value) {
    return Sentence::Verbatim(GroupedNumber(value));
}

// "Gold mine at 34, 12".
Sentence At(Sentence what, int x, int y) {
    return Say("savefile", "%1 at %2, %3").arg(std::move(what)).arg(x).arg(y);
}

// The owner is a player index, which only its own map can turn into a colour. A negative colour
// gives "neutral", so the table is not indexed with it.
Sentence OwnerWord(const WorldMap& map, int owner) {
    const int colour = map.playerColour(owner);
    return colour >= 0 ? Named(kColourNames[static_cast<std::size_t>(colour)])
                       : Say("savefile", "neutral");
}

// The row is checked three ways before it indexes kCreatures: not negative, below the count, and
// not the row that stands for no creature. A code that fails is told by its number.
Sentence Creature(int code) {
    const int row = CreatureCodeToIndex(code);
    return row >= 0 && row < kCreatureCount && row != kNoCreatureRow
               ? Named(kCreatures[static_cast<std::size_t>(row)].name)
               : Say("savefile", "Creature %1").arg(code);
}

Sentence Artifact(int code) {
    const std::string_view name = ArtifactName(code);
    return name.empty() ? Say("savefile", "artifact %1").arg(code) : Named(name);
}

// A pile of one of the resources, in kResourceNames' order.
Sentence Pile(int kind) {
    switch (kind) {
    case 0:
        return Say("savefile", "Wood pile");
    case 1:
        return Say("savefile", "Mercury pile");
    case 2:
        return Say("savefile", "Ore pile");
    case 3:
        return Say("savefile", "Sulfur pile");
    case 4:
        return Say("savefile", "Crystal pile");
    case 5:
        return Say("savefile", "Gems pile");
    case 6:
        return Say("savefile", "Gold pile");
    default:
        return Say("savefile", "Resource pile");
    }
}

// Fills the subject and the two values but leaves `field` as it is by default. The entries on seen
// tiles in CompareMaps do the reverse: they set `field` and carry no before and after.
Difference Told(Sentence subject, Sentence before, Sentence after) {
    Difference difference;
    difference.subject = std::move(subject);
    difference.before = std::move(before);
    difference.after = std::move(after);
    return difference;
}

} // namespace

// Works in four passes: owners of capturable objects, tiles seen, objects on the tiles, then the
// ultimate artifact. Each pass appends its sentences to `out` and reports the bytes behind them
// through `name`. A byte range is half-open, so a pass that reports a change without naming its
// bytes would leave them counted as other bytes as well.
void CompareMaps(const WorldMap& before, const WorldMap& after, std::vector<Difference>& out,
                 const std::function<void(std::int64_t, std::int64_t)>& name) {
    const MapLayout& at = before.layout();
    const std::vector<std::uint8_t>& a = before.bytes();
    const std::vector<std::uint8_t>& b = after.bytes();
    const auto named = [&](std::int64_t offset) { name(offset, offset + 1); };
    // Two saves of one length may still hold maps of other sizes or blocks in other places:
    // then their tiles are not compared one by one, and their bytes count as other bytes.
    const MapLayout& later = after.layout();
    // Past this check the offsets of `before` for the fog, the tiles and the cell extras serve to
    // index both `a` and `b`.
    if (at.width != later.width || at.height != later.height || at.fog != later.fog ||
        at.tiles != later.tiles || at.cellExtras != later.cellExtras)
        return;

    // Who owns what: the record, its copy and the flag pieces of its flag tile.
    const std::vector<Capturable> was = before.capturables();
    // Objects are paired by record number, not by their position in the two lists.
    for (const Capturable& now : after.capturables()) {
        const Capturable* old = nullptr;
        for (const Capturable& object : was)
            if (object.record == now.record) old = &object;
        // A record that is new, keeps its owner or lies at another place gives no entry. Without
        // the test on the place, two different objects under one record number would read as a
        // change of owner.
        if (!old || old->owner == now.owner || old->x != now.x || old->y != now.y) continue;
        out.push_back(Told(At(Named(CapturableCaption(now.kind)), now.x, now.y),
                           OwnerWord(before, old->owner), OwnerWord(after, now.owner)));
        // The owner is kept twice, so both bytes are named. For record 5 they are at.capturables +
        // 5 * kCapturableSize + 1 and at.ownerCopy + 5.
        named(at.capturables + now.record * kCapturableSize + 1);
        named(at.ownerCopy + now.record);
        int fx = 0, fy = 0, base = 0;
        // FlagTile fills fx and fy, which may fall outside the map for an object at its edge,
        // hence the check. The pieces of both saves are named because a flag may be present in
        // only one of them.
        if (WorldMap::FlagTile(now.kind, now.x, now.y, fx, fy, base) && after.inside(fx, fy))
            for (const std::vector<OverlayPiece>& pieces :
                 {before.flagPieces(fx, fy), after.flagPieces(fx, fy)})
                for (const OverlayPiece& piece : pieces)
                    named(piece.setOffset), named(piece.imageOffset);
    }

    // What each player has seen.
    const std::int64_t tiles = static_cast<std::int64_t>(before.width()) * before.height();
    for (int player = 0; player < kPlayerCount; ++player) {
        const int colour = after.playerColour(player);
        // This is a net count. When it is zero the player gets no entry and none of the fog bytes
        // are named on that player's account.
        const int more = after.seenCount(player) - before.seenCount(player);
        if (more == 0 || colour < 0) continue;
        Difference difference;
        difference.subject = Named(kColourNames[static_cast<std::size_t>(colour)]);
        // The sign goes into the words "more" or "fewer", so the number itself is made positive:
        // -1 becomes "sees 1 fewer tile".
        const std::string count = GroupedNumber(more > 0 ? more : -more);
        const bool one = more == 1 || more == -1;
        if (more > 0)
            difference.field = one ? Say("savefile", "sees %1 more tile").arg(count)
                                   : Say("savefile", "sees %1 more tiles").arg(count);
        else
            difference.field = one ? Say("savefile", "sees %1 fewer tile").arg(count)
                                   : Say("savefile", "sees %1 fewer tiles").arg(count);
        out.push_back(std::move(difference));
        // A fog byte holds one bit for each player. XOR leaves the bits that changed, and the mask
        // picks this player's: 0b0101 against 0b0111 gives 0b0010, which names the byte for player
        // 1 but not for player 0.
        for (std::int64_t i = 0; i < tiles; ++i)
            if ((a[static_cast<std::size_t>(at.fog + i)] ^
                 b[static_cast<std::size_t>(at.fog + i)]) &
                (1 << player))
                named(at.fog + i);
    }

    // What lies on the map.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            // Tiles are stored row by row. On a map 36 wide, tile 34, 12 is record 12 * 36 + 34 =
            // 466. The cast comes before the multiplication so that the offset is computed in 64
            // bits.
            const std::int64_t tile =
                at.tiles + (static_cast<std::int64_t>(y) * before.width() + x) * kTileSize;
            // The amounts below mean the same thing only while the object type is unchanged. Other
            // tiles are left out, and their bytes stay unnamed here.
            if (before.objectType(x, y) != after.objectType(x, y)) continue;
            if (const int kind = before.resourceKind(x, y);
                kind >= 0 && kind == after.resourceKind(x, y) &&
                before.resourceAmount(x, y) != after.resourceAmount(x, y)) {
                out.push_back(Told(At(Pile(kind), x, y), Grouped(before.resourceAmount(x, y)),
                                   Grouped(after.resourceAmount(x, y))));
                // The amount takes two bytes, tile + 4 and tile + 5; the end of the range is
                // exclusive. A monster's count below is named at the same place.
                name(tile + 4, tile + 6);
            }
            // The object image is the creature's code here. It has to be equal in both saves, or
            // the two counts would be of different creatures.
            if (before.monsterCount(x, y) >= 0 &&
                before.objectImage(x, y) == after.objectImage(x, y) &&
                before.monsterCount(x, y) != after.monsterCount(x, y)) {
                out.push_back(Told(At(Creature(before.objectImage(x, y)), x, y),
                                   Grouped(before.monsterCount(x, y)),
                                   Grouped(after.monsterCount(x, y))));
                name(tile + 4, tile + 6);
            }
            if (before.artifactCode(x, y) >= 0 &&
                before.artifactCode(x, y) != after.artifactCode(x, y)) {
                out.push_back(Told(Say("savefile", "Artifact at %1, %2").arg(x).arg(y),
                                   Artifact(before.artifactCode(x, y)),
                                   Artifact(after.artifactCode(x, y))));
                named(tile + kTileObjectImage);
                // The piece to the left exists only from the second column on; at x = 0 the
                // subtraction would land in the row above.
                if (x > 0) {
                    // The shadow piece: the tile's own picture, or one of its cell extras'.
                    const std::int64_t left = tile - kTileSize;
                    named(left + kTileObjectImage);
                    // A little-endian 16-bit index: the shift binds tighter than the OR, so bytes
                    // 0x34, 0x12 give 0x1234.
                    const int first = static_cast<int>(
                        b[static_cast<std::size_t>(left + kTileFirstCellExtra)] |
                        b[static_cast<std::size_t>(left + kTileFirstCellExtra + 1)] << 8);
                    // Follows the chain of cell extras in the later save. Each extra starts with
                    // the index of the next, 0 ends the chain, and the bound keeps an index past
                    // the block from being read.
                    for (int index = first; index != 0 && index < at.cellExtraCount;) {
                        const std::int64_t extra =
                            at.cellExtras + static_cast<std::int64_t>(index) * kCellExtraSize;
                        named(extra + kExtraObjectImage);
                        index = b[static_cast<std::size_t>(extra)] |
                                b[static_cast<std::size_t>(extra + 1)] << 8;
                    }
                }
                // The whole block of flags is named, not just the one that belongs to this
                // artifact.
                name(at.artifactFlags, at.artifactFlags + at.artifactFlagCount);
            }
        }

    // The ultimate artifact, and the computer players' guesses reset with its move.
    // The eight are the artifacts 0..7 of the game's list, the Golden Goose last.
    const auto ultimateName = [](int code) {
        return code == kNoUltimate ? Say("savefile", "dug up") : Artifact(code);
    };
    // The code and the place are compared separately, so one pair of saves can give two entries
    // under the same subject.
    if (before.ultimateCode() != after.ultimateCode()) {
        out.push_back(Told(Say("savefile", "Ultimate artifact"),
                           ultimateName(before.ultimateCode()),
                           ultimateName(after.ultimateCode())));
        named(at.ultimate + 2);
    }
    if (before.ultimateX() != after.ultimateX() || before.ultimateY() != after.ultimateY()) {
        out.push_back(Told(
            Say("savefile", "Ultimate artifact"),
            Say("savefile", "buried at %1, %2").arg(before.ultimateX()).arg(before.ultimateY()),
            Say("savefile", "buried at %1, %2").arg(after.ultimateX()).arg(after.ultimateY())));
        // The two bytes before the code hold the place; the code itself, at + 2, is named above.
        name(at.ultimate, at.ultimate + 2);
        // Three bytes, 64 to 66, are named in the record of each player, whether or not they
        // differ.
        for (int p = 0; p < kPlayerCount; ++p) {
            const std::int64_t record = PlayerRecordOffset(before.kind(), p);
            name(record + 64, record + 67);
        }
    }
}

} // namespace savefile
