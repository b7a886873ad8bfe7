// SPDX-License-Identifier: MIT
// The adventure map: the walk to the file's last byte in every kind and on the real saves,
// the walks that must refuse (and write nothing), the rules the real saves keep (flags for
// owned objects only, the capture routine landing on the flag already there), and the bytes
// each map edit writes.
#include "common/MapFixture.h"
#include "common/RealSaves.h"
#include "savefile/Creatures.h"
#include "savefile/GameTables.h"
#include "savefile/MapPicture.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveDiff.h"
#include "savefile/TownTable.h"
#include "savefile/WorldMap.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace savefile;
using testfixture::Bytes;
using testfixture::MapSave;
using testfixture::PutLe;

namespace {

// For saves that are expected to read. qFatal ends the whole run, so the optional is dereferenced
// only when it holds a map; tests of a failing read call WorldMap::Read themselves.
WorldMap Walked(const std::string& path) {
    std::optional<WorldMap> map;
    const Outcome read = WorldMap::Read(path, map);
    if (!read.ok()) qFatal("map not read: %s", DescribeOutcome(read, false).c_str());
    return *map;
}

// A writable copy of a real save in a folder of its own.
struct RealCopy {
    explicit RealCopy(const QString& real) {
        path = dir.filePath(QFileInfo(real).fileName()).toStdString();
        std::filesystem::copy_file(real.toStdString(), path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    QTemporaryDir dir;
    std::string path;
};

// The offsets where two files differ.
std::vector<std::int64_t> Changed(const Bytes& a, const Bytes& b) {
    // Offsets come out in ascending order, which lets a caller compare them with a list written in
    // file order. The loop runs to the length of a, so b must be at least as long.
    std::vector<std::int64_t> changed;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.push_back(std::int64_t(i));
    return changed;
}

// Coordinates of -1 mean that no tile was found, so callers test x before using them.
struct DrawnPlayer {
    int x = -1, y = -1;
};

// The first tile player 0 has not seen.
DrawnPlayer FirstUnseen(const WorldMap& map) {
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (!map.seenBy(x, y, 0)) return {x, y};
    return {};
}

} // namespace

class WorldMapTest : public QObject {
    Q_OBJECT
private slots:
    // The fixture's blocks, made as the game writes them, walk in every kind to their places.
    void eachKindWalksToItsEnd_data() {
        QTest::addColumn<QString>("ext");
        for (const testfixture::MapKindRow& row : testfixture::kMapKinds)
            QTest::newRow(row.ext) << QString(row.ext);
    }
    void eachKindWalksToItsEnd() {
        QFETCH(QString, ext);
        MapSave s(ext.toStdString());
        const WorldMap map = Walked(s.save.path());
        QCOMPARE(map.width(), MapSave::kSize);
        // The offsets found by the walk are compared with those the fixture noted when it laid the
        // blocks out, so a block read with the wrong length shows in the position of the ones
        // after it.
        QCOMPARE(map.layout().fog, s.fog);
        QCOMPARE(map.layout().tiles, s.tiles);
        QCOMPARE(map.layout().cellExtras, s.extras);
        QCOMPARE(map.layout().cellExtraCount, MapSave::kCellExtras);
        QCOMPARE(map.ultimateCode(), 3);
        QCOMPARE(map.terrain(0, 5), Terrain::Water);
        QCOMPARE(map.terrain(1, 5), Terrain::Grass);
    }

