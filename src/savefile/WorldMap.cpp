// SPDX-License-Identifier: MIT
#include "WorldMap.h"

#include "GameTables.h"
#include "LittleEndian.h"
#include "PlayerRecord.h"
#include "TownTable.h"

#include <algorithm>

namespace savefile {

// The names follow the order of the boundaries in TerrainOf. Beach comes last because it has no
// boundary there and takes whatever is left.
const std::array<std::string_view, kTerrainCount> kTerrainNames{
    "water", "grass", "snow", "swamp", "lava", "desert", "dirt", "wasteland", "beach"};

// The boundaries are inclusive and the first one not exceeded wins. Ground 100 is past 29 and 91
// but not 145, so it gives position 2; 415 and above fall through to beach.
Terrain TerrainOf(int groundIndex) {
    // The last ground picture of each terrain, in the game's order.
    constexpr std::array<int, kTerrainCount - 1> kLast{29, 91, 145, 207, 261, 320, 360, 414};
    for (std::size_t t = 0; t < kLast.size(); ++t)
        if (groundIndex <= kLast[t]) return static_cast<Terrain>(t);
    return Terrain::Beach;
}

namespace {

struct KindWords {
    int kind;
    std::string_view key, caption;
};
// The table also decides which kinds count as known, since Capturable::editable looks them up
// here. A kind added here becomes editable unless it is excluded there, and then FlagTile needs a
// case for it too.
constexpr std::array<KindWords, 10> kKindWords{{
    {kSawmill, "sawmill", "Sawmill"},
    {kAlchemistLab, "alchemistLab", "Alchemist lab"},
    {kOreMine, "oreMine", "Ore mine"},
    {kSulfurMine, "sulfurMine", "Sulfur mine"},
    {kCrystalMine, "crystalMine", "Crystal mine"},
    {kGemsMine, "gemsMine", "Gems mine"},
    {kGoldMine, "goldMine", "Gold mine"},
    {kLighthouse, "lighthouse", "Lighthouse"},
    {kDragonCity, "dragonCity", "Dragon city"},
    {kAbandonedMine, "abandonedMine", "Abandoned mine"},
}};

// An unknown kind gives nullptr, which CapturableKey and CapturableCaption turn into an empty
// view.
const KindWords* WordsOf(int kind) {
    for (const KindWords& words : kKindWords)
        if (words.kind == kind) return &words;
    return nullptr;
}

constexpr std::int32_t kBoatsSize = 48 * 8 + 48; // the boats and their "built" bytes
// Together with the boats this makes 432 + 48 = 480 bytes between the artifact flags and the
// ultimate artifact.
constexpr std::int32_t kObeliskMasksSize = 48;
constexpr std::int32_t kRumourTextSize = 301;
constexpr std::int32_t kAfterRumourSize = 24;
// The header follows the 8 bytes of width and height. The expansion kinds have four more bytes in
// front of those, hence 12.
constexpr std::int32_t kMapHeaderOriginal = 8;
constexpr std::int32_t kMapHeaderExpansion = 12;
constexpr std::int32_t kHeaderName = 58;
constexpr std::int32_t kHeaderNameSize = 60;
// In a player record: a computer player's guess at the ultimate artifact (chance, x, y).
constexpr std::int32_t kGuessChanceOffset = 64;
constexpr std::int32_t kGuessXOffset = 65;
constexpr std::int32_t kGuessYOffset = 66;
constexpr int kUltimateMargin = 9;
// Twelve bits: the part of a tile's extra value that holds a monster count.
constexpr int kMaxMonsterCount = 4095;
// Thirteen bits: what remains of a 16-bit word above the three low bits that belong to the tile.
constexpr int kMaxExtraValue = 0x1FFF;
constexpr int kGoldUnit = 100;

// A reader over the save that says where it stopped when a block does not fit.
class Walker {
public:
    // Holds a reference, so the vector must outlive the walker and must not be moved away while
    // the walker is still in use.
    explicit Walker(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // The next byte to read. has() leaves it alone, while the reading methods advance it; Walk
    // also sets it directly to jump over blocks of known size.
    std::int64_t at = 0;
    // Meaningful only after has(), marker() or list() has returned false.
    Sentence failure;

    // `what` is the block, as the sentence names it ("the rumour text").
    bool has(std::int64_t count, const Sentence& what) {
        // Comparing `count` with the bytes left, and not `at + count` with the size, cannot
        // overflow even for a huge count. A negative count is refused as well.
        if (count >= 0 && at <= size() && count <= size() - at) return true;
        failure = Say("savefile", "%1 at byte %2 reaches past the end of the file (%3 bytes)")
                      .arg(what)
                      .arg(at)
                      .arg(size());
        return false;
    }
    // Does not test the bounds, so has() must come first. The value is signed: four FF bytes read
    // as -1, which lets Walk catch absurd counts with a test for negative numbers.
    std::int32_t int32() {
        const auto value =
            static_cast<std::int32_t>(GetLE(bytes_, static_cast<std::size_t>(at), 4));
        at += 4;
        return value;
    }
    // Sign-extends, so the bytes FF FF give -1 and not 65535. As with int32(), the caller tests
    // the bounds.
    int int16() {
        const auto value =
            static_cast<std::int16_t>(GetLE(bytes_, static_cast<std::size_t>(at), 2));
        at += 2;
        return value;
    }
    bool marker(const Sentence& after) {
        if (!has(4, Say("savefile", "the marker after %1").arg(after))) return false;
        // Kept because int32() moves the cursor; the message should name the byte where the marker
        // was expected.
        const std::int64_t where = at;
        if (int32() == kMapMarker) return true;
        failure =
            Say("savefile", "the marker after %1 is missing at byte %2").arg(after).arg(where);
        return false;
    }
    // A rumour, timed-event or map-event list: its count is the low 16 bits of a 4-byte field.
    bool list(const Sentence& what) {
        if (!has(4, what)) return false;
        const std::int64_t where = at;
        // The high half of the field is dropped: 0x00010003 counts as 3 entries. The low half is
        // then taken as signed, so 0xFFFF is -1 and is refused below.
        const int count = static_cast<std::int16_t>(int32() & 0xFFFF);
        if (count < 0) {
            failure = Say("savefile", "%1 at byte %2 has a negative count (%3)")
                          .arg(what)
                          .arg(where)
                          .arg(count);
            return false;
        }
        // Entries take two bytes each, so a list of 3 moves the cursor by 4 + 6 = 10 bytes in all.
        if (!has(2 * static_cast<std::int64_t>(count), what)) return false;
        at += 2 * static_cast<std::int64_t>(count);
        return true;
    }
    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// An object whose owner is written, as a sentence names it: "the gold mine at 5, 5".
Sentence TheObject(int kind) {
    // Each name carries its article, so it can be set into a longer sentence as an argument.
    // setOwner asks for it after the test for editable kinds, so the default is not reached from
    // there.
    switch (kind) {
    case kSawmill:
        return Say("savefile", "the sawmill");
    case kAlchemistLab:
        return Say("savefile", "the alchemist lab");
    case kOreMine:
        return Say("savefile", "the ore mine");
    case kSulfurMine:
        return Say("savefile", "the sulfur mine");
    case kCrystalMine:
        return Say("savefile", "the crystal mine");
    case kGemsMine:
        return Say("savefile", "the gems mine");
    case kGoldMine:
        return Say("savefile", "the gold mine");
    case kLighthouse:
        return Say("savefile", "the lighthouse");
    default:
        return Say("savefile", "the object");
    }
}

// Why the owner of an object of `kind` is not written.
Sentence OwnerNotWritten(int kind) {
    // setOwner comes here for each kind that is not editable, so the default also serves kinds
    // that have no entry in the word table and can be named by number alone.
    switch (kind) {
    case kDragonCity:
        return Say("savefile", "the owner of dragon cities is not written: how the game flags "
                               "them is not known well enough");
    case kAbandonedMine:
        return Say("savefile", "the owner of abandoned mines is not written: how the game flags "
                               "them is not known well enough");
    default:
        return Say("savefile", "the owner of objects of kind %1 is not written: how the game "
                               "flags them is not known well enough")
            .arg(kind);
    }
}

// Used wherever playerColour gives -1, which covers an index out of range as well as a player
// without a valid colour.
Sentence TakesNoPart(int player) {
    return Say("savefile", "player %1 takes no part in this game").arg(player);
}

std::string Position(int x, int y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

Sentence OffTheMap(int x, int y) {
    return Say("savefile", "tile %1 is off the map").arg(Position(x, y));
}

} // namespace

std::string_view CapturableKey(int kind) {
    const KindWords* words = WordsOf(kind);
    return words ? words->key : std::string_view();
}

std::string_view CapturableCaption(int kind) {
    const KindWords* words = WordsOf(kind);
    return words ? words->caption : std::string_view();
}

// setOwner relies on this test when it ignores the result of FlagTile: each kind that passes here
// has a flag position there.
bool Capturable::editable() const {
    return kind != kDragonCity && kind != kAbandonedMine && WordsOf(kind) != nullptr;
}

// Finds where each block of the map lies by following the save from its start, since the tiles
// come after blocks of varying length. The walk must end exactly at the end of the file. After
// that the cell-extra chains and the capturables' positions are checked, and only then is `out`
// set. The getters and setters index with the offsets found here, so a check removed here is a
// check they lose.
Outcome WorldMap::Walk(const SaveKind& kind, std::vector<std::uint8_t> bytes,
                       std::optional<WorldMap>& out) {
    // The English text is taken first, because the sentence itself is moved into `why` afterwards.
    const auto refuse = [](Sentence where) {
        Outcome refused = Outcome::Of(Status::MapUnreadable);
        refused.where = where.english();
        refused.why = std::move(where);
        return refused;
    };
    // Up to the ultimate artifact each block has a fixed size for its kind, so these offsets are
    // added up and not walked.
    MapLayout layout;
    layout.header = kind.expansion ? kMapHeaderExpansion : kMapHeaderOriginal;
    layout.capturables = TownBlockOffset(kind) + kTownBlockSize;
    layout.ownerCopy = layout.capturables + kCapturableCount * kCapturableSize;
    layout.artifactFlags = layout.ownerCopy + kCapturableCount;
    layout.artifactFlagCount = kind.expansion ? kArtifactFlagsExpansion : kArtifactFlagsOriginal;
    layout.ultimate =
        layout.artifactFlags + layout.artifactFlagCount + kBoatsSize + kObeliskMasksSize;

    Walker walk(bytes);
    // The width stands at byte 0, or at byte 4 in the expansion kinds.
    const std::int64_t sizes = kind.expansion ? 4 : 0;
    walk.at = sizes;
    if (!walk.has(8, Say("savefile", "the map's width and height"))) return refuse(walk.failure);
    // The two reads run in the order written, so the width takes the first four bytes and the
    // height the next four.
    const std::int32_t width = walk.int32(), height = walk.int32();
    // Positions of capturables and of the ultimate artifact are single bytes, so a side above 255
    // would have tiles they could not name. The limit also keeps the tile count small, at most 255
    // x 255 = 65025.
    if (width <= 0 || height <= 0 || width > 255 || height > 255)
        return refuse(Say("savefile", "the map's size %1 x %2 at byte %3 is no map's")
                          .arg(width)
                          .arg(height)
                          .arg(sizes));
    layout.width = width, layout.height = height;

    walk.at = layout.ultimate;
    // Passing this test also proves that everything before the rumour text lies inside the file,
    // including the capturables, the owner copy and the artifact flags that are read later without
    // a test.
    if (!walk.has(kUltimateSize + kRumourTextSize + kAfterRumourSize,
                  Say("savefile", "the rumour text")))
        return refuse(walk.failure);
    walk.at += kUltimateSize + kRumourTextSize + kAfterRumourSize;
    // The order is that of the file, and || stops at the first failure, so `failure` names the
    // block where the walk went wrong. One marker closes all three lists.
    if (!walk.list(Say("savefile", "the rumour list")) ||
        !walk.list(Say("savefile", "the timed-event list")) ||
        !walk.list(Say("savefile", "the map-event list")) ||
        !walk.marker(Say("savefile", "the map-event list")))
        return refuse(walk.failure);
    const Sentence extrasCount = Say("savefile", "the number of map extras");
    if (!walk.has(4, extrasCount)) return refuse(walk.failure);
    const std::int64_t slotsAt = walk.at;
    const std::int32_t slots = walk.int32();
    if (slots < 0)
        return refuse(Say("savefile", "the number of map extras at byte %1 is negative (%2)")
                          .arg(slotsAt)
                          .arg(slots));
    // This marker belongs to the count. The loop then expects one before each slot, and one more
    // closes the block: with 3 slots that is two markers, slot 1, a marker, slot 2 and a last
    // marker. With 0 or 1 slots the loop does not run and just the two outer markers remain.
    if (!walk.marker(extrasCount)) return refuse(walk.failure);
    // Slot 0 is never written. Each slot takes at least six bytes, so a count too large for
    // the file ends at the file's end, not after four billion turns.
    for (std::int32_t slot = 1; slot < slots; ++slot) {
        const Sentence what = Say("savefile", "map extra %1").arg(slot);
        if (!walk.marker(Say("savefile", "map extra %1").arg(slot - 1)) || !walk.has(2, what))
            return refuse(walk.failure);
        const std::int64_t sizeAt = walk.at;
        // The size counts the bytes after this field. Zero is allowed and leaves the cursor right
        // behind the field.
        const int size = walk.int16();
        if (size < 0)
            return refuse(Say("savefile", "map extra %1's size at byte %2 is negative")
                              .arg(slot)
                              .arg(sizeAt));
        if (!walk.has(size, what)) return refuse(walk.failure);
        walk.at += size;
    }
    if (!walk.marker(Say("savefile", "the map extras"))) return refuse(walk.failure);
    // Widened before the multiplication, as the later products with the tile size build on it.
    const std::int64_t tileCount = static_cast<std::int64_t>(width) * height;
    // The fog has one byte per tile, row by row, with one bit per player in each.
    layout.fog = walk.at;
    const Sentence fog = Say("savefile", "the fog of war");
    if (!walk.has(tileCount, fog)) return refuse(walk.failure);
    walk.at += tileCount;
    if (!walk.marker(fog) || !walk.has(8, Say("savefile", "the second width and height")))
        return refuse(walk.failure);
    const std::int64_t againAt = walk.at;
    const std::int32_t widthAgain = walk.int32(), heightAgain = walk.int32();
    // The save repeats the map's size just before the tiles. A difference means the walk has lost
    // its place or the save is damaged, and either way the tile offsets could not be relied on.
    if (widthAgain != width || heightAgain != height)
        return refuse(
            Say("savefile",
                "the width and height at byte %1 (%2 x %3) are not the header's (%4 x %5)")
                .arg(againAt)
                .arg(widthAgain)
                .arg(heightAgain)
                .arg(width)
                .arg(height));
    layout.tiles = walk.at;
    if (!walk.has(tileCount * kTileSize, Say("savefile", "the tiles"))) return refuse(walk.failure);
    walk.at += tileCount * kTileSize;
    if (!walk.has(4, Say("savefile", "the number of cell extras"))) return refuse(walk.failure);
    const std::int64_t countAt = walk.at;
    const std::int32_t cellExtras = walk.int32();
    if (cellExtras < 0)
        return refuse(Say("savefile", "the number of cell extras at byte %1 is negative (%2)")
                          .arg(countAt)
                          .arg(cellExtras));
    // Entry 0 starts here and counts in the block's size, although an index of 0 in a chain means
    // its end.
    layout.cellExtras = walk.at;
    layout.cellExtraCount = cellExtras;
    const Sentence cellExtraBlock = Say("savefile", "the cell extras");
    if (!walk.has(static_cast<std::int64_t>(cellExtras) * kCellExtraSize, cellExtraBlock))
        return refuse(walk.failure);
    walk.at += static_cast<std::int64_t>(cellExtras) * kCellExtraSize;
    if (!walk.marker(cellExtraBlock)) return refuse(walk.failure);
    // Bytes left over show that some length was misread even though the markers matched, so the
    // save is refused. One byte and several bytes have separate sentences for the sake of grammar
    // and translation.
    if (walk.at != walk.size())
        return refuse(
            (walk.size() - walk.at == 1
                 ? Say("savefile", "the map ends at byte %1, but the file has %2 more byte")
                 : Say("savefile", "the map ends at byte %1, but the file has %2 more bytes"))
                .arg(walk.at)
                .arg(walk.size() - walk.at));

    // Every chain of cell extras stays inside the block, ends, shares no entry and passes
    // through no free one: the edits follow them.
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(cellExtras), 0);
    // `reached` is shared by the chains of all tiles, so an entry met twice is either a loop or a
    // piece used by two tiles, and both are refused. As each step marks a new entry, even a
    // damaged chain ends after at most `cellExtras` steps.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::int64_t tile =
                layout.tiles + (static_cast<std::int64_t>(y) * width + x) * kTileSize;
            int index = static_cast<int>(
                GetLE(bytes, static_cast<std::size_t>(tile + kTileFirstCellExtra), 2));
            while (index != 0) {
                // The range test must stay in front: it keeps the lookup in `reached` inside the
                // vector.
                if (index >= cellExtras || reached[static_cast<std::size_t>(index)])
                    return refuse(
                        (index >= cellExtras
                             ? Say("savefile", "the cell extras of tile %1 point past their block")
                             : Say("savefile", "the cell extras of tile %1 run into another chain"))
                            .arg(Position(x, y)));
                reached[static_cast<std::size_t>(index)] = 1;
                index = static_cast<int>(GetLE(
                    bytes,
                    static_cast<std::size_t>(layout.cellExtras +
                                             static_cast<std::int64_t>(index) * kCellExtraSize),
                    2));
                // A free entry is known by the value in its link, so it can be recognized only
                // after that link has been read.
                if (index == kFreeCellExtra)
                    return refuse(
                        Say("savefile", "the cell extras of tile %1 pass through a free entry")
                            .arg(Position(x, y)));
            }
        }
    // The ultimate artifact's tile and every used capturable's action tile are on the map.
    for (int record = 0; record < kCapturableCount; ++record) {
        const std::size_t at =
            static_cast<std::size_t>(layout.capturables + record * kCapturableSize);
        // The same test as in capturables(): a record skipped here is skipped there too, so each
        // object that method returns has had its position checked.
        if (bytes[at + 1] == 0xFF && bytes[at + 2] == 0xFF) continue;
        if (bytes[at + 5] >= width || bytes[at + 6] >= height)
            return refuse(Say("savefile", "capturable object %1 lies off the map (%2)")
                              .arg(record)
                              .arg(Position(bytes[at + 5], bytes[at + 6])));
    }
    // The layout holds offsets and no pointers, so it stays valid after the bytes move. Nothing
    // may read `bytes` or `walk` after this line.
    out.emplace(WorldMap(kind, std::move(bytes), layout));
    return {};
}

// Measures the file first and refuses one above the limit before a buffer of that size is asked
// for. The second read then fetches the whole save along with the save's own check.
Outcome WorldMap::Read(const std::string& path, std::optional<WorldMap>& out) {
    const std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return Outcome::Of(Status::UnknownKind);
    std::vector<std::uint8_t> bytes;
    std::int64_t size = 0;
    if (Outcome sized = ReadSaveBlock(path, 0, 0, bytes, &size); !sized.ok()) return sized;
    if (size > kLongestSave) {
        Outcome tooLarge = Outcome::Of(Status::TooLarge);
        tooLarge.size = size;
        return tooLarge;
    }
    if (Outcome read = ReadCheckedHead(path, size, bytes); !read.ok()) return read;
    return Walk(*kind, std::move(bytes), out);
}

// Tiles lie row by row: on a map 36 wide, tile 5, 2 is number 2 * 36 + 5 = 77. The position is not
// tested, so callers must stay on the map.
std::int64_t WorldMap::tileOffset(int x, int y) const {
    return layout_.tiles + (static_cast<std::int64_t>(y) * width() + x) * kTileSize;
}

std::int64_t WorldMap::extraOffset(int index) const {
    return layout_.cellExtras + static_cast<std::int64_t>(index) * kCellExtraSize;
}

// Gives the two bytes as an unsigned value, 0 to 65535. Links and tile words need this, while
// owners are single bytes read as signed.
int WorldMap::word(std::int64_t offset) const {
    return static_cast<int>(GetLE(bytes_, static_cast<std::size_t>(offset), 2));
}

void WorldMap::putWord(std::int64_t offset, int value) {
    PutLE(bytes_, static_cast<std::size_t>(offset), 2, static_cast<std::uint32_t>(value));
}

// Stops at the first zero byte, or after the full 60 bytes when the name fills its field without
// one.
std::string WorldMap::name() const {
    std::string text;
    for (std::int64_t i = 0; i < kHeaderNameSize; ++i) {
        const std::uint8_t byte = byteAt(layout_.header + kHeaderName + i);
        if (byte == 0) break;
        text += static_cast<char>(byte);
    }
    return text;
}

// Besides the colour this answers whether a player takes part: the setters refuse a player for
// whom it gives -1.
int WorldMap::playerColour(int player) const {
    if (player < 0 || player >= kPlayerCount) return -1;
    const int colour = byteAt(PlayerRecordOffset(kind_, player) + kColourOffset);
    return colour < kColourCount ? colour : -1;
}

// The test for a negative colour matters: players without a colour give -1, so asking for -1 would
// otherwise match the first of them.
int WorldMap::playerOfColour(int colour) const {
    for (int p = 0; p < kPlayerCount; ++p)
        if (colour >= 0 && playerColour(p) == colour) return p;
    return -1;
}

int WorldMap::ground(int x, int y) const {
    return word(tileOffset(x, y) + kTileGround);
}
int WorldMap::objectType(int x, int y) const {
    return byteAt(tileOffset(x, y) + kTileType);
}
int WorldMap::objectImage(int x, int y) const {
    return byteAt(tileOffset(x, y) + kTileObjectImage);
}
// The low three bits belong to the tile and are dropped: a word of 83 holds the value 10, with 3
// in the tile's bits.
int WorldMap::extraValue(int x, int y) const {
    return word(tileOffset(x, y) + kTileExtra) >> 3;
}
int WorldMap::fog(int x, int y) const {
    return byteAt(layout_.fog + static_cast<std::int64_t>(y) * width() + x);
}

// Counts the tiles whose fog byte has the player's bit set. The index is used directly as a shift,
// so it must be that of a real player.
int WorldMap::seenCount(int player) const {
    const auto from = bytes_.begin() + layout_.fog;
    return static_cast<int>(
        std::count_if(from, from + static_cast<std::ptrdiff_t>(width()) * height(),
                      [player](std::uint8_t fog) { return (fog >> player) & 1; }));
}

std::vector<Capturable> WorldMap::capturables() const {
    std::vector<Capturable> found;
    for (int record = 0; record < kCapturableCount; ++record) {
        const std::int64_t at = layout_.capturables + record * kCapturableSize;
        if (byteAt(at + 1) == 0xFF && byteAt(at + 2) == 0xFF) continue; // unused: FF x 7
        Capturable object;
        object.record = record;
        // Signed, so that the FF of a neutral object becomes -1. setOwner turns -1 back into FF.
        object.owner = static_cast<std::int8_t>(byteAt(at + 1));
        object.kind = byteAt(at + 2);
        object.x = byteAt(at + 5);
        object.y = byteAt(at + 6);
        found.push_back(object);
    }
    return found;
}

// Compares with the object's action tile, not with the other tiles its picture covers. If two
// records share a tile, the lower record number wins.
std::optional<Capturable> WorldMap::capturableAt(int x, int y) const {
    for (const Capturable& object : capturables())
        if (object.x == x && object.y == y) return object;
    return std::nullopt;
}

// Signed like Capturable::owner, so the two can be compared directly, neutral objects included.
int WorldMap::ownerCopy(int record) const {
    return static_cast<std::int8_t>(byteAt(layout_.ownerCopy + record));
}

// Gives the tile that carries the flag and the flag picture of colour 0; the owner's colour is
// added to `base`. A sawmill entered at 5, 5 has its flag at 6, 4, and colour 3 there is picture
// 28 + 3 = 31. For an unknown kind it returns false and leaves `base` as it was.
bool WorldMap::FlagTile(int kind, int x, int y, int& flagX, int& flagY, int& base) {
    flagX = x, flagY = y;
    switch (kind) {
    case kSawmill:
        flagX = x + 1, flagY = y - 1, base = 28;
        return true;
    case kAlchemistLab:
        flagY = y - 1, base = 21;
        return true;
    case kOreMine:
    case kSulfurMine:
    case kCrystalMine:
    case kGemsMine:
    case kGoldMine:
    case kAbandonedMine:
        // The flag of a mine is on the entrance tile itself, so the position set at the top
        // stands.
        base = 14;
        return true;
    case kLighthouse:
        base = 42;
        return true;
    case kDragonCity:
        flagX = x - 1, flagY = y - 3, base = 35;
        return true;
    default:
        return false;
    }
}

// Lists the places of the overlay pieces, not their values: the tile's own first, then those of
// its cell extras in chain order. setOwner takes the first that fits, so this order decides where
// a flag goes.
std::vector<OverlayPiece> WorldMap::overlaySlots(int x, int y) const {
    std::vector<OverlayPiece> slots;
    const std::int64_t tile = tileOffset(x, y);
    slots.push_back({tile + kTileOverlaySet, tile + kTileOverlayImage});
    // The walk checked that every chain ends inside the block.
    for (int index = word(tile + kTileFirstCellExtra); index != 0;
         index = word(extraOffset(index) + kExtraNext))
        slots.push_back(
            {extraOffset(index) + kExtraOverlaySet, extraOffset(index) + kExtraOverlayImage});
    return slots;
}

// The tileset number sits above the two low bits of the set byte, hence the shift. A slot with the
// flag tileset but no image shows nothing and is left out.
std::vector<OverlayPiece> WorldMap::flagPieces(int x, int y) const {
    std::vector<OverlayPiece> flags;
    for (const OverlayPiece& slot : overlaySlots(x, y))
        if ((byteAt(slot.setOffset) >> 2) == kFlagTileset && byteAt(slot.imageOffset) != kNoImage)
            flags.push_back(slot);
    return flags;
}

// Testing the position first lets setOwner ask about the tile above a flag in the top row, where y
// is -1: the answer is simply false.
bool WorldMap::lateOverlay(int x, int y) const {
    return inside(x, y) && (byteAt(tileOffset(x, y) + kTileOverlaySet) & kLateOverlayBit);
}

int WorldMap::ultimateX() const {
    return byteAt(layout_.ultimate);
}
int WorldMap::ultimateY() const {
    return byteAt(layout_.ultimate + 1);
}
// Signed, so a stored FF reads as -1. The setters compare the result with kNoUltimate before they
// change anything.
int WorldMap::ultimateCode() const {
    return static_cast<std::int8_t>(byteAt(layout_.ultimate + 2));
}

// On a map 36 wide, x may run from 9 to 26. The margin test comes first and also rejects positions
// off the map, so the tile is not looked up for those.
bool WorldMap::ultimatePlaceable(int x, int y) const {
    if (x < kUltimateMargin || y < kUltimateMargin || x > width() - 1 - kUltimateMargin ||
        y > height() - 1 - kUltimateMargin)
        return false;
    const std::int64_t tile = tileOffset(x, y);
    return terrain(x, y) != Terrain::Water && byteAt(tile + kTileObjectImage) == kNoImage &&
           byteAt(tile + kTileOverlayImage) == kNoImage;
}

// Pictures come in pairs, so halving drops the lowest bit and leaves the kind. The type must match
// together with its action bit, which rules out tiles that carry the type without it.
int WorldMap::resourceKind(int x, int y) const {
    return objectType(x, y) == (kObjectResource | kActionTile) ? objectImage(x, y) >> 1 : -1;
}

// Gold is stored in hundreds: a value of 5 is 500 gold, but 5 of any other resource.
int WorldMap::resourceAmount(int x, int y) const {
    const int kind = resourceKind(x, y);
    if (kind < 0) return -1;
    return extraValue(x, y) * (kind == kGold ? kGoldUnit : 1);
}

// The mask drops bit 12 of the value: 4106 is 4096 + 10 and means 10 creatures.
int WorldMap::monsterCount(int x, int y) const {
    if (objectType(x, y) != (kObjectMonster | kActionTile)) return -1;
    return extraValue(x, y) & kMaxMonsterCount;
}

// Reverses what setArtifact stores: code 7 is picture 15, and 15 >> 1 is 7 again.
int WorldMap::artifactCode(int x, int y) const {
    return objectType(x, y) == (kObjectArtifact | kActionTile) ? objectImage(x, y) >> 1 : -1;
}

Outcome WorldMap::reveal(int player) {
    // This also keeps the shift below in range, as an index that is no player's has no colour.
    if (playerColour(player) < 0) return Refused(TakesNoPart(player));
    const auto from = bytes_.begin() + layout_.fog;
    // ORs in one bit per tile, so what the other players have seen stays as it is, and revealing
    // twice changes nothing more.
    std::for_each(
        from, from + static_cast<std::ptrdiff_t>(width()) * height(),
        [player](std::uint8_t& fog) { fog = static_cast<std::uint8_t>(fog | 1 << player); });
    return {};
}

// Changes an owner in three places: the capturable record, the owner copy and the flag on the map.
// Each refusal comes before the first write, so a refused edit leaves the map as it was.
Outcome WorldMap::setOwner(int x, int y, int owner) {
    const std::optional<Capturable> object = capturableAt(x, y);
    if (!object)
        return Refused(
            Say("savefile", "no mine, sawmill, alchemist lab or lighthouse has its entrance at %1")
                .arg(Position(x, y)));
    // Comes before the test for editable kinds, so making an already neutral dragon city neutral
    // succeeds without a change.
    if (owner < 0 && object->owner < 0) return {}; // neutral already: no flag to take down
    if (!object->editable()) return Refused(OwnerNotWritten(object->kind));
    if (owner >= 0 && playerColour(owner) < 0) return Refused(TakesNoPart(owner));
    int flagX = 0, flagY = 0, base = 0;
    FlagTile(object->kind, x, y, flagX, flagY, base);
    // A sawmill in the last column or an alchemist lab in the top row would put its flag outside
    // the tiles.
    if (!inside(flagX, flagY))
        return Refused(Say("savefile", "the flag of %1 at %2 would lie off the map")
                           .arg(TheObject(object->kind))
                           .arg(Position(x, y)));

    // The flag goes into the first slot that is empty or holds a flag: the tile's own, then
    // its cell extras'. Taking a new cell extra would make the file longer.
    std::optional<OverlayPiece> chosen;
    // An existing flag is reused, so a change of owner replaces the picture. A slot that holds
    // some other overlay is passed over, because writing there would erase part of the map's
    // picture.
    for (const OverlayPiece& slot : overlaySlots(flagX, flagY))
        if (byteAt(slot.imageOffset) == kNoImage || (byteAt(slot.setOffset) >> 2) == kFlagTileset) {
            chosen = slot;
            break;
        }
    if (!chosen)
        return Refused(Say("savefile", "%1 at %2 has no room for a flag on the map: the game "
                                       "would add a piece to the save, and this editor never "
                                       "changes a save's length")
                           .arg(TheObject(object->kind))
                           .arg(Position(x, y)));

    const std::int64_t record = layout_.capturables + object->record * kCapturableSize;
    // An owner of -1 becomes FF, the neutral mark that capturables() and ownerCopy() turn back
    // into -1.
    bytes_[static_cast<std::size_t>(record + 1)] = static_cast<std::uint8_t>(owner);
    bytes_[static_cast<std::size_t>(layout_.ownerCopy + object->record)] =
        static_cast<std::uint8_t>(owner);
    // An alchemist lab sets the bit each time, and a sawmill or lighthouse does not set it at all.
    // The mines take it from the tile above their flag.
    const bool late =
        object->kind == kAlchemistLab ||
        (object->kind != kSawmill && object->kind != kLighthouse && lateOverlay(flagX, flagY - 1));
    // Without an owner the tileset is 0 and the image is kNoImage, which makes the slot empty
    // again for a later flag.
    const int set = owner >= 0 ? kFlagTileset : 0;
    // The layer bits are cleared, then the late-overlay bit follows the kind's rule.
    bytes_[static_cast<std::size_t>(chosen->setOffset)] =
        static_cast<std::uint8_t>(set << 2 | (late ? kLateOverlayBit : 0));
    // The picture follows the owner's colour, not the player number: player 0 playing colour 3
    // gets base + 3.
    bytes_[static_cast<std::size_t>(chosen->imageOffset)] =
        static_cast<std::uint8_t>(owner >= 0 ? base + playerColour(owner) : kNoImage);
    return {};
}

Outcome WorldMap::setResourceAmount(int x, int y, int amount) {
    if (!inside(x, y)) return Refused(OffTheMap(x, y));
    const int kind = resourceKind(x, y);
    if (kind < 0) return Refused(Say("savefile", "no resource lies at %1").arg(Position(x, y)));
    const int unit = kind == kGold ? kGoldUnit : 1;
    // The least amount is one unit, so a pile cannot be emptied. Gold runs up to 8191 * 100 =
    // 819100, and 150 gold is refused because it is not a whole number of hundreds.
    if (amount < unit || amount > kMaxExtraValue * unit || amount % unit != 0)
        return Refused(kind == kGold
                           ? Say("savefile", "a gold pile holds 100 to %1 gold, in hundreds")
                                 .arg(kMaxExtraValue * unit)
                           : Say("savefile", "a resource pile holds 1 to %1").arg(kMaxExtraValue));
    const std::int64_t at = tileOffset(x, y) + kTileExtra;
    // Puts the value above the tile's three low bits and keeps those: with 3 in them, an amount of
    // 20 is stored as 20 * 8 + 3 = 163.
    putWord(at, (word(at) & 0x7) | (amount / unit) << 3);
    return {};
}

Outcome WorldMap::setMonsterCount(int x, int y, int count) {
    if (!inside(x, y)) return Refused(OffTheMap(x, y));
    if (monsterCount(x, y) < 0)
        return Refused(Say("savefile", "no monster stands at %1").arg(Position(x, y)));
    if (count < 1 || count > kMaxMonsterCount)
        return Refused(
            Say("savefile", "a monster stack holds 1 to %1 creatures").arg(kMaxMonsterCount));
    // The mask 4095 << 3 is 0x7FF8, so bits 0 to 2 and bit 15 of the word survive while the old
    // count is cleared. A count of 20 adds 160 to them.
    const std::int64_t at = tileOffset(x, y) + kTileExtra;
    // Bit 12 of the value is the game's own flag; bits 0..2 of the word are the tile's.
    putWord(at, (word(at) & ~(kMaxMonsterCount << 3)) | count << 3);
    return {};
}

// Replaces the picture of an artifact that already lies there, along with its shadow. The picture
// has the odd number and the shadow the even one before it: code 7 gives 15 and 14.
Outcome WorldMap::setArtifact(int x, int y, int code) {
    if (!inside(x, y)) return Refused(OffTheMap(x, y));
    if (artifactCode(x, y) < 0)
        return Refused(Say("savefile", "no artifact lies at %1").arg(Position(x, y)));
    // The limit follows the save's kind, so an artifact of the expansion is refused in a save of
    // the first release.
    const int last = kind_.expansion ? kLastExpansionArtifact : kLastFirstReleaseArtifact;
    if (code < 0 || code > last)
        return Refused(Say("savefile", "an artifact's code is 0 to %1 in this save").arg(last));
    bytes_[static_cast<std::size_t>(tileOffset(x, y) + kTileObjectImage)] =
        static_cast<std::uint8_t>(2 * code + 1);
    // The shadow: the artifact tileset's piece one tile to the left, in its own slot or a
    // cell extra.
    if (x > 0) {
        // If the tile's own object is not an artifact piece, the shadow is looked for in the
        // chain. If there is none at all, only the artifact itself changes and the edit still
        // succeeds.
        const std::int64_t tile = tileOffset(x - 1, y);
        if ((byteAt(tile + kTileObjectSet) >> 2) == kArtifactTileset &&
            byteAt(tile + kTileObjectImage) != kNoImage) {
            bytes_[static_cast<std::size_t>(tile + kTileObjectImage)] =
                static_cast<std::uint8_t>(2 * code);
        } else {
            // In a cell extra the object's tileset sits above one low bit, not two as on the tile,
            // hence the different shift.
            for (int index = word(tile + kTileFirstCellExtra); index != 0;
                 index = word(extraOffset(index) + kExtraNext))
                if ((byteAt(extraOffset(index) + kExtraObjectSet) >> 1) == kArtifactTileset &&
                    byteAt(extraOffset(index) + kExtraObjectImage) != kNoImage) {
                    bytes_[static_cast<std::size_t>(extraOffset(index) + kExtraObjectImage)] =
                        static_cast<std::uint8_t>(2 * code);
                    // Only the first artifact piece in the chain is changed; any others keep their
                    // pictures.
                    break;
                }
        }
    }
    // The game marks every artifact it placed, so that its random picks do not repeat it.
    if (code < layout_.artifactFlagCount)
        bytes_[static_cast<std::size_t>(layout_.artifactFlags + code)] = 1;
    return {};
}

Outcome WorldMap::setUltimateCode(int code) {
    // Once the artifact is dug up, no other code may replace that mark, so this is tested before
    // the new code.
    if (ultimateCode() == kNoUltimate)
        return Refused(Say("savefile", "the ultimate artifact has been dug up"));
    if (code < 0 || code >= kUltimateCount)
        return Refused(
            Say("savefile", "the ultimate artifact is one of 0 to %1").arg(kUltimateCount - 1));
    bytes_[static_cast<std::size_t>(layout_.ultimate + 2)] = static_cast<std::uint8_t>(code);
    return {};
}

Outcome WorldMap::setUltimatePosition(int x, int y) {
    if (ultimateCode() == kNoUltimate)
        return Refused(Say("savefile", "the ultimate artifact has been dug up"));
    // ultimatePlaceable would refuse this position too, but the player then would not learn that
    // the tile is off the map.
    if (!inside(x, y)) return Refused(OffTheMap(x, y));
    if (!ultimatePlaceable(x, y))
        return Refused(Say("savefile", "the game buries the ultimate artifact only on an empty "
                                       "land tile at least %1 tiles from every edge, and %2 is "
                                       "not one")
                           .arg(kUltimateMargin)
                           .arg(Position(x, y)));
    bytes_[static_cast<std::size_t>(layout_.ultimate)] = static_cast<std::uint8_t>(x);
    bytes_[static_cast<std::size_t>(layout_.ultimate + 1)] = static_cast<std::uint8_t>(y);
    // A guess made for the old position no longer fits, so each player's is reset to no chance and
    // FF for both coordinates.
    for (int p = 0; p < kPlayerCount; ++p) {
        const std::int64_t record = PlayerRecordOffset(kind_, p);
        bytes_[static_cast<std::size_t>(record + kGuessChanceOffset)] = 0;
        bytes_[static_cast<std::size_t>(record + kGuessXOffset)] = 0xFF;
        bytes_[static_cast<std::size_t>(record + kGuessYOffset)] = 0xFF;
    }
    return {};
}

// Walks the edited bytes again before anything is written, so an edit that broke a chain or a
// block is refused and the file stays as it is. The walked copy serves the check alone and is then
// dropped.
Outcome WriteMap(const std::string& path, const WorldMap& stored, const WorldMap& edited) {
    std::optional<WorldMap> walked;
    if (Outcome walk = WorldMap::Walk(edited.kind(), edited.bytes(), walked); !walk.ok())
        return walk;
    // Offset 0, because a map holds the whole save. Even so, only the span that differs is
    // written.
    return WriteChangedSpan(path, 0, stored.bytes(), edited.bytes());
}

// Edits a fresh read of the file, not the map the caller has loaded; `loaded` is there to be
// compared with it. `reading` marks a failure of this first step.
RecordEdit EditMap(const std::string& path, const WorldMap* loaded, const MapEditor& edit) {
    std::optional<WorldMap> stored;
    if (Outcome read = WorldMap::Read(path, stored); !read.ok()) {
        RecordEdit failed;
        failed.outcome = std::move(read);
        failed.reading = true;
        return failed;
    }
    return EditRecords<WorldMap>(path, *stored, loaded, edit, WriteMap);
}

} // namespace savefile
