// SPDX-License-Identifier: MIT
// The map from the command line: --print's "map", the map edits of --set and the bytes they
// write, --map's picture, and --diff's words for map changes.
#include "cli/SaveCommand.h"
#include "common/ByteDiff.h"
#include "common/MapFixture.h"
#include "common/RealSaves.h"
#include "common/RunCommand.h"
#include "savefile/MapPicture.h"
#include "savefile/SaveDiff.h"
#include "savefile/WorldMap.h"

#include <QImage>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using testfixture::Bytes;
using testfixture::MapSave;
using testfixture::PutLe;

using testfixture::Run;
using testfixture::RunCommand;

namespace {

// Builds small saves with known objects and fog, runs the map commands on them in this process,
// and compares printed JSON, messages, pixels and bytes with values worked out by hand. PutObjects
// gives several tests the same three objects, so their expected values all rest on its numbers;
// real saves are read in place or edited in a RealCopy. This helper takes just the "map" part of
// --print's output, and a failed print ends the whole program through qFatal, since QVERIFY cannot
// be used in a function that returns a value.
QJsonObject PrintedMap(const std::string& path) {
    const Run run = RunCommand({"--print", QString::fromStdString(path)});
    if (run.code != 0) qFatal("--print failed: %s", run.err.c_str());
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["map"].toObject();
}

// A map with a blue gold mine at 5, 5, a neutral sawmill at 10, 10 (its flag tile free), a
// red lighthouse at 20, 3, and fog: blue has seen 40 tiles, red 3.
void PutObjects(MapSave& s) {
    // The arguments are record, owner, kind and place. An owner is a player's number, with 0xFF
    // for none. Records 2 to 6 stay unused, so the lighthouse in record 7 is still the third
    // object printed.
    s.putCapturable(0, 0, 6, 5, 5);
    // The last number is the flag shown on the tile, and it moves with the owner's colour: 14 for
    // blue here, 16 once the mine is red's.
    s.putTile(5, 5, 0x97, 14, 14);
    s.putCapturable(1, 0xFF, 0, 10, 10);
    // 0 and 255 mean no flag, the same pair the "mine to neutral" row expects to be written.
    s.putTile(10, 10, 0x9D, 0, 255);
    s.putCapturable(7, 1, 100, 20, 3);
    s.putTile(20, 3, 0x95, 14, 42 + 2);
    // A tile's fog byte has one bit for each player. Tiles 0 to 2 get 0x03, blue's and red's bits,
    // and tiles 3 to 39 get 0x01, blue's alone, which makes 40 seen by blue and 3 by red.
    for (int i = 0; i < 40; ++i)
        s.save.setByte(s.fog + i, i < 3 ? 0x03 : 0x01);
}

Bytes FileBytes(const std::string& path) {
    return testfixture::SaveFixture::readFile(path);
}

// A writable copy of a real save in a folder of its own.
struct RealCopy {
    explicit RealCopy(const QString& real) {
        path = dir.filePath(QFileInfo(real).fileName()).toStdString();
        QFile::copy(real, QString::fromStdString(path));
        // QFile::copy carries the permissions over, so a copy of a read-only save could not be
        // edited without this.
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Deletes the folder and the copy with the struct; `path` is of no use after that.
    QTemporaryDir dir;
    std::string path;
};

// Gives the offsets in rising order, which lets a test name them by position. It looks no further
// than the shorter file, so a change of size has to be checked apart.
std::vector<std::int64_t> Changed(const Bytes& a, const Bytes& b) {
    std::vector<std::int64_t> changed;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) changed.push_back(std::int64_t(i));
    return changed;
}

// Gives the test the map's layout and contents from the library, without going through the command
// line. A map that cannot be read ends the program, because there is no result to return.
savefile::WorldMap Walked(const std::string& path) {
    std::optional<savefile::WorldMap> map;
    if (!savefile::WorldMap::Read(path, map).ok()) qFatal("no map in %s", path.c_str());
    return *map;
}

} // namespace