    // Each way a walk can go wrong refuses the map with a sentence naming where, never reading
    // past the end; and nothing is written over a save whose map does not walk.
    void brokenWalksRefuse_data() {
        // The damage is a command word with an optional number, which the test splits at the
        // space; the sentence is only a fragment of the expected message, so byte positions need
        // not be spelled out.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("one byte short") << "cut 1"
                                        << "the marker after the cell extras at byte";
        QTest::newRow("one byte more") << "grow 1"
                                       << "the file has 1 more byte";
        QTest::newRow("rumour count past the end") << "rumours 30000"
                                                   << "reaches past the end of the file";
        QTest::newRow("negative rumour count") << "rumours -2"
                                               << "the rumour list at byte";
        QTest::newRow("map-extra slots past the end") << "slots 9000"
                                                      << "the marker after map extra";
        QTest::newRow("map extra's size past the end") << "slotsize 32000"
                                                       << "map extra 1 at byte";
        QTest::newRow("fog marker") << "fogmarker"
                                    << "the marker after the fog of war is missing";
        QTest::newRow("second width") << "width2"
                                      << "are not the header's (36 x 36)";
        QTest::newRow("cell extras past the end") << "extras 100000"
                                                  << "the cell extras at byte";
        QTest::newRow("chain past its block") << "chain 40"
                                              << "tile 3, 4 point past their block";
        QTest::newRow("chain through a free entry") << "free"
                                                    << "tile 3, 4 pass through a free entry";
        QTest::newRow("chain into itself") << "loop"
                                           << "tile 3, 4 run into another chain";
    }
    void brokenWalksRefuse() {
        QFETCH(QString, damage);
        QFETCH(QString, sentence);
        MapSave s(".GM1");
        s.putCapturable(0, 0, 6, 5, 5);
        s.putTile(5, 5, 0x97, 14, 14);
        const std::string path = s.save.path();
        // Read while the file is still whole, since the edit at the end needs a valid map to hand
        // over as the one shown.
        const WorldMap shown = Walked(path);
        // These positions are built from the fixture's blocks: the map-extra slots start 22 bytes
        // after the rumour list, and the count of cell extras is the four bytes just before the
        // first of them.
        const std::int64_t listAt = s.row.ultimate + 3 + 301 + 24;
        const std::int64_t slotsAt = listAt + 8 + 6 + 4 + 4;
        const std::int64_t countAt = s.extras - 4;
        const QStringList words = damage.split(' ');
        // Commands without a number, such as "loop", get 0 here and do not use it.
        const int n = words.size() > 1 ? words[1].toInt() : 0;
        const std::int64_t length = std::int64_t(s.save.bytes().size());
        if (words[0] == "cut") s.save.truncate(length - n);
        // Truncating to a length beyond the present one lengthens the file, which gives the walk a
        // byte left over after its last marker.
        if (words[0] == "grow") s.save.truncate(length + n);
        // The count is 16 bits, low byte first: 30000 is written as 30 75, and -2 as FE FF, which
        // must be read as a negative number and not as 65534.
        if (words[0] == "rumours") s.save.setBytes(listAt, {std::uint8_t(n), std::uint8_t(n >> 8)});
        if (words[0] == "slots") s.save.setInt32(slotsAt, std::uint32_t(n));
        if (words[0] == "slotsize")
            s.save.setBytes(slotsAt + 8 + 4, {std::uint8_t(n), std::uint8_t(n >> 8)});
        // The fog takes one byte for each of the 36 x 36 tiles. Its marker follows directly, and
        // the second copy of the width comes four bytes after that.
        if (words[0] == "fogmarker") s.save.setInt32(s.fog + 36 * 36, 1235);
        if (words[0] == "width2") s.save.setInt32(s.fog + 36 * 36 + 4, 72);
        if (words[0] == "extras") s.save.setInt32(countAt, std::uint32_t(n));
        // Bytes 10 and 11 of a tile hold the number of its first cell extra. Entry 40 lies outside
        // the block, whereas entry 5 below lies inside it but is not in use, so the two rows reach
        // different checks.
        if (words[0] == "chain") s.save.setBytes(s.tile(3, 4) + 10, {std::uint8_t(n), 0});
        if (words[0] == "free") s.save.setBytes(s.tile(3, 4) + 10, {5, 0}); // entry 5 is free
        // Entry 2 is given to tile 3, 4, and then its own first two bytes, the link to the next
        // entry, are set to 2. Merely following the links would go round for ever, so the walk has
        // to notice an entry it has already passed.
        if (words[0] == "loop") {
            s.putExtra(3, 4, 2, 0, 255);
            s.save.setBytes(s.extra(2), {2, 0});
        }
        // Taken after the damage, because the later comparison asks whether the edit left the
        // damaged file alone, not whether it was repaired.
        const Bytes before = s.save.bytes();

        std::optional<WorldMap> map;
        const Outcome read = WorldMap::Read(path, map);
        QCOMPARE(read.status, Status::MapUnreadable);
        QVERIFY(!map);
        const std::string said = DescribeOutcome(read, false);
        QVERIFY2(QString::fromStdString(said).contains(sentence), said.c_str());
        QVERIFY2(said.starts_with("The map of this save could not be read: "), said.c_str());

        // An edit over it is refused on its read; the file stays as it is.
        const RecordEdit edit = EditMap(path, &shown, [](WorldMap& m) { return m.reveal(0); });
        // Failed stands for a file that could not be read, with the read's own status in the
        // outcome. A change the map itself turns down gives Refused instead, as
        // refusedEditsWriteNothing expects.
        QCOMPARE(edit.result, RecordEdit::Result::Failed);
        QCOMPARE(edit.outcome.status, Status::MapUnreadable);
        QCOMPARE(s.save.bytes(), before);
    }

