// SPDX-License-Identifier: MIT
// The towns of a save: where their block lies in every kind, each field read from its bytes,
// the game's rules for every edit (faction masks, upgrades, the mage guild, recruits), the
// command line's forms of those edits, one checked block per write, and the real saves read
// against a small reader of our own.
#include "common/RealSaves.h"
#include "common/TownFixture.h"
#include "savefile/TownFields.h"
#include "savefile/TownTable.h"

#include <QFile>
#include <QtTest>

using namespace savefile;
using testfixture::Bytes;
using testfixture::Le;
using testfixture::PutLe;
using testfixture::TownSave;
using testfixture::TownSpec;

namespace {

// The literal is unsigned because the tests go up to bit 31, and shifting a signed 1 that far
// would land in the sign bit. The result is a mask for the four-byte buildings field at byte 24 of
// a town record.
constexpr std::uint32_t Bit(int bit) {
    return 1u << bit;
}
// A town whose mask lacks this bit is not a castle: below, town 70 is stored with bit 5 instead
// and must answer false to isCastle().
constexpr std::uint32_t kCastle = Bit(6);
// Tiers run from 1 to 6, giving bits 19 to 24: Dwelling(1) is bit 19 and Dwelling(6) is bit 24.
constexpr std::uint32_t Dwelling(int tier) {
    return Bit(18 + tier);
}
// Meant for tiers 2 to 6, giving bits 25 to 29. Upgrade(1) would be bit 24, which is already
// Dwelling(6), so never pass 1. The second upgrade of dwelling 6 has no helper and is written as
// Bit(30) in the rows below.
constexpr std::uint32_t Upgrade(int tier) {
    return Bit(23 + tier);
}

// Stops the whole run with qFatal when the read fails: QVERIFY contains a bare return, which a
// function that must return a table cannot use. Call it only where the save is expected to be
// readable; the refusal test calls TownTable::Read itself.
TownTable ReadTowns(const std::string& path) {
    std::optional<TownTable> towns;
    const Outcome read = TownTable::Read(path, towns);
    if (!read.ok()) qFatal("towns not read: %s", read.reason.c_str());
    return *towns;
}

// "offset:width=value;..." applied to a record's bytes.
void ApplyChanges(Bytes& record, const QString& changes) {
    // Empty parts are skipped, so an empty string means no change at all. The split comes before
    // any quote is looked at, so a text value must not contain a semicolon.
    for (const QString& change : changes.split(';', Qt::SkipEmptyParts)) {
        // Worked example: "87:12="Ab"" gives offset 87, width 12 and the quoted text as value. The
        // value is everything after the first equals sign, so a later one would stay part of it.
        const int offset = change.section(':', 0, 0).toInt();
        const int width = change.section(':', 1).section('=', 0, 0).toInt();
        const QString value = change.section('=', 1);
        if (value.startsWith('"')) { // text: the field's width, zero-padded
            // The two quotes are dropped and the text becomes one byte per character. Writing the
            // full width matters: "Ab" at width 12 also zeroes ten bytes, which is how the
            // shorter-name row expects the old tail to vanish.
            const QByteArray text = value.mid(1, value.size() - 2).toLatin1();
            for (int i = 0; i < width; ++i)
                record[std::size_t(offset + i)] = i < text.size() ? std::uint8_t(text[i]) : 0;
        } else {
            bool ok = false;
            // A 64-bit parse is needed because the rows write masks as unsigned decimals: with bit
            // 31 set the number is above 2147483647 and would not fit a signed 32-bit integer.
            // Base 0 also accepts a 0x prefix.
            const qlonglong number = value.toLongLong(&ok, 0);
            // On failure this returns from the helper only. The failure is recorded, but the
            // calling test carries on with the changes made so far.
            QVERIFY(ok);
            PutLe(record, offset, width, number);
        }
    }
}

} // namespace

// Qt Test runs each private slot once per row that its _data twin adds, and the column names must
// match the QFETCH names exactly. The rows that work on a save build their own TownSave, so no
// test depends on what an earlier one left on disk.
class TownsTest : public QObject {
    Q_OBJECT
private slots:
    // The block's offset as the facts give it for the four kinds, and every field read from
    // where the game keeps it.
    void eachKindReadsItsTowns_data() {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<qint64>("towns");
        for (const testfixture::KindRow& kind : testfixture::kKinds) {
            const QString ext = kind.ext;
            // The two campaign extensions are compared by name before the expansion flag is looked
            // at, so .GXC gets 15586 whatever its flag says. These numbers are written out rather
            // than asked of the library, so that they can check it.
            const qint64 at = ext == ".GMC"    ? 15073
                              : ext == ".GXC"  ? 15586
                              : kind.expansion ? 15507
                                               : 14746;
            QTest::newRow(kind.ext) << ext << at;
        }
    }