// The class has no members: each slot makes its own save or copy, so the tests can run alone or in
// any order.
class MapCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // "map" gives the name, the size, the tiles each player has seen and every capturable
    // object with its owner's colour.
    void printTellsTheMap() {
        MapSave s(".GX1");
        PutObjects(s);
        // The name is written with a closing zero, so whatever the fixture had after it is not
        // read as part of it.
        s.save.setBytes(12 + 58, {'S', 't', 'y', 'x', 0});
        const QJsonObject map = PrintedMap(s.save.path());
        QCOMPARE(map["name"].toString(), QString("Styx"));
        QCOMPARE(map["width"].toInt(), 36);
        QCOMPARE(map["height"].toInt(), 36);
        const QJsonArray seen = map["seen"].toArray();
        QCOMPARE(seen.size(), 3); // blue, red and green take part
        QCOMPARE(seen[0].toObject()["colour"].toString(), QString("blue"));
        QCOMPARE(seen[0].toObject()["tiles"].toInt(), 40);
        QCOMPARE(seen[1].toObject()["colour"].toString(), QString("red"));
        QCOMPARE(seen[1].toObject()["tiles"].toInt(), 3);
        QCOMPARE(seen[2].toObject()["tiles"].toInt(), 0);
        const QJsonArray objects = map["objects"].toArray();
        QCOMPARE(objects.size(), 3);
        const auto object = [&](int i) { return objects[i].toObject(); };
        QCOMPARE(object(0)["kind"].toString(), QString("goldMine"));
        QCOMPARE(object(0)["x"].toInt(), 5);
        QCOMPARE(object(0)["owner"].toString(), QString("blue"));
        QCOMPARE(object(1)["kind"].toString(), QString("sawmill"));
        // No owner is a JSON null, not a colour word or a missing key.
        QVERIFY(object(1)["owner"].isNull());
        QCOMPARE(object(2)["kind"].toString(), QString("lighthouse"));
        QCOMPARE(object(2)["y"].toInt(), 3);
        QCOMPARE(object(2)["owner"].toString(), QString("red"));
    }

    // A save whose map does not walk prints its heroes, players and towns all the same, and
    // says in "map" why its map is not given.
    void aMapThatDoesNotWalkIsRefusedAlone() {
        MapSave s(".GM1");
        // One byte off the end is enough to break the map's walk while the heroes, players and
        // towns before it stay whole.
        s.save.truncate(std::int64_t(s.save.bytes().size()) - 1);
        const Run run = RunCommand({"--print", QString::fromStdString(s.save.path())});
        QCOMPARE(run.code, 0);
        const QJsonObject save =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        QCOMPARE(save["heroes"].toArray().size(), 54);
        QCOMPARE(save["players"].toArray().size(), 3);
        const QJsonObject map = save["map"].toObject();
        // "refused" stands alone: no name, size or partial list of objects is given beside it, so
        // a script cannot take half a map for a whole one.
        QCOMPARE(map.keys(), QStringList{"refused"});
        QVERIFY2(map["refused"].toString().startsWith(
                     "The map of this save could not be read: the marker after the cell extras"),
                 qPrintable(map["refused"].toString()));
    }

    // On every real save: the objects --print lists are the records in use, each at its place.
    void printListsTheRealObjects_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void printListsTheRealObjects() {
        QFETCH(QString, path);
        // The same file is read twice, through --print and as raw bytes below, so the offsets here
        // are a check that does not use the program's own reader.
        const QJsonObject map = PrintedMap(path.toStdString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        int used = 0;
        for (int r = 0; r < 144; ++r) {
            // 144 records of 7 bytes: owner at 1, kind at 2, x at 5 and y at 6. Record 2 starts at
            // 22027 + 14 = 22041, with its x at 22046.
            const int at = 22027 + 7 * r;
            // A record is unused when owner and kind are both 0xFF; an owner of 0xFF with a kind
            // is a neutral object and is listed. The casts are needed because char may be signed,
            // and 0xFF would then compare as -1.
            if (quint8(bytes[at + 1]) == 0xFF && quint8(bytes[at + 2]) == 0xFF) continue;
            // `used` counts the objects printed and falls behind `r` as soon as a record is
            // skipped. If --print lists too few, the entry is an empty object and the comparisons
            // fail.
            const QJsonObject object = map["objects"].toArray()[used++].toObject();
            QCOMPARE(object["x"].toInt(), int(quint8(bytes[at + 5])));
            QCOMPARE(object["y"].toInt(), int(quint8(bytes[at + 6])));
            QCOMPARE(object["owner"].isNull(), quint8(bytes[at + 1]) == 0xFF);
        }
        // Catches objects printed beyond the records in use, which the loop would not see.
        QCOMPARE(map["objects"].toArray().size(), used);
        QCOMPARE(map["width"].toInt(), int(quint8(bytes[0])));
    }

    // On the real saves, as a player would: an owned mine given to another player changes
    // exactly three bytes; revealing the map changes only fog bytes, each gaining that
    // player's bit; --diff says both in words.
    void realEditsChangeTheirBytes_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void realEditsChangeTheirBytes() {
        QFETCH(QString, path);
        RealCopy copy(path);
        // Read before any edit. The edits keep the file's size, so the offsets and the seen counts
        // taken here still serve after them.
        const savefile::WorldMap map = Walked(copy.path);
        const Bytes before = FileBytes(copy.path);
        std::optional<savefile::Capturable> mine;
        for (const savefile::Capturable& object : map.capturables())
            if (object.owner >= 0 && object.editable() && object.kind >= 2 && object.kind <= 6) {
                mine = object;
                break;
            }
        QVERIFY(mine);
        int other = -1;
        // Picks the first player who takes part and is not the owner. A negative colour means that
        // the player is not in this game, and --set would refuse it.
        for (int p = 0; p < 6 && other < 0; ++p)
            if (p != mine->owner && map.playerColour(p) >= 0) other = p;
        const QString colour =
            QString::fromLatin1(savefile::kColourNames[std::size_t(map.playerColour(other))].data())
                .toLower();
        const QString place = QString("%1,%2").arg(mine->x).arg(mine->y);
        // The new owner is given by colour, though the file holds the player's number; the command
        // has to translate one into the other.
        Run run = RunCommand(
            {"--set", QString::fromStdString(copy.path), "--object", place, "owner=" + colour});
        QVERIFY2(run.code == 0, run.err.c_str());
        const Bytes given = FileBytes(copy.path);
        const std::vector<std::int64_t> three = Changed(before, given);
        QCOMPARE(int(three.size()), 3);
        // The offsets come in rising order: the owner byte of the 7-byte record, then the separate
        // list with one owner byte per record. The third change, past these two, has its place
        // left open here.
        QCOMPARE(three[0], map.layout().capturables + 7 * mine->record + 1);
        QCOMPARE(three[1], map.layout().ownerCopy + mine->record);

        // Blue's or the first player's map revealed.
        const int player = 0;
        run = RunCommand(
            {"--set", QString::fromStdString(copy.path), "--player", "0", "revealMap=yes"});
        QVERIFY2(run.code == 0, run.err.c_str());
        const Bytes revealed = FileBytes(copy.path);
        QCOMPARE(revealed.size(), before.size());
        const std::int64_t fog = map.layout().fog, tiles = map.width() * map.height();
        int gained = 0;
        // Compared with the file after the first edit, so the mine's three bytes do not show up
        // among the fog's.
        for (const std::int64_t at : Changed(given, revealed)) {
            QVERIFY(at >= fog && at < fog + tiles);
            // The shift binds before the "|": for player 0 the byte must be its old value with bit
            // 1 added, and the other players' bits must stay.
            QCOMPARE(int(revealed[std::size_t(at)]), given[std::size_t(at)] | 1 << player);
            ++gained;
        }
        // Shows that no tile was missed: the bytes that changed are as many as the tiles the
        // player had not seen.
        QCOMPARE(gained, tiles - map.seenCount(player));

        // The original against the copy that holds both edits. 1 is the exit code when the files
        // differ, not an error.
        run = RunCommand({"--diff", path, QString::fromStdString(copy.path)});
        QCOMPARE(run.code, 1);
        const QString owners[2] = {
            QString::fromLatin1(
                savefile::kColourNames[std::size_t(map.playerColour(mine->owner))].data()),
            QString::fromLatin1(
                savefile::kColourNames[std::size_t(map.playerColour(other))].data())};
        QString expected =
            QString("%1 at %2, %3: %4 → %5\n")
                .arg(QString::fromLatin1(savefile::CapturableCaption(mine->kind).data()))
                .arg(mine->x)
                .arg(mine->y)
                .arg(owners[0], owners[1]);
        // A player who had already seen the whole map gives no line at all, and one tile is told
        // without the plural.
        if (gained > 0)
            expected +=
                QString("%1: sees %2 more tile%3\n")
                    .arg(QString::fromLatin1(
                        savefile::kColourNames[std::size_t(map.playerColour(player))].data()))
                    .arg(QString::fromStdString(savefile::GroupedNumber(gained)))
                    .arg(gained == 1 ? "" : "s");
        // The whole output is compared, so neither the owner's second copy nor the tile's flag may
        // be told as a change of its own.
        QCOMPARE(QString::fromStdString(run.out), expected);
    }

    // Each form of the map edits reaches its edit; a refused one writes nothing and exits 2.
    void mapEditsFromTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("changes"); // "offset:value;..." from the fixture's places
        // Red is player 1, so the record and the owner list get 1, while the tile's flag goes from
        // blue's 14 to red's 16.
        QTest::newRow("mine to red")
            << QStringList{"--object", "5,5", "owner=red"} << 0 << "the map saved"
            << "record0+1:1;copy0:1;tile5,5+7:16";
        // The tile loses its flag as well: bytes 6 and 7 go back to 0 and 255.
        QTest::newRow("mine to neutral")
            << QStringList{"--object", "5,5", "owner=neutral"} << 0 << "saved"
            << "record0+1:255;copy0:255;tile5,5+6:0;tile5,5+7:255";
        // The flag of the sawmill at 10, 10 stands one tile right and one up, at 11, 9, where both
        // flag bytes have to be written. "Green" also shows that the colour's case does not
        // matter.
        QTest::newRow("sawmill to green")
            << QStringList{"--object", "10,10", "owner=Green"} << 0 << "saved"
            << "record1+1:3;copy1:3;tile11,9+6:56;tile11,9+7:29";
        // Gold is held in hundreds, three bits up: 1200 is 12, and 12 * 8 = 96. The pile starts as
        // 5 in the same place, which is 500.
        QTest::newRow("gold pile") << QStringList{"--tile", "7,7", "amount=1200"} << 0 << "saved"
                                   << "tile7,7+4:96";
        // The count is shifted by three bits over two bytes: 300 * 8 = 2400 = 9 * 256 + 96, so 96
        // goes into byte 4 and 9 into byte 5.
        QTest::newRow("monster") << QStringList{"--tile", "8,8", "count=300"} << 0 << "saved"
                                 << "tile8,8+4:96;tile8,8+5:9";
        // Artifact 17 is written as 2 * 17 + 1 = 35, and its own flag in a separate table is set
        // to 1.
        QTest::newRow("artifact") << QStringList{"--tile", "9,9", "artifact=17"} << 0 << "saved"
                                  << "tile9,9+3:35;flag17:1";
        QTest::newRow("ultimate") << QStringList{"--ultimate", "artifact=0"} << 0 << "saved"
                                  << "ultimate+2:0";
        // Red is player 1, so the bit is 2; the test adds it to the expected fog instead of
        // overwriting, which keeps what blue has seen.
        QTest::newRow("reveal") << QStringList{"--player", "red", "revealMap=yes"} << 0 << "saved"
                                << "fog:2";
        // An edit that gives what is already there is a success with exit 0, not a refusal.
        QTest::newRow("the same owner")
            << QStringList{"--object", "5,5", "owner=blue"} << 0 << "No changes made!"
            << "";
        // Refused by the save: nothing written, exit 2.
        QTest::newRow("a colour who takes no part")
            << QStringList{"--object", "5,5", "owner=orange"} << 2
            << "no Orange player takes part in this game; nothing was written."
            << "";
        QTest::newRow("reveal for no player")
            << QStringList{"--player", "4", "revealMap=yes"} << 2 << "player 4 takes no part"
            << "";
        QTest::newRow("no object there")
            << QStringList{"--object", "6,6", "owner=red"} << 2 << "no mine, sawmill"
            << "";
        QTest::newRow("no pile there")
            << QStringList{"--tile", "6,6", "amount=5"} << 2 << "no resource lies at 6, 6"
            << "";
        QTest::newRow("gold not in hundreds")
            << QStringList{"--tile", "7,7", "amount=150"} << 2 << "in hundreds"
            << "";
        QTest::newRow("expansion artifact in a first-release save")
            << QStringList{"--tile", "9,9", "artifact=90"} << 2 << "0 to 81 in this save"
            << "";
        QTest::newRow("ultimate off the rule")
            << QStringList{"--ultimate", "at=3,3"} << 2 << "at least 9 tiles"
            << "";
        // Usage errors.
        QTest::newRow("reveal with a resource")
            << QStringList{"--player", "red", "revealMap=yes", "gold=5"} << 2 << "goes alone"
            << "";
        QTest::newRow("reveal no")
            << QStringList{"--player", "red", "revealMap=no"} << 2 << "revealMap takes yes"
            << "";
        QTest::newRow("no such owner")
            << QStringList{"--object", "5,5", "owner=pink"} << 2 << "owner must be a colour"
            << "";
        QTest::newRow("place without comma")
            << QStringList{"--object", "5", "owner=red"} << 2 << "--object must be X,Y"
            << "";
        // One past the highest count, 4095.
        QTest::newRow("count too high") << QStringList{"--tile", "8,8", "count=4096"} << 2
                                        << "count must be a number from 1 to 4095"
                                        << "";
        QTest::newRow("two tile fields")
            << QStringList{"--tile", "8,8", "count=4", "amount=3"} << 2 << "takes one of"
            << "";
        QTest::newRow("ultimate code 8")
            << QStringList{"--ultimate", "artifact=8"} << 2 << "from 0 to 7"
            << "";
        // One --set run edits one thing, so two selectors together are refused before either is
        // looked at.
        QTest::newRow("--object and --hero")
            << QStringList{"--object", "5,5", "--hero", "3", "owner=red"} << 2 << "takes one of"
            << "";
    }
    void mapEditsFromTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, said);
        QFETCH(QString, changes);
        MapSave s(".GM1");
        PutObjects(s);
        s.save.setBytes(s.tile(7, 7) + 2, {46 << 2, 13, 5 << 3});
        s.save.setByte(s.tile(7, 7) + 9, 0x9B);
        s.save.setBytes(s.tile(8, 8) + 2, {12 << 2, 3, std::uint8_t(20 << 3)});
        s.save.setByte(s.tile(8, 8) + 9, 0x98);
        s.save.setBytes(s.tile(9, 9) + 2, {11 << 2, 11, 1 << 3});
        s.save.setByte(s.tile(9, 9) + 9, 0xA9);
        // Cleared so that the artifact row's "flag17:1" is a change that has to be made. The table
        // starts 144 * 8 = 1152 bytes past the first record.
        s.save.setByte(s.row.capturables + 144 * 8 + 17, 0);
        const Bytes before = s.save.bytes();
        Bytes expected = before;
        // "tile5,5+7:16" splits into the place "tile5,5", the offset 7 and the value 16. A row
        // with no changes skips the loop, so `expected` stays equal to `before` and the final
        // comparison shows that nothing was written.
        for (const QString& change : changes.split(';', Qt::SkipEmptyParts)) {
            const QString where = change.section(':', 0, 0);
            const int value = change.section(':', 1).toInt();
            const int plus = where.contains('+') ? where.section('+', 1).toInt() : 0;
            const QString base = where.section('+', 0, 0);
            std::int64_t at = 0;
            // The one entry that stands for many bytes: the bit is added on all 1296 tiles of the
            // 36 by 36 map, and the single-byte write below is skipped.
            if (base == "fog") {
                for (int i = 0; i < 36 * 36; ++i)
                    expected[std::size_t(s.fog + i)] |= std::uint8_t(value);
                continue;
            }
            if (base.startsWith("record")) at = s.capturable(base.mid(6).toInt());
            if (base.startsWith("copy")) at = s.ownerCopy(base.mid(4).toInt());
            if (base.startsWith("tile"))
                at = s.tile(base.mid(4).section(',', 0, 0).toInt(), base.section(',', 1).toInt());
            if (base.startsWith("flag")) at = s.row.capturables + 144 * 8 + base.mid(4).toInt();
            if (base == "ultimate") at = s.row.ultimate;
            expected[std::size_t(at + plus)] = std::uint8_t(value);
        }
        const Run run =
            RunCommand(QStringList{"--set", QString::fromStdString(s.save.path())} + arguments);
        QCOMPARE(run.code, code);
        // Success is told on standard output, refusals and usage errors on the error stream.
        const QString text = QString::fromStdString(code == 0 ? run.out : run.err);
        QVERIFY2(text.contains(said), qPrintable(text));
        COMPARE_BYTES(s.save.bytes(), expected);
    }

    // A save's or a picture's name with a newline and a terminal's escape sequences forges no
    // line and sends no control byte from the map commands and --apply, as from --set.
    void mapAndApplyEscapePaths_data() {
        QTest::addColumn<QStringList>("arguments"); // SAVE, PICTURE and JSON stand for odd names
        QTest::addColumn<int>("code");
        QTest::newRow("reveal saved")
            << QStringList{"--set", "SAVE", "--player", "red", "revealMap=yes"} << 0;
        QTest::newRow("tile refused")
            << QStringList{"--set", "SAVE", "--tile", "6,6", "amount=5"} << 2;
        // "SAVE" is replaced inside the argument, so this becomes the odd name with a second .GM1
        // after it, a file that was never made.
        QTest::newRow("map edit of a missing save")
            << QStringList{"--set", "SAVE.GM1", "--ultimate", "artifact=0"} << 1;
        QTest::newRow("picture written") << QStringList{"--map", "SAVE", "PICTURE"} << 0;
        QTest::newRow("picture of a missing save")
            << QStringList{"--map", "SAVE.GM1", "PICTURE"} << 1;
        // The picture's name is used as a folder that does not exist, so the save is read well and
        // the failure comes from writing.
        QTest::newRow("picture not written") << QStringList{"--map", "SAVE", "PICTURE/x.png"} << 1;
        QTest::newRow("player not in the game")
            << QStringList{"--map", "SAVE", "PICTURE", "--player", "orange"} << 2;
        QTest::newRow("apply of a missing file")
            << QStringList{"--apply", "SAVE", "JSON.gone"} << 1;
        QTest::newRow("apply to a missing save") << QStringList{"--apply", "SAVE.GM1", "JSON"} << 1;
    }
    void mapAndApplyEscapePaths() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        MapSave s(".GM1");
        PutObjects(s);
        QTemporaryDir dir;
        // A newline, then the sequence that sets a terminal's title, ended by the bell character.
        // The space after \x07 also ends that escape in the source, as a hex escape takes in all
        // hex digits that follow.
        const QString odd = QStringLiteral("G\n\x1b]0;title\x07 x");
        const QString save = dir.filePath(odd + ".GM1");
        QVERIFY(QFile::copy(QString::fromStdString(s.save.path()), save));
        QFile json(dir.filePath(odd + ".json"));
        QVERIFY(json.open(QIODevice::WriteOnly) && json.write("{}") == 2);
        // Closed before the command runs, so that the two bytes are in the file and not still in a
        // buffer.
        json.close();
        for (QString& argument : arguments)
            argument.replace("SAVE", save)
                .replace("PICTURE", dir.filePath(odd + ".png"))
                .replace("JSON", dir.filePath(odd + ".json"));
        const Run run = RunCommand(arguments);
        QCOMPARE(run.code, code);
        const std::string said = run.out + run.err;
        // The name must appear with its control characters spelled out, which shows that the
        // message still names the file and did not just leave it out.
        QVERIFY2(said.find("G\\x0a\\x1b]0;title\\x07 x") != std::string::npos, said.c_str());
        // The cast keeps bytes above 0x7F, as in UTF-8 text, from counting as negative where char
        // is signed.
        for (const char c : said)
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\n', said.c_str());
        // The one newline allowed ends the message; a second would come from the name.
        QCOMPARE(std::count(said.begin(), said.end(), '\n'), 1);
    }

    // --map writes the picture the map draws; a player's darkens what that player has not seen;
    // the name must say it is a picture, so a save is never written over.
    void theMapAsAPicture() {
        MapSave s(".GM1");
        PutObjects(s);
        QTemporaryDir dir;
        const QString out = dir.filePath("world.png");
        Run run = RunCommand({"--map", QString::fromStdString(s.save.path()), out, "--scale", "2"});
        QVERIFY2(run.code == 0, run.err.c_str());
        QImage image(out);
        // 36 tiles at two pixels each.
        QCOMPARE(image.size(), QSize(72, 72));
        const auto pixel = [&](int x, int y) {
            // Samples the lower right pixel of the tile's two by two block: tile 5, 5 is read at
            // 11, 11.
            const QRgb c = image.pixel(2 * x + 1, 2 * y + 1);
            return savefile::Rgb{std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)),
                                 std::uint8_t(qBlue(c))};
        };
        QCOMPARE(pixel(5, 5), savefile::kOwnerColours[0]);    // the blue mine
        // Red is player 1 but colour 2; the picture's colours go by the colour and not by the
        // player's number.
        QCOMPARE(pixel(20, 3), savefile::kOwnerColours[2]);   // the red lighthouse
        QCOMPARE(pixel(10, 10), savefile::kNeutralColour);    // the neutral sawmill
        QCOMPARE(pixel(0, 20), savefile::kTerrainColours[0]); // water
        QCOMPARE(pixel(1, 20), savefile::kTerrainColours[1]); // grass

        // Written over the first picture, which --map allows for a name that ends as a picture's.
        run = RunCommand({"--map", QString::fromStdString(s.save.path()), out, "--player", "red"});
        QVERIFY2(run.code == 0, run.err.c_str());
        image.load(out);
        QCOMPARE(image.size(), QSize(144, 144)); // four pixels a tile unless told
        QCOMPARE(QColor(image.pixel(1, 1)).rgb(),
                 QColor(savefile::kTerrainColours[0].r, savefile::kTerrainColours[0].g,
                        savefile::kTerrainColours[0].b)
                     .rgb()); // red has seen tile 0, 0
        // Pixel 81, 81 lies in tile 20, 20, which red has not seen. A limit on lightness is
        // tested, so the exact shade may change as long as it stays dark.
        QVERIFY(QColor(image.pixel(4 * 20 + 1, 4 * 20 + 1)).lightness() < 40); // not 20, 20

        // Taken before the three refused runs, the first of which names the save itself as the
        // picture to write.
        const Bytes save = s.save.bytes();
        QCOMPARE(RunCommand({"--map", QString::fromStdString(s.save.path()),
                             QString::fromStdString(s.save.path())})
                     .code,
                 2);
        QCOMPARE(
            RunCommand({"--map", QString::fromStdString(s.save.path()), out, "--scale", "17"}).code,
            2);
        QCOMPARE(
            RunCommand({"--map", QString::fromStdString(s.save.path()), out, "--player", "orange"})
                .code,
            2);
        QCOMPARE(s.save.bytes(), save);
        // The refused runs must leave no other file behind, not even an empty or temporary one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"world.png"});
    }
};

// No application object is made: the commands run in this process, and none of the tests needs an
// event loop.
QTEST_APPLESS_MAIN(MapCommandsTest)
#include "tst_MapCommands.moc"