    // Every real save walks to its last byte, its tiles and capturables keep the rules the game
    // keeps, and the capture routine, run for an object's own owner, lands on the flag already
    // there and rewrites it unchanged.
    void realSavesWalkAndKeepTheRules_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void realSavesWalkAndKeepTheRules() {
        QFETCH(QString, path);
        const WorldMap map = Walked(path.toStdString());
        const MapLayout& at = map.layout();
        // Adds up the end of the file from its last blocks: 12 bytes a tile, the four-byte count,
        // 7 bytes for each cell extra and the closing four-byte marker. The LL constants make the
        // products 64-bit before they are added to the offset.
        QCOMPARE(std::int64_t(map.bytes().size()),
                 at.tiles + 12LL * map.width() * map.height() + 4 + 7LL * at.cellExtraCount + 4);
        QVERIFY(!map.name().empty());
        int owned = 0;
        for (const Capturable& object : map.capturables()) {
            // The owner is stored twice, in the object's record and in a separate table with one
            // byte for each record; both must agree.
            QCOMPARE(map.ownerCopy(object.record), object.owner);
            int fx = 0, fy = 0, base = 0;
            // FlagTile returns through its last three arguments the tile where this kind's flag
            // stands, which need not be the object's own tile, and the image number from which the
            // colours are counted.
            QVERIFY(WorldMap::FlagTile(object.kind, object.x, object.y, fx, fy, base));
            const std::vector<OverlayPiece> flags = map.flagPieces(fx, fy);
            if (object.owner < 0) {
                QVERIFY2(flags.empty(),
                         qPrintable(QString("neutral record %1").arg(object.record)));
                continue;
            }
            ++owned;
            QCOMPARE(int(flags.size()), 1);
            // The image follows the player's colour, not the player's number. In the fixture
            // player 1 is Red, colour 2, so a gold mine's flag with base 14 becomes image 16.
            QCOMPARE(int(map.byteAt(flags[0].imageOffset)), base + map.playerColour(object.owner));
            // Some kinds, such as abandoned mines, are walked and checked but their owner cannot
            // be set, so the capture checks below leave them out.
            if (!object.editable()) continue;
            WorldMap again = map;
            QCOMPARE(again.setOwner(object.x, object.y, object.owner).reason, std::string());
            WorldMap other = map;
            // Picks the first other player with a colour, since a negative colour marks one who
            // takes no part; -1 means there is nobody to hand the object to.
            const int next = [&] {
                for (int p = 0; p < 6; ++p)
                    if (p != object.owner && map.playerColour(p) >= 0) return p;
                return -1;
            }();
            if (next < 0) continue;
            // The flag piece is already in place, so a change between players needs only a new
            // image. For record 2 the expected offsets are 15 bytes into the capturables, 2 bytes
            // into the owner copies and the flag's image, listed in file order because Changed
            // returns them so.
            QCOMPARE(other.setOwner(object.x, object.y, next).reason, std::string());
            // Between two players: the owner, its copy and the flag's image, nothing else.
            QCOMPARE(
                Changed(map.bytes(), other.bytes()),
                (std::vector<std::int64_t>{at.capturables + 7 * object.record + 1,
                                           at.ownerCopy + object.record, flags[0].imageOffset}));
        }
        // Without this a save in which nobody owns anything would pass without testing a single
        // flag.
        QVERIFY(owned > 0);
        // The towns' two flag pieces: images 2c and 2c + 1, or 12 and 13 for a neutral town.
        std::optional<TownTable> towns;
        QVERIFY(TownTable::FromBytes(map.kind(), map.bytes(), towns).ok());
        for (int t : towns->existing()) {
            const TownRecord& town = towns->town(t);
            // Players' colours run from 0 to 5, so a neutral town uses the next number, 6, and the
            // same sum gives its images 12 and 13.
            const int colour = town.owner() < 0 ? 6 : map.playerColour(town.owner());
            const std::vector<OverlayPiece> left = map.flagPieces(town.x() - 1, town.y());
            const std::vector<OverlayPiece> right = map.flagPieces(town.x() + 1, town.y());
            QCOMPARE(int(left.size()), 1);
            QCOMPARE(int(right.size()), 1);
            QCOMPARE(int(map.byteAt(left[0].imageOffset)), 2 * colour);
            QCOMPARE(int(map.byteAt(right[0].imageOffset)), 2 * colour + 1);
        }
    }