    void eachKindReadsItsTowns() {
        QFETCH(QString, ext);
        QFETCH(qint64, towns);
        TownSave s(ext.toStdString());
        // Checks the fixture before the library: if the fixture placed the block elsewhere, the
        // later byte writes would hit the wrong place and the failures would mislead.
        QCOMPARE(s.towns(), towns);
        // The mask sets the upgrade of dwelling 3 without dwelling 3 itself, since an upgrade
        // stands in place of its base. The name fills all twelve bytes, so it has no terminating
        // zero and reading must stop at the field's width.
        s.put(5, {4, 1, kCastle | Dwelling(1) | Upgrade(3) | Bit(13) | Bit(0), 2, "Quick Silver",
                  true, 33, 44});
        // The contrasting town: owner -1 for nobody, no castle bit, no dock and a short name. Its
        // index lies in the last byte of the "built today" bits, far from town 5.
        s.put(70, {5, -1, Bit(5), 0, "Zzz", false});
        // Five one-byte creature codes, with 0xFF marking an empty slot.
        s.save.setBytes(s.field(5, 8), {39, 0xFF, 0xFF, 0xFF, 56});
        // Five two-byte counts, low byte first: 0x2C, 0x01 is 44 + 256 = 300, and 0xFF, 0x7F is
        // 32767, the largest signed 16-bit value.
        s.save.setBytes(s.field(5, 13), {0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F});
        // The first eight of the twelve two-byte recruit slots. Slot 0 is 7; slot 7 starts 14
        // bytes in and holds 3, 1, which is 3 + 256 = 259. Reading either the wrong width or the
        // wrong byte order would show here.
        s.save.setBytes(s.field(5, 30), {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1});
        s.save.setByte(s.field(5, 56), 1);
        // This flag is not in the town's record but in a run of bits at the end of the block: town
        // 70 is bit 6 of byte 8 there. Town 5 stays clear so that a read of the wrong bit is
        // noticed.
        s.setBuiltToday(70);

        const TownTable table = ReadTowns(s.save.path());
        QCOMPARE(TownBlockOffset(table.kind()), towns);
        // Indices of the towns that exist, in ascending order; the other 70 records are left out.
        QCOMPARE(table.existing(), (std::vector<int>{5, 70}));
        const TownRecord& t = table.town(5);
        QCOMPARE(t.name(), std::string("Quick Silver"));
        QCOMPARE(t.faction(), 4);
        QCOMPARE(t.owner(), 1);
        // Owner is a player number and the colour is looked up from it, so the two differ here:
        // player 1 has colour 2. A town without an owner gives -1 for the colour as well.
        QCOMPARE(table.ownerColour(5), 2); // player 1 is red
        QCOMPARE(table.ownerColour(70), -1);
        QVERIFY(t.isCastle());
        QVERIFY(!table.town(70).isCastle());
        QCOMPARE(t.x(), 33);
        QCOMPARE(t.y(), 44);
        QVERIFY(t.hasDockCell());
        QVERIFY(!table.town(70).hasDockCell());
        QCOMPARE(t.garrisonCreature(0), 39);
        QCOMPARE(t.garrisonCount(0), 300);
        QCOMPARE(t.garrisonCreature(1), kNoGarrisonCreature);
        QCOMPARE(t.garrisonCount(4), 32767);
        QCOMPARE(t.formation(), Formation::Grouped);
        QCOMPARE(t.tier(1), Tier::Dwelling);
        QCOMPARE(t.tier(2), Tier::None);
        // The upgrade bit alone decides the answer; the base dwelling's bit is not set in this
        // town.
        QCOMPARE(t.tier(3), Tier::Upgrade);
        QCOMPARE(t.mageGuild(), 2);
        // Level 1 offers 3 spells, and a Wizard town with bit 13 built adds one, making 4. The
        // guild has level 2, so level 3 offers none.
        QCOMPARE(t.spellsOnOffer(1), 4); // with the Library
        QCOMPARE(t.spellsOnOffer(3), 0);
        QCOMPARE(t.guildSpell(2, 1), 5);
        QCOMPARE(t.available(0), 7);
        QCOMPARE(t.available(7), 259);
        QVERIFY(!t.builtToday());
        QVERIFY(table.town(70).builtToday());
        // Bits 0, 6, 19 and 26 are set too, yet only bit 13 is listed: the guild, the castle and
        // the dwellings are reported by fields of their own.
        QCOMPARE(BuiltBuildingKeys(t), (std::vector<std::string_view>{"special"}));
        // Nothing edited, the block is what the file holds.
        const Bytes file = s.save.bytes();
        // The block is 7281 bytes: 72 records of 100 bytes, 72 bytes that repeat the owners, and 9
        // bytes holding one "built today" bit per town.
        QVERIFY(table.bytes() == Bytes(file.begin() + towns, file.begin() + towns + 7281));
    }

    // A block that does not hold towns where the arithmetic puts them is never believed.
    void aBlockThatHoldsNoTownsIsRefused_data() {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("number") << ".GX2"
                                << "index"
                                << "town record 3 does not hold its own";
        QTest::newRow("exists") << ".GMC"
                                << "exists"
                                << "town record 3 holds no exists";
        QTest::newRow("owner copy") << ".GXC"
                                    << "copy"
                                    << "town record 3 disagrees";
        // The empty reason matches any text, because every string starts with the empty string;
        // this row is judged by its status alone.
        QTest::newRow("cut short") << ".GM1"
                                   << "short"
                                   << "";
    }

    void aBlockThatHoldsNoTownsIsRefused() {
        QFETCH(QString, ext);
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        TownSave s(ext.toStdString());
        s.put(3, {});
        // Each kind of damage touches one thing in an otherwise good block: the index in byte 0,
        // the exists flag in byte 54 (2 is neither yes nor no), the owner's copy behind the 7200
        // bytes of records, or the length, cut to 7280 so that just the last byte is missing.
        if (damage == "index") s.save.setByte(s.field(3, 0), 4);
        if (damage == "exists") s.save.setByte(s.field(3, 54), 2);
        if (damage == "copy") s.save.setByte(s.towns() + 7200 + 3, 1);
        if (damage == "short") s.save.truncate(s.towns() + 7280);
        std::optional<TownTable> towns;
        const Outcome read = TownTable::Read(s.save.path(), towns);
        // Too few bytes and bytes that make no sense are told apart: the first gives TooShort, the
        // other three NotHeroes2.
        QCOMPARE(read.status, damage == "short" ? Status::TooShort : Status::NotHeroes2);
        QVERIFY2(QString::fromStdString(read.reason).startsWith(reason), read.reason.c_str());
        // After a refused read the optional must still be empty, so a caller cannot go on with
        // half a table.
        QVERIFY(!towns);
    }

    // Each edit as the command line names it, made on one town: the record's bytes that
    // change, or the rule that refuses it (and then nothing changes).
    void theGameRulesHold_data() {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("faction");
        QTest::addColumn<uint>("buildings");
        QTest::addColumn<int>("guild");
        QTest::addColumn<QString>("setup"); // record changes before the edit
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("changes");
        // The usual starting town: dwellings 1 and 2 stand and nothing else but the castle, so
        // dwelling 3 serves as the one not built.
        const uint plain = kCastle | Dwelling(1) | Dwelling(2);
        // The return type is spelled out because a plain auto would deduce a QTestData by value,
        // and that class cannot be copied. Recruit slots in the rows sit at byte 30 + 2 * slot:
        // slots 0 to 5 for dwellings 1 to 6, 6 to 10 for the upgrades of 2 to 6, and 11 for the
        // second upgrade. So 32 is dwelling 2 and 42 its upgrade.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // Dwellings.
        row("upgrade clears its base and takes its recruits")
            << ".GM1" << 0 << plain << 0 << "32:2=7"
            << "tier.2=upgrade"
            << "" << QString("24:4=%1;42:2=7").arg(kCastle | Dwelling(1) | Upgrade(2));
        // Skipping the middle state is allowed. The two recruits are copied from byte 40 to byte
        // 52; byte 50, the slot of the plain upgrade, stays as it was, and so does the source.
        row("second upgrade from the dwelling")
            << ".GX1" << 3 << (kCastle | Dwelling(6)) << 0 << "40:2=2"
            << "tier.6=upgrade2"
            << "" << QString("24:4=%1;52:2=2").arg(kCastle | Bit(30));
        // With both lower slots filled, the count comes from the state the town is leaving: 3 from
        // the upgrade's slot, not 1 from the dwelling's.
        row("second upgrade from the upgrade")
            << ".GM2" << 3 << (kCastle | Upgrade(6)) << 0 << "40:2=1;50:2=3"
            << "tier.6=upgrade2"
            << "" << QString("24:4=%1;52:2=3").arg(kCastle | Bit(30));
        // Going down is not the mirror of going up: the 9 recruits replace the 5 already in the
        // lower slot instead of adding to them, and the upper slot is emptied. Going up leaves the
        // lower slot's number in place.
        row("back down takes the recruits back")
            << ".GM1" << 0 << (kCastle | Upgrade(2)) << 0 << "32:2=5;42:2=9"
            << "tier.2=dwelling"
            << "" << QString("24:4=%1;32:2=9;42:2=0").arg(kCastle | Dwelling(2));
        row("second upgrade back to the upgrade empties its slot")
            << ".GM1" << 3 << (kCastle | Bit(30)) << 0 << "50:2=2;52:2=6"
            << "tier.6=upgrade"
            << "" << QString("24:4=%1;50:2=6;52:2=0").arg(kCastle | Upgrade(6));
        // Every slot above the new state is emptied, including the plain upgrade's at byte 50,
        // which the town was not using. The 6 from byte 52 replaces the 1 at byte 40.
        row("second upgrade back to the dwelling")
            << ".GX4" << 3 << (kCastle | Bit(30)) << 0 << "40:2=1;50:2=2;52:2=6"
            << "tier.6=dwelling"
            << "" << QString("24:4=%1;40:2=6;50:2=0;52:2=0").arg(kCastle | Dwelling(6));
        row("none clears the tier and its recruits")
            << ".GM1" << 0 << (kCastle | Upgrade(2)) << 0 << "32:2=5;42:2=9"
            << "tier.2=none"
            << "" << QString("24:4=%1;32:2=0;42:2=0").arg(kCastle);
        // Setting the state a tier already has succeeds and changes no byte.
        row("a built tier as it is") << ".GM1" << 0 << plain << 0 << ""
                                     << "tier.1=dwelling"
                                     << ""
                                     << "";
        row("Knight: no second upgrade") << ".GM1" << 0 << plain << 0 << ""
                                         << "tier.6=upgrade2"
                                         << "cannot have dwelling 6's upgrade2"
                                         << "";
        row("Barbarian: no upgrade of dwelling 3") << ".GX3" << 1 << plain << 0 << ""
                                                   << "tier.3=upgrade"
                                                   << "cannot have"
                                                   << "";
        // Dwelling 3 is not built here, yet its upgrade is accepted: an edit may set a tier
        // straight to any state its faction has. With no recruits to carry over, only the mask
        // changes.
        row("Wizard: upgrade of dwelling 3") << ".GM1" << 4 << plain << 0 << ""
                                             << "tier.3=upgrade"
                                             << "" << QString("24:4=%1").arg(plain | Upgrade(3));
        row("dwelling 1 has no upgrade") << ".GM1" << 0 << plain << 0 << ""
                                         << "tier.1=upgrade"
                                         << "dwelling 1 has no upgrade"
                                         << "";
        row("second upgrade of dwelling 5") << ".GM1" << 3 << plain << 0 << ""
                                            << "tier.5=upgrade2"
                                            << "dwelling 5 has no second upgrade"
                                            << "";
        // Buildings.
        row("a tavern") << ".GM1" << 0 << plain << 0 << ""
                        << "building+=tavern"
                        << "" << QString("24:4=%1").arg(plain | Bit(2));
        // The same edit on the same town is refused or accepted by the kind of save alone: refused
        // for .GM4 and .GMC, accepted for .GXC. That is why a record has to know whether it
        // belongs to the expansion.
        row("Necromancer tavern, first release") << ".GM4" << 5 << plain << 0 << ""
                                                 << "building+=tavern"
                                                 << "only in expansion"
                                                 << "";
        row("Necromancer tavern, expansion") << ".GXC" << 5 << plain << 0 << ""
                                             << "building+=tavern"
                                             << "" << QString("24:4=%1").arg(plain | Bit(2));
        row("Necromancer tavern, campaign") << ".GMC" << 5 << plain << 0 << ""
                                            << "building+=tavern"
                                            << "only in expansion"
                                            << "";
        row("a well goes") << ".GM1" << 2 << (plain | Bit(4)) << 0 << ""
                           << "building-=well"
                           << "" << QString("24:4=%1").arg(plain);
        // Bits 14, 16 and 31 are not buildings an edit can name. They must survive an edit of the
        // mask, so the mask has to be changed bit by bit and not rebuilt from the known buildings.
        row("the display bits stay")
            << ".GM1" << 1 << (plain | Bit(14) | Bit(16) | Bit(31)) << 0 << ""
            << "building+=statue"
            << "" << QString("24:4=%1").arg(plain | Bit(14) | Bit(16) | Bit(31) | Bit(7));
        row("a shipyard needs a dock") << ".GM1" << 0 << plain << 0 << ""
                                       << "building+=shipyard"
                                       << "no shipyard"
                                       << "";
        // Bytes 6 and 7 hold the dock's cell; with both zero, as in the row before, the town has
        // no place for a shipyard.
        row("a shipyard by its dock") << ".GM1" << 0 << plain << 0 << "6:1=5;7:1=9"
                                      << "building+=shipyard"
                                      << "" << QString("24:4=%1").arg(plain | Bit(3));
        // Bytes 80 to 84 hold the number of spells for guild levels 1 to 5, normally 3, 3, 2, 2,
        // 1. With the guild at 3 the first three each gain one, to 4, 4, 3; the levels not built
        // stay at 0.
        row("the Wizard's Library adds a spell per level")
            << ".GM1" << 4 << (plain | Bit(0)) << 3 << ""
            << "building+=special"
            << "" << QString("24:4=%1;80:1=4;81:1=4;82:1=3").arg(plain | Bit(0) | Bit(13));
        row("the Library goes, so does the extra spell")
            << ".GX1" << 4 << (plain | Bit(0) | Bit(13)) << 1 << ""
            << "building-=special"
            << "" << QString("24:4=%1;80:1=3").arg(plain | Bit(0));
        // The same bit 13 in another faction: the mask changes but the spell counts must not, so
        // the extra spell depends on faction and building together.
        row("a Warlock's special building adds none")
            << ".GM1" << 3 << (plain | Bit(0)) << 3 << ""
            << "building+=special"
            << "" << QString("24:4=%1").arg(plain | Bit(0) | Bit(13));
        // The mage guild.
        row("guild to level 3") << ".GM1" << 0 << plain << 0 << ""
                                << "mageGuild=3"
                                << ""
                                << QString("24:4=%1;28:1=3;80:1=3;81:1=3;82:1=2").arg(plain | 1);
        // The guild is stored in three places that must agree: bit 0 of the mask, the level in
        // byte 28 and the five spell counts. Level 0 clears all of them.
        row("guild gone")
            << ".GX5" << 2 << (plain | 1) << 5 << ""
            << "mageGuild=0"
            << "" << QString("24:4=%1;28:1=0;80:1=0;81:1=0;82:1=0;83:1=0;84:1=0").arg(plain);
        row("Wizard with the Library to level 5")
            << ".GM1" << 4 << (plain | Bit(13)) << 0 << ""
            << "mageGuild=5"
            << ""
            << QString("24:4=%1;28:1=5;80:1=4;81:1=4;82:1=3;83:1=3;84:1=2")
                   .arg(plain | Bit(13) | 1);
        // Bit 0 and the count of level 1 are already right, so they are missing from the expected
        // changes; the counts of levels 2 to 4 drop to zero.
        row("guild down to 1") << ".GM1" << 0 << (plain | 1) << 4 << ""
                               << "mageGuild=1"
                               << ""
                               << "28:1=1;81:1=0;82:1=0;83:1=0";
        // Recruits.
        row("recruits at a built dwelling") << ".GM1" << 0 << plain << 0 << ""
                                            << "available.1=20"
                                            << ""
                                            << "30:2=20";
        // The command line counts recruit slots from 1, the record from 0: available.7 is slot 6,
        // the upgrade of dwelling 2.
        row("no recruits at an upgrade not built") << ".GM1" << 0 << plain << 0 << ""
                                                   << "available.7=4"
                                                   << "dwelling 2's upgrade is not built"
                                                   << "";
        row("recruits at a built upgrade") << ".GM1" << 0 << (kCastle | Upgrade(2)) << 0 << ""
                                           << "available.7=4"
                                           << ""
                                           << "42:2=4";
        // A lower slot may still be filled after the upgrade has replaced its dwelling: the tier
        // must stand at the slot's state or above it. This matches the upgrade rows, which leave
        // the old number there.
        row("recruits left at the dwelling an upgrade replaced")
            << ".GM1" << 0 << (kCastle | Upgrade(2)) << 0 << ""
            << "available.2=3"
            << ""
            << "32:2=3";
        row("slot 8 with dwellings 1 and 2 only") << ".GM1" << 0 << plain << 0 << ""
                                                  << "available.8=5"
                                                  << "dwelling 3's upgrade is not built"
                                                  << "";
        // An upgrade of a neighbouring tier must not open the slot: available.8 belongs to
        // dwelling 3, though dwelling 2 is the one upgraded.
        row("slot 8 beside the upgrade of dwelling 2")
            << ".GM1" << 0 << (kCastle | Dwelling(1) | Upgrade(2)) << 0 << ""
            << "available.8=5"
            << "dwelling 3's upgrade is not built"
            << "";
        row("slot 8 at the upgrade of dwelling 3") << ".GM1" << 0 << (plain | Upgrade(3)) << 0 << ""
                                                   << "available.8=5"
                                                   << ""
                                                   << "44:2=5";
        row("Knight: no Black Dragon slot") << ".GM1" << 0 << (kCastle | Dwelling(6)) << 0 << ""
                                            << "available.12=9"
                                            << "Knight town has no dwelling 6's second upgrade"
                                            << "";
        // Whether the faction has the slot at all is decided before the number is looked at, so
        // even 0 is refused here. Compare the row where dwelling 3 is merely not built: there 0 is
        // accepted, since it only empties the slot.
        row("Knight: no Black Dragon slot, not even 0")
            << ".GM1" << 0 << (kCastle | Dwelling(6)) << 0 << ""
            << "available.12=0"
            << "Knight town has no dwelling 6's second upgrade"
            << "";
        row("Warlock: no upgrade of dwelling 2")
            << ".GX2" << 3 << (kCastle | Dwelling(2)) << 0 << ""
            << "available.7=1"
            << "Warlock town has no dwelling 2's upgrade"
            << "";
        row("no recruits where nothing is built") << ".GM1" << 0 << plain << 0 << ""
                                                  << "available.3=5"
                                                  << "dwelling 3 is not built"
                                                  << "";
        row("zero where nothing is built") << ".GM1" << 0 << plain << 0 << ""
                                           << "available.3=0"
                                           << ""
                                           << "";
        // The name, the garrison and its formation.
        row("a name") << ".GM1" << 0 << plain << 0 << ""
                      << "name=Castle Rock"
                      << ""
                      << "87:12=\"Castle Rock\"";
        row("a shorter name clears the rest")
            << ".GM1" << 0 << plain << 0 << "87:12=\"Townhall1234\""
            << "name=Ab"
            << ""
            << "87:12=\"Ab\"";
        row("an empty name") << ".GM1" << 0 << plain << 0 << ""
                             << "name="
                             << "1 to 12"
                             << "";
        // Thirteen characters, one more than the field holds. Twelve is allowed, because a full
        // name needs no terminating zero.
        row("a name too long") << ".GM1" << 0 << plain << 0 << ""
                               << "name=Thirteen char"
                               << "1 to 12"
                               << "";
        // The accented letter is two bytes in UTF-8, so the name is five bytes long: short enough,
        // and refused for its characters and not for its length.
        row("a name not ASCII") << ".GM1" << 0 << plain << 0 << ""
                                << "name=Caf\xc3\xa9"
                                << "printable ASCII"
                                << "";
        // Slot 2 on the command line is index 1 in the record: its code is at 8 + 1 = 9 and its
        // count at 13 + 2 * 1 = 15.
        row("a garrison slot") << ".GM1" << 0 << plain << 0 << ""
                               << "garrison.2=39:100"
                               << ""
                               << "9:1=39;15:2=100";
        // Code and count are cleared together; code 255 with a count left behind would be a
        // half-empty slot.
        row("a garrison slot emptied") << ".GM1" << 0 << plain << 0 << "8:1=3;13:2=50"
                                       << "garrison.1=empty"
                                       << ""
                                       << "8:1=255;13:2=0";
        row("grouped") << ".GM1" << 0 << plain << 0 << ""
                       << "formation=grouped"
                       << ""
                       << "56:1=1";
    }