    // The picture: a town's entrance and a mine's tile in their owner's colour (grey when
    // neutral), every tile the terrain's colour where nothing stands, and the lines a player
    // reads for them.
    void thePictureShowsOwners_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void thePictureShowsOwners() {
        QFETCH(QString, path);
        const WorldMap map = Walked(path.toStdString());
        const std::vector<MapThing> things = MapThings(map);
        // The -1 draws the map through no player's eyes, so no fog darkens the colours compared
        // below; the 3 is the width and height of a tile in pixels.
        const MapPicture picture = DrawMap(map, things, -1, 3);
        QCOMPARE(picture.width, 3 * map.width());
        // A neutral owner has a negative colour, which must not be used as an index into the table
        // of colours.
        const auto owner = [](int colour) {
            return colour >= 0 ? kOwnerColours[std::size_t(colour)] : kNeutralColour;
        };
        std::optional<TownTable> towns;
        QVERIFY(TownTable::FromBytes(map.kind(), map.bytes(), towns).ok());
        int checked = 0;
        for (int t : towns->existing()) {
            const TownRecord& town = towns->town(t);
            if (map.objectType(town.x(), town.y()) != 0xA3) continue; // a hero stands in it
            // With three pixels to a tile, this is the middle one of the tile's bottom row; the
            // mines below are sampled at their top left pixel.
            QCOMPARE(picture.at(3 * town.x() + 1, 3 * town.y() + 2), owner(towns->ownerColour(t)));
            ++checked;
        }
        for (const Capturable& object : map.capturables()) {
            // Only objects whose tile still shows type 0x97 are compared. The other capturables,
            // such as a sawmill with its 0x9D, are passed over, as is a mine whose tile currently
            // shows something else.
            if (map.objectType(object.x, object.y) != 0x97) continue;
            QCOMPARE(picture.at(3 * object.x, 3 * object.y), owner(map.playerColour(object.owner)));
            const std::string line = TileLine(map, things, object.x, object.y);
            QVERIFY2(
                line.find(std::string(CapturableCaption(object.kind)) +
                          (object.owner < 0 ? ", neutral"
                                            : " of " + std::string(kColourNames[std::size_t(
                                                           map.playerColour(object.owner))]))) !=
                    std::string::npos,
                line.c_str());
            ++checked;
        }
        // Both loops can skip objects, so a minimum is asked for; otherwise a save in which
        // everything was skipped would count as a pass.
        QVERIFY(checked > 10);
        // A tile with nothing on it shows its terrain; seen through a player's eyes, one that
        // player has not seen is darker.
        const DrawnPlayer unseen = FirstUnseen(map);
        // A save in which player 0 has seen every tile has nothing to compare. At one pixel a tile
        // the map's coordinates are the picture's too, and a single darker channel is enough,
        // because a channel already at zero cannot fall.
        if (unseen.x >= 0) {
            const MapPicture fogged = DrawMap(map, things, 0, 1);
            const Rgb plain = DrawMap(map, things, -1, 1).at(unseen.x, unseen.y);
            const Rgb dark = fogged.at(unseen.x, unseen.y);
            QVERIFY(dark.r < plain.r || dark.g < plain.g || dark.b < plain.b);
        }
    }