    void theGameRulesHold() {
        QFETCH(QString, ext);
        QFETCH(int, faction);
        QFETCH(uint, buildings);
        QFETCH(int, guild);
        QFETCH(QString, setup);
        QFETCH(QString, edit);
        QFETCH(QString, refusal);
        QFETCH(QString, changes);
        TownSave s(ext.toStdString());
        s.put(9, {faction, 0, buildings, guild, "Town", false});
        const Bytes file = s.save.bytes();
        // The setup is applied to raw bytes and written to the file, not made through edits, so a
        // row can start from any state without the rules under test having a say.
        Bytes record(file.begin() + s.recordAt(9), file.begin() + s.recordAt(9) + 100);
        ApplyChanges(record, setup);
        s.save.setBytes(s.recordAt(9), record);

        TownTable table = ReadTowns(s.save.path());
        TownEdit parsed;
        const Outcome read = ParseTownEdit(edit.toStdString(), parsed);
        // Every row must parse, including those that expect a refusal: these are rules about a
        // particular town, which the parser knows nothing of. Faulty wording is tested in
        // editsThatAreNoEdits.
        QVERIFY2(read.ok(), read.reason.c_str());
        TownRecord& town = table.town(9);
        const Outcome refused = ApplyTownEdit(town, parsed);
        if (refusal.isEmpty()) {
            QVERIFY2(refused.ok(), refused.reason.c_str());
        } else {
            QVERIFY2(QString::fromStdString(refused.reason).contains(refusal),
                     refused.reason.c_str());
            // A check on the row itself: one that names both a refusal and changes contradicts
            // itself.
            QVERIFY(changes.isEmpty());
        }
        // The expected record starts from the setup, so all 100 bytes are compared: an edit that
        // touches a byte its row does not name fails, and a refused edit must leave the record
        // untouched.
        Bytes expected = record;
        ApplyChanges(expected, changes);
        COMPARE_BYTES(town.bytes(), expected);
    }

    // Each faction builds the upgrades of its own table and no other: a dwelling that has
    // none is refused its upgrade, and so is the upgrade's slot of creatures to recruit.
    void eachFactionHasItsUpgrades_data() {
        QTest::addColumn<int>("faction");
        QTest::addColumn<int>("tier");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("allowed");
        // The upgrades of dwellings 2..6, then the second upgrade of 6, each faction has.
        const struct {
            const char* name;
            bool upgrades[6];
        } factions[] = {
            {"Knight", {true, true, true, true, true, false}},
            {"Barbarian", {true, false, true, true, false, false}},
            {"Sorceress", {true, true, true, false, false, false}},
            {"Warlock", {false, false, true, false, true, true}},
            {"Wizard", {false, true, false, true, true, false}},
            {"Necromancer", {true, true, true, true, false, false}},
        };
        // Six factions times six columns. Columns 0 to 4 are the upgrades of dwellings 2 to 6, and
        // column 5 is dwelling 6 again with its second upgrade; for the Warlock, columns 4 and 5
        // are both allowed.
        for (int f = 0; f < 6; ++f)
            for (int u = 0; u < 6; ++u) {
                const int tier = u < 5 ? u + 2 : 6;
                const Tier state = u < 5 ? Tier::Upgrade : Tier::SecondUpgrade;
                QTest::addRow("%s %s %d", factions[f].name, u < 5 ? "upgrade" : "upgrade2", tier)
                    << f << tier << int(state) << factions[f].upgrades[u];
            }
    }