    // Each edit writes exactly the bytes the game's routines write, and the file keeps its length.
    // What the differences between the saves before and after say, each byte of the edit
    // named by them (no "other bytes").
    void editsWriteTheirBytes_data() {
        // Told is the one line the comparison of the two saves must give. MONSTER, ART5 and ART3
        // stand for names the test fetches from the game tables, and 1 296 is every tile of the 36
        // x 36 map.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("told");
        QTest::newRow("reveal for red") << "reveal"
                                        << "Red: sees 1 296 more tiles";
        QTest::newRow("blue mine to red") << "owner red"
                                          << "Gold mine at 5, 5: Blue → Red";
        QTest::newRow("blue mine to neutral") << "owner neutral"
                                              << "Gold mine at 5, 5: Blue → neutral";
        QTest::newRow("neutral sawmill to green") << "sawmill"
                                                  << "Sawmill at 10, 10: neutral → Green";
        QTest::newRow("neutral alchemist lab to blue, cell extra")
            << "lab"
            << "Alchemist lab at 20, 20: neutral → Blue";
        QTest::newRow("gold pile") << "gold"
                                   << "Gold pile at 7, 7: 500 → 1 000";
        QTest::newRow("monster count") << "monster"
                                       << "MONSTER at 8, 8: 20 → 4 095";
        QTest::newRow("artifact") << "artifact"
                                  << "Artifact at 9, 9: ART5 → Thunder Mace of Dominion";
        QTest::newRow("ultimate code") << "ultimate"
                                       << "Ultimate artifact: ART3 → Golden Goose";
        QTest::newRow("ultimate moved") << "move"
                                        << "Ultimate artifact: buried at 18, 18 → buried at 26, 9";
    }
    void editsWriteTheirBytes() {
        QFETCH(QString, edit);
        QFETCH(QString, told);
        MapSave s(".GM1");
        // A blue gold mine at 5, 5 whose tile above has a late overlay; a neutral sawmill at
        // 10, 10 (flag at 11, 9); a neutral lab at 20, 20 whose flag tile 20, 19 holds another
        // picture and an empty cell extra.
        s.putCapturable(0, 0, 6, 5, 5);
        // The overlay lands in bytes 6 and 7 of the tile: the picture set shifted up by two with
        // the last argument in the low bits, then the image. Here that is 14 << 2 | 2 = 58 and
        // image 14, Blue's flag on a gold mine.
        s.putTile(5, 5, 0x97, 14, 14, 2);
        s.putTile(5, 4, 0, 30, 7, 2);
        // An owner byte of 0xFF means neutral, the -1 that setOwner takes.
        s.putCapturable(1, 0xFF, 0, 10, 10);
        s.putTile(10, 10, 0x9D, 0, 255);
        s.putCapturable(2, 0xFF, 1, 20, 20);
        s.putTile(20, 19, 0x01, 30, 9);
        // An image of 255 marks an overlay place as empty, so this entry can take the flag that
        // does not fit on the tile itself.
        s.putExtra(20, 19, 3, 30, 255);
        // A gold pile of 500 at 7, 7 with its flags, 20 archers at 8, 8, an artifact (code 5)
        // at 9, 9 with its shadow at 8, 9.
        s.save.setBytes(s.tile(7, 7) + 2, {46 << 2, 13, 5 << 3 | 5});
        s.save.setByte(s.tile(7, 7) + 9, 0x9B);
        // The count sits above three low bits and below bit 15: 20 << 3 | 1 is 161, and the 0x80
        // in the next byte is bit 15. The bits on both sides are set on purpose, to show that an
        // edit keeps them.
        s.save.setBytes(s.tile(8, 8) + 2, {12 << 2, 3, std::uint8_t(20 << 3 | 1), 0x80});
        s.save.setByte(s.tile(8, 8) + 9, 0x98);
        // An artifact's picture is 2 * code + 1 and its shadow, one tile to the left, is 2 * code:
        // code 5 gives 11 here and 10 at 8, 9.
        s.save.setBytes(s.tile(9, 9) + 2, {11 << 2, 11, 1 << 3, 0});
        s.save.setByte(s.tile(9, 9) + 9, 0xA9);
        s.save.setBytes(s.tile(8, 9) + 2, {11 << 2, 10});
        // Player 3's guess at the ultimate artifact.
        s.save.setBytes(s.player(3) + 64, {40, 17, 19});
        const std::string path = s.save.path();
        const Bytes before = s.save.bytes();
        Bytes expected = before;
        const auto set = [&](std::int64_t at, int value) {
            expected[std::size_t(at)] = std::uint8_t(value);
        };

        MapEditor change;
        if (edit == "reveal") {
            // Each fog byte has one bit for each player. Player 1's is 1 << 1 = 2, so all 1,296
            // bytes must become 2.
            change = [](WorldMap& m) { return m.reveal(1); };
            for (int i = 0; i < 36 * 36; ++i)
                set(s.fog + i, 2);
        } else if (edit == "owner red") {
            change = [](WorldMap& m) { return m.setOwner(5, 5, 1); };
            set(s.capturable(0) + 1, 1), set(s.ownerCopy(0), 1), set(s.tile(5, 5) + 7, 14 + 2);
        } else if (edit == "owner neutral") {
            // Making a mine neutral takes its flag away: the image becomes 255 and the picture
            // set's bits are cleared, which leaves only the 2 of the late overlay in byte 6.
            change = [](WorldMap& m) { return m.setOwner(5, 5, -1); };
            set(s.capturable(0) + 1, 0xFF), set(s.ownerCopy(0), 0xFF);
            // The late-overlay bit stays: the tile above has a late overlay.
            set(s.tile(5, 5) + 6, 2), set(s.tile(5, 5) + 7, 255);
        } else if (edit == "sawmill") {
            // A sawmill's flag stands one tile right and one up from the object, and the overlay
            // there is free, so it is written into the tile. Player 3 is Green, colour 1, hence
            // image 28 + 1.
            change = [](WorldMap& m) { return m.setOwner(10, 10, 3); };
            set(s.capturable(1) + 1, 3), set(s.ownerCopy(1), 3);
            set(s.tile(11, 9) + 6, 14 << 2), set(s.tile(11, 9) + 7, 28 + 1);
        } else if (edit == "lab") {
            // The overlay at 20, 19 belongs to another picture and must stay, so the flag goes
            // into the empty cell extra, in its bytes 5 and 6. Blue is colour 0, so the image is
            // the lab's base, 21, with nothing added.
            change = [](WorldMap& m) { return m.setOwner(20, 20, 0); };
            set(s.capturable(2) + 1, 0), set(s.ownerCopy(2), 0);
            set(s.extra(3) + 5, 14 << 2 | 2), set(s.extra(3) + 6, 21);
        } else if (edit == "gold") {
            change = [](WorldMap& m) { return m.setResourceAmount(7, 7, 1000); };
            // Gold is stored in hundreds above three low bits that the edit keeps: 1000 becomes 10
            // << 3 | 5 = 85, written as 55 00.
            PutLe(expected, s.tile(7, 7) + 4, 2, 10 << 3 | 5);
        } else if (edit == "monster") {
            change = [](WorldMap& m) { return m.setMonsterCount(8, 8, 4095); };
            // The largest count fills bits 3 to 14 completely: 4095 << 3 is 0x7FF8, and with the
            // kept bits 15 and 0 the word is 0xFFF9, written as F9 FF.
            PutLe(expected, s.tile(8, 8) + 4, 2, 0x8000 | 4095 << 3 | 1);
        } else if (edit == "artifact") {
            // Both halves of the picture have to follow the code: 17 gives 35 for the artifact and
            // 34 for its shadow. The byte numbered 17 in a table held elsewhere in the save is set
            // as well, while the old code's byte is expected to stay as it was.
            change = [](WorldMap& m) { return m.setArtifact(9, 9, 17); };
            set(s.tile(9, 9) + 3, 35), set(s.tile(8, 9) + 3, 34);
            set(s.row.capturables + 144 * 8 + 17, 1);
        } else if (edit == "ultimate") {
            change = [](WorldMap& m) { return m.setUltimateCode(7); };
            set(s.row.ultimate + 2, 7);
        } else if (edit == "move") {
            change = [](WorldMap& m) { return m.setUltimatePosition(26, 9); };
            set(s.row.ultimate, 26), set(s.row.ultimate + 1, 9);
            // A new burial place makes the old guesses worthless, so the three bytes are reset for
            // all six player slots, including those that take no part.
            for (int p = 0; p < 6; ++p)
                set(s.player(p) + 64, 0), set(s.player(p) + 65, 0xFF), set(s.player(p) + 66, 0xFF);
        }
        // With nullptr there is no map shown earlier to compare the file with, so the edit applies
        // to whatever the file holds now.
        const RecordEdit result = EditMap(path, nullptr, change);
        // Comparing the reason instead of ok() makes a failing row print why the edit was refused.
        QCOMPARE(result.outcome.reason, std::string());
        QCOMPARE(result.result, RecordEdit::Result::Saved);
        COMPARE_BYTES(s.save.bytes(), expected);
        // Read back, the map says what was written.
        const WorldMap after = Walked(path);
        if (edit == "gold") QCOMPARE(after.resourceAmount(7, 7), 1000);
        if (edit == "monster") QCOMPARE(after.monsterCount(8, 8), 4095);
        if (edit == "artifact") QCOMPARE(after.artifactCode(9, 9), 17);
        if (edit == "reveal") QCOMPARE(after.seenCount(1), 36 * 36);

        const std::string copy = path + ".before.GM1";
        {
            // The inner block closes the stream, and so flushes it, before DiffSaveFiles opens the
            // copy.
            std::ofstream out(copy, std::ios::binary);
            out.write(reinterpret_cast<const char*>(before.data()), std::streamsize(before.size()));
        }
        const DiffOutcome compared = DiffSaveFiles(copy, path);
        QVERIFY(compared.outcome.ok());
        // The creature table is ordered by index, not by the code 3 stored in the tile, so the
        // code is converted before the lookup.
        told.replace("MONSTER",
                     QString::fromLatin1(kCreatures[std::size_t(CreatureCodeToIndex(3))].name));
        told.replace("ART5", QString::fromUtf8(ArtifactName(5).data()));
        told.replace("ART3", QString::fromUtf8(ArtifactName(3).data()));
        QStringList lines;
        for (const std::string& line : compared.diff.lines())
            lines << QString::fromStdString(line);
        // The whole list is compared, so a second line about any other difference fails the row
        // too.
        QCOMPARE(lines, QStringList{told});
    }