    void eachFactionHasItsUpgrades() {
        QFETCH(int, faction);
        QFETCH(int, tier);
        QFETCH(int, state);
        QFETCH(bool, allowed);
        // No save file is needed: a record is made from 100 bytes, of which only the faction, the
        // exists flag and the mask are filled in.
        Bytes record(100, 0);
        record[3] = std::uint8_t(faction);
        record[54] = 1;
        // The castle and every dwelling.
        PutLe(record, 24, 4,
              kCastle | Dwelling(1) | Dwelling(2) | Dwelling(3) | Dwelling(4) | Dwelling(5) |
                  Dwelling(6));
        // Unlike the Necromancer's tavern, the upgrades are the same with and without the
        // expansion, so both must give the same answers.
        for (bool expansion : {false, true}) {
            TownRecord town(record, expansion, false);
            const int slot = AvailableSlot(tier, Tier(state));
            // The order matters: setTier has to come before setAvailable, because five recruits
            // are accepted only once the upgrade stands. Where the faction has no such upgrade,
            // both calls must be refused.
            const Outcome built = town.setTier(tier, Tier(state));
            QCOMPARE(built.ok(), allowed);
            QCOMPARE(town.setAvailable(slot, 5).ok(), allowed);
            // All six dwellings were built beforehand, so a refused tier must still read as a
            // plain dwelling and its upgrade's slot as 0.
            QCOMPARE(town.tier(tier), allowed ? Tier(state) : Tier::Dwelling);
            QCOMPARE(town.available(slot), allowed ? 5 : 0);
            if (!allowed) QCOMPARE(town.bytes(), record);
        }
    }

    // Every row of the table of town fields names the bytes the game keeps it in, and reads
    // those and no others: a change of any byte outside them leaves what it reads as it was,
    // and a change of each byte inside them shows (of the buildings mask, some byte's).
    void everyRowReadsTheBytesItNames_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("from"); // the record's bytes [from, to); -1: its "built today" bit
        QTest::addColumn<int>("to");
        // Where the game keeps each field, as the facts give it.
        const QMap<QString, QPair<int, int>> spans{
            {"index", {0, 1}},        {"name", {87, 99}},        {"faction", {3, 4}},
            {"owner", {1, 2}},        {"castle", {24, 28}},      {"position", {4, 6}},
            {"dock", {6, 8}},         {"exists", {54, 55}},      {"garrison", {8, 23}},
            {"formation", {56, 57}},  {"tier", {24, 28}},        {"building", {24, 28}},
            {"mageGuild", {28, 29}},  {"guildSpells", {60, 80}}, {"available", {30, 54}},
            {"builtToday", {-1, -1}},
        };
        // The rows come from the library's own table, so a field added there is tested without
        // anyone remembering to. If it has no span above it gets -2, and the test fails asking for
        // one.
        for (const TownField& field : TownFields()) {
            // The key is a view with a length and need not end in a zero, so the length is passed
            // along.
            const QString key = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
            const QPair<int, int> span = spans.value(key, {-2, -2}); // a row with no span here
            QTest::newRow(qPrintable(key)) << key << span.first << span.second;
        }
    }

    void everyRowReadsTheBytesItNames() {
        QFETCH(QString, key);
        QFETCH(int, from);
        QFETCH(int, to);
        const TownField& field = *TownFieldByKey(key.toStdString());
        QVERIFY2(from != -2, "a row of the table with no span in this test");
        QVERIFY(field.read);
        // Only the "built today" row has a negative start here, since -2 has been turned away
        // above. Its bit lies outside the 100 bytes, so it has no offset or end to compare.
        const bool inBits = from < 0;
        QCOMPARE(field.from == TownBytes::BuiltToday, inBits);
        if (!inBits) {
            QCOMPARE(field.offset, from);
            QCOMPARE(field.spanEnd(), to);
        }
        TownSave s(".GX3");
        // The town is given something in most fields, so that changing a byte has a value to
        // disturb: three guild and building bits, two garrison stacks and two recruit slots.
        s.put(9, {4, 1, kCastle | Dwelling(1) | Upgrade(2) | Bit(0) | Bit(2) | Bit(13), 2,
                  "Quick Silver", true});
        s.save.setBytes(s.field(9, 8), {39, 0xFF, 7, 0xFF, 0xFF});
        s.save.setBytes(s.field(9, 13), {100, 0, 0, 0, 3, 0});
        s.save.setBytes(s.field(9, 30), {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0});
        const TownTable table = ReadTowns(s.save.path());
        const TownRecord& town = table.town(9);
        // What the field reads from the untouched town; every altered copy below is compared with
        // this.
        const std::vector<TownItem> read = field.read(field, table, 9);
        // A field of the buildings mask reads some of its bits; any other, every byte it names.
        const bool ofTheMask = from == 24;
        // Tracks whether any byte at all had an effect. Fields of the mask are excused from the
        // check byte by byte, since a single building lives in one of the four bytes, so they are
        // held to this looser one.
        bool shown = false;
        for (int at = 0; at < kTownRecordSize; ++at) {
            const bool named = at >= from && at < to;
            bool shownHere = false;
            // One value might happen to read the same as the original, so several are tried, and
            // one visible difference is enough for a named byte. For a byte outside the span none
            // may show.
            for (std::uint8_t value : {0x00, 0x01, 0x02, 0x7F, 0xFF}) {
                Bytes bytes = town.bytes();
                // Writing the value already there changes nothing and would prove nothing.
                if (bytes[std::size_t(at)] == value) continue;
                bytes[std::size_t(at)] = value;
                // A fresh copy each time, so exactly one byte differs from the original. The
                // record is rebuilt from raw bytes because the setters would refuse many of these
                // values.
                TownTable changed = table;
                changed.town(9) = TownRecord(bytes, town.expansion(), town.builtToday());
                const bool differs = field.read(field, changed, 9) != read;
                QVERIFY2(named || !differs, qPrintable(QStringLiteral("byte %1").arg(at)));
                shownHere = shownHere || differs;
            }
            QVERIFY2(!named || ofTheMask || shownHere,
                     qPrintable(QStringLiteral("byte %1 is not read").arg(at)));
            shown = shown || shownHere;
        }
        // The flag is flipped separately, as no change within the record's bytes can reach it. The
        // builtToday row must notice, and no other row may.
        TownTable otherBit = table;
        otherBit.town(9).setBuiltToday(!town.builtToday());
        const bool bitShows = field.read(field, otherBit, 9) != read;
        QCOMPARE(bitShows, inBits);
        QVERIFY2(shown || inBits, "no byte it names changes what it reads");
    }

    // What the command line may not say: each is its usage error, with why.
    void editsThatAreNoEdits_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("error");
        // Fields that can be read but not written are named as such with their own message, unlike
        // an unknown field such as colour.
        QTest::newRow("owner") << "owner=1"
                               << "owner is never written: the owner's flag";
        QTest::newRow("faction") << "faction=2"
                                 << "faction is never written";
        QTest::newRow("castle") << "castle=yes"
                                << "castle is never written";
        QTest::newRow("position") << "position=3"
                                  << "position is never written";
        QTest::newRow("guild spells") << "guildSpells.1=4"
                                      << "guildSpells is never written";
        QTest::newRow("no such field") << "colour=3"
                                       << "no town field \"colour\"";
        QTest::newRow("no value") << "name"
                                  << "is not FIELD=VALUE";
        QTest::newRow("tier 7") << "tier.7=none"
                                << "tier.N must be a number from 1 to 6";
        QTest::newRow("tier without number") << "tier=none"
                                             << "tier.N must be";
        // A number is accepted just on fields that come in several slots; on a plain one the whole
        // name, with its number, is unknown.
        QTest::newRow("a number on a plain field") << "mageGuild.1=2"
                                                   << "no town field";
        QTest::newRow("tier word") << "tier.2=castle"
                                   << "none, dwelling, upgrade or upgrade2";
        QTest::newRow("garrison without count") << "garrison.1=39"
                                                << "CODE:COUNT or empty";
        QTest::newRow("garrison code") << "garrison.1=66:1"
                                       << "CODE must be a number from 0 to 65";
        // A stack of nobody cannot be written as a count of 0; the form for that is "empty".
        QTest::newRow("garrison count 0") << "garrison.1=1:0"
                                          << "COUNT must be a number from 1";
        // One above 32767, the most a signed two-byte count can hold.
        QTest::newRow("garrison count high") << "garrison.5=1:32768"
                                             << "to 32767";
        QTest::newRow("garrison slot 0") << "garrison.0=1:1"
                                         << "garrison.N must be";
        QTest::newRow("guild 6") << "mageGuild=6"
                                 << "mageGuild must be a number from 0 to 5";
        QTest::newRow("guild negative") << "mageGuild=-1"
                                        << "mageGuild must be";
        QTest::newRow("slot 13") << "available.13=1"
                                 << "available.N must be a number from 1 to 12";
        QTest::newRow("recruits high") << "available.1=32768"
                                       << "from 0 to 32767";
        QTest::newRow("built today") << "builtToday=maybe"
                                     << "yes or no";
        QTest::newRow("formation") << "formation=tight"
                                   << "spread or grouped";
        // The castle and the mage guild have bits in the same mask but are not offered as
        // buildings: the castle is never written, and the guild has a field of its own that also
        // keeps its level and spells in step.
        QTest::newRow("castle building") << "building+=castle"
                                         << "no building \"castle\"";
        QTest::newRow("guild building") << "building-=mageGuild"
                                        << "no building";
        QTest::newRow("building without sign") << "building=tavern"
                                               << "no town field";
    }

    void editsThatAreNoEdits() {
        QFETCH(QString, edit);
        QFETCH(QString, error);
        TownEdit parsed;
        // No town is involved: these are refused by their wording alone, before any save has to be
        // opened.
        const Outcome said = ParseTownEdit(edit.toStdString(), parsed);
        QVERIFY(!said.ok());
        QVERIFY2(QString::fromStdString(said.reason).contains(error), said.reason.c_str());
    }

    // One town of every kind edited in several fields, "built today" cleared on another:
    // exactly those bytes change, in one write; a block changed on disk since is not written.
    void theBlockIsWrittenOverWhatWasRead_data() {
        QTest::addColumn<QString>("ext");
        for (const testfixture::KindRow& kind : testfixture::kKinds)
            QTest::newRow(kind.ext) << QString(kind.ext);
    }

    void theBlockIsWrittenOverWhatWasRead() {
        QFETCH(QString, ext);
        TownSave s(ext.toStdString());
        // The first and the last of the 72 records, so that a slip at either end of the block
        // would show.
        s.put(0, {0, 0, kCastle | Dwelling(1) | Dwelling(2), 0, "Alpha", false});
        s.put(71, {1, 1, Bit(5), 0, "Omega", false});
        s.setBuiltToday(71);
        // Both towns start with the flag set and only town 71's is cleared later, so the test also
        // shows that town 0's bit survives the write.
        s.setBuiltToday(0);
        const Bytes before = s.save.bytes();
        // The table as read is kept beside the edited copy, because WriteTowns needs both: one to
        // compare with the file, the other to write.
        const TownTable stored = ReadTowns(s.save.path());
        TownTable edited = stored;
        QVERIFY(edited.town(0).setName("Beta").ok());
        QVERIFY(edited.town(0).setTier(2, Tier::Upgrade).ok());
        QVERIFY(edited.town(0).setMageGuild(2).ok());
        edited.town(71).setBuiltToday(false);
        QVERIFY(WriteTowns(s.save.path(), stored, edited).ok());

        Bytes expected = before;
        const std::int64_t t0 = s.recordAt(0);
        // Low byte first, 0x61746542 is 42 65 74 61, the letters B, e, t, a. "Alpha" was one
        // letter longer, so its fifth byte, at 91, must be zeroed too.
        PutLe(expected, t0 + 87, 4, 0x61746542); // "Beta"
        expected[std::size_t(t0 + 91)] = 0;
        // Three edits meet in this field and the next ones: Upgrade(2) has replaced Dwelling(2),
        // and the guild has added bit 0, level 2 in byte 28 and 3 spells for each of its two
        // levels.
        PutLe(expected, t0 + 24, 4, kCastle | Dwelling(1) | Upgrade(2) | Bit(0));
        expected[std::size_t(t0 + 28)] = 2;
        expected[std::size_t(t0 + 80)] = 3, expected[std::size_t(t0 + 81)] = 3;
        expected[std::size_t(s.towns() + 7272 + 8)] = 0; // town 71: byte 8, bit 7
        // The whole file is compared, not just the block, so a stray write anywhere in the save
        // fails the test.
        COMPARE_BYTES(s.save.bytes(), expected);

        // Another program saved in between: nothing of ours goes over it.
        const TownTable again = ReadTowns(s.save.path());
        TownTable edited2 = again;
        QVERIFY(edited2.town(0).setFormation(Formation::Grouped).ok());
        // The foreign change is in record 40, which our edit never touches. It must still stop the
        // write, because the block is written as a whole and would carry the old byte back.
        s.save.setByte(s.recordAt(40) + 30, 9);
        const Bytes changed = s.save.bytes();
        QCOMPARE(WriteTowns(s.save.path(), again, edited2).status, Status::Changed);
        COMPARE_BYTES(s.save.bytes(), changed);
        // Nothing edited: nothing written, not even a copy.
        QVERIFY(WriteTowns(s.save.path(), again, again).ok());
        // The file still differs from the table in record 40, yet the call succeeds: with no edit
        // to write, an outdated table is no reason to refuse.
        COMPARE_BYTES(s.save.bytes(), changed);
    }

    // The real saves: every town read as our own reader reads the bytes, and every rule the
    // library applies to an edit already holds in them.
    void realSavesReadAsTheirBytes_data() { REAL_SAVE_ROWS_OR_SKIP(); }

    void realSavesReadAsTheirBytes() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        // The bytes are decoded here by hand, with fixed offsets and no help from the library, so
        // a mistake in its layout cannot hide in both readings.
        const Bytes b(raw.begin(), raw.end());
        // The offset 14746 below belongs to this kind; a save of another kind would be read from
        // the wrong place, so it has to fail here first.
        QVERIFY(path.endsWith(".GM1", Qt::CaseInsensitive)); // the kinds there are
        const std::int64_t at = 14746;
        const TownTable table = ReadTowns(path.toStdString());
        int seen = 0;
        for (int t = 0; t < 72; ++t) {
            const std::int64_t r = at + 100 * t;
            const TownRecord& town = table.town(t);
            QCOMPARE(town.exists(), b[std::size_t(r + 54)] == 1);
            // Town t is bit t % 8 of byte t / 8, counted from the lowest bit: town 71 is bit 7 of
            // byte 8. This and the exists flag are checked for all 72 records, the rest just for
            // towns that exist.
            QCOMPARE(town.builtToday(), bool(b[std::size_t(at + 7272 + t / 8)] >> (t % 8) & 1));
            if (!town.exists()) continue;
            ++seen;
            // Read as signed, so that the byte 0xFF comes out as -1, an owner of nobody. The
            // garrison codes below are read the same way.
            QCOMPARE(town.owner(), int(Le(b, r + 1, 1, true)));
            QCOMPARE(town.faction(), int(b[std::size_t(r + 3)]));
            const std::uint32_t mask = std::uint32_t(Le(b, r + 24, 4, false));
            QCOMPARE(town.buildings(), mask);
            QCOMPARE(town.isCastle(), bool(mask & kCastle));
            QCOMPARE(town.mageGuild(), int(b[std::size_t(r + 28)]));
            QCOMPARE(town.formation() == Formation::Grouped, b[std::size_t(r + 56)] == 1);
            for (int g = 0; g < 5; ++g) {
                QCOMPARE(town.garrisonCreature(g), int(Le(b, r + 8 + g, 1, true)));
                QCOMPARE(town.garrisonCount(g), int(Le(b, r + 13 + 2 * g, 2, true)));
            }
            for (int a = 0; a < 12; ++a)
                QCOMPARE(town.available(a), int(Le(b, r + 30 + 2 * a, 2, true)));
            std::string name;
            // Stops at the first zero or after twelve bytes, whichever comes first, since a
            // full-length name has no zero behind it.
            for (int i = 0; i < 12 && b[std::size_t(r + 87 + i)] != 0; ++i)
                name += char(b[std::size_t(r + 87 + i)]);
            QCOMPARE(town.name(), name);
            // The rules an edit keeps hold in every real town.
            QCOMPARE(town.buildings() &
                         ~(town.allowedBuildings() | Bit(5) | Bit(6) | kDisplayBuildingBits),
                     0u);
            // The number of spells the rules give for a level must equal the number the town has
            // on offer. If they differed in a real save, an unrelated guild edit would change the
            // counts in a way the game does not.
            for (int level = 1; level <= 5; ++level)
                QCOMPARE(town.spellsOfferedAt(level), town.spellsOnOffer(level));
            // A slot holds recruits only where its own building or its upgrade stands.
            for (int slot = 0; slot < 12; ++slot)
                if (town.available(slot) != 0) {
                    QVERIFY(town.tierAllowed(TierOfSlot(slot), StateOfSlot(slot)));
                    // Relies on the order None, Dwelling, Upgrade, SecondUpgrade in Tier. Slot 1
                    // with recruits passes both with dwelling 2 and with its upgrade; slot 6 needs
                    // the upgrade itself.
                    QVERIFY(town.tier(TierOfSlot(slot)) >= StateOfSlot(slot));
                }
            // The bit and the level must agree both ways: no level without the bit, and no bit
            // with level 0.
            QVERIFY(town.hasBuilding(kMageGuildBit) == (town.mageGuild() > 0));
        }
        QCOMPARE(int(table.existing().size()), seen);
        // Without this, a save in which no town was found would pass, since every check on a
        // town's fields would have been skipped.
        QVERIFY(seen > 0);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// code has to be included after it, as the next line does.
QTEST_MAIN(TownsTest)
#include "tst_Towns.moc"