    // Refused edits say why and write nothing.
    void refusedEditsWriteNothing_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("reveal for no player") << "reveal 2"
                                              << "player 2 takes no part";
        QTest::newRow("owner no player") << "owner 5 5 4"
                                         << "player 4 takes no part";
        QTest::newRow("no object") << "owner 6 6 0"
                                   << "no mine, sawmill, alchemist lab or lighthouse";
        // The mine's own tile is where its flag belongs, but another picture holds the overlay and
        // there is no cell extra to use. Adding one would lengthen the file.
        QTest::newRow("no room for a flag") << "owner 12 12 0"
                                            << "never changes a save's length";
        QTest::newRow("abandoned mine") << "owner 14 14 0"
                                        << "the owner of abandoned mines is not written";
        QTest::newRow("dragon city") << "owner 16 16 0"
                                     << "the owner of dragon cities is not written";
        QTest::newRow("a kind not known") << "owner 18 18 0"
                                          << "the owner of objects of kind 200 is not written";
        QTest::newRow("gold not in hundreds") << "gold 7 7 150"
                                              << "in hundreds";
        QTest::newRow("no pile") << "gold 8 7 100"
                                 << "no resource lies at 8, 7";
        QTest::newRow("monster 0") << "monster 8 8 0"
                                   << "1 to 4095";
        QTest::newRow("artifact code") << "artifact 9 9 82"
                                       << "0 to 81 in this save";
        // On a map 36 tiles wide the allowed columns are 9 to 26, so 8 and 27 are the nearest
        // misses on either side. The accepted move to 26, 9 touches both limits.
        QTest::newRow("ultimate near the edge") << "move 8 20"
                                                << "at least 9 tiles from every edge";
        QTest::newRow("ultimate beyond the far edge") << "move 27 20"
                                                      << "at least 9 tiles";
        // Position 9, 9 is far enough from the edges, so this row gets past that check and is
        // refused for the artifact lying there.
        QTest::newRow("ultimate on an object") << "move 9 9"
                                               << "is not one";
        QTest::newRow("ultimate code 8") << "code 8"
                                         << "one of 0 to 7";
    }
    void refusedEditsWriteNothing() {
        QFETCH(QString, edit);
        QFETCH(QString, reason);
        MapSave s(".GM1");
        s.putCapturable(0, 0, 6, 5, 5);
        s.putTile(5, 5, 0x97, 14, 14);
        s.putCapturable(1, 0xFF, 6, 12, 12);
        s.putTile(12, 12, 0x97, 30, 3); // another picture, and no cell extra
        s.putCapturable(2, 0xFF, 103, 14, 14);
        s.putCapturable(3, 0xFF, 101, 16, 16);
        s.putCapturable(4, 0xFF, 200, 18, 18);
        s.save.setBytes(s.tile(7, 7) + 2, {46 << 2, 13, 5 << 3});
        s.save.setByte(s.tile(7, 7) + 9, 0x9B);
        s.save.setBytes(s.tile(8, 8) + 2, {12 << 2, 3, std::uint8_t(20 << 3)});
        s.save.setByte(s.tile(8, 8) + 9, 0x98);
        s.save.setBytes(s.tile(9, 9) + 2, {11 << 2, 11, 1 << 3});
        s.save.setByte(s.tile(9, 9) + 9, 0xA9);
        const Bytes before = s.save.bytes();
        const QStringList w = edit.split(' ');
        // Reads a word of the command as a number. Each command must carry as many numbers as its
        // branch below asks for, since the index is not checked.
        const auto n = [&](int i) { return w[i].toInt(); };
        const RecordEdit result = EditMap(s.save.path(), nullptr, [&](WorldMap& m) -> Outcome {
            if (w[0] == "reveal") return m.reveal(n(1));
            if (w[0] == "owner") return m.setOwner(n(1), n(2), n(3));
            if (w[0] == "gold") return m.setResourceAmount(n(1), n(2), n(3));
            if (w[0] == "monster") return m.setMonsterCount(n(1), n(2), n(3));
            if (w[0] == "artifact") return m.setArtifact(n(1), n(2), n(3));
            if (w[0] == "move") return m.setUltimatePosition(n(1), n(2));
            // The last command, "code", has no test of its own, so a misspelt word in a row would
            // end up here as well.
            return m.setUltimateCode(n(1));
        });
        QCOMPARE(result.result, RecordEdit::Result::Refused);
        QVERIFY2(QString::fromStdString(result.outcome.reason).contains(reason),
                 result.outcome.reason.c_str());
        QCOMPARE(s.save.bytes(), before);
    }

    // The map shown is compared with the file: bytes another program wrote since are kept.
    void aMapChangedSinceItWasShownIsNotWritten() {
        MapSave s(".GM1");
        const WorldMap shown = Walked(s.save.path());
        // Stands in for another program: the byte changes after the map was read, so the shown
        // copy and the file now differ in one place. That must be enough to stop the edit, even
        // though revealing the map would be allowed otherwise.
        s.save.setByte(s.fog + 3, 0x08);
        const Bytes changed = s.save.bytes();
        const RecordEdit result =
            EditMap(s.save.path(), &shown, [](WorldMap& m) { return m.reveal(0); });
        QCOMPARE(result.outcome.status, Status::Changed);
        // Compared with the bytes taken after that outside change, so both an applied edit and a
        // return to the shown state would fail.
        QCOMPARE(s.save.bytes(), changed);
    }
};

QTEST_APPLESS_MAIN(WorldMapTest)
#include "tst_WorldMap.moc"
