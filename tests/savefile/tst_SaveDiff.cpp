// SPDX-License-Identifier: MIT
// What changed between two saves, in words: one row a kind of field, made on a copy of a
// save as the editor or the game would change it, and the bytes no field names counted.
#include "common/RealSaves.h"
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "common/TownFixture.h"
#include "savefile/SaveDiff.h"

#include <QtTest>

#include <filesystem>
#include <functional>

using namespace savefile;
using namespace testfixture;
namespace fs = std::filesystem;

// addColumn and QFETCH keep a column's values as Qt metatypes, so both edit types are declared
// here, at global scope and before first use. The aliases Edit and TownEdit name these same types
// and need no declaration of their own.
Q_DECLARE_METATYPE(std::function<void(testfixture::SaveFixture&)>)
Q_DECLARE_METATYPE(std::function<void(testfixture::TownSave&)>)

namespace {

using Edit = std::function<void(SaveFixture&)>;

// The hero slot that Prepare fills and the edits change. Both have to mean the same slot, or the
// lines would not start with Altamos.
constexpr int kSlot = 3;

// A hero and a kingdom as the game writes them: Altamos with 5/1/2/3, 10 Archers, Basic
// Archery, no spells and no artifacts, three gazebos visited; the first player is Blue with
// 7 656 gold.
void Prepare(SaveFixture& save) {
    save.setName(kSlot, "Altamos");
    save.setSkills(kSlot, {5, 1, 2, 3});
    // Code 1 is the Archer and 255 marks an army slot as empty. Code 0 would not do for an empty
    // slot, as it is an ordinary value.
    save.setCodes(kSlot, {1, 255, 255, 255, 255});
    save.setCounts(kSlot, {10, 0, 0, 0, 0});
    // These 32 bytes cover 106 to 137, right up to the first spell byte at 138: fourteen levels
    // from 106, fourteen places in the order from 120, and the number known at 134.
    std::vector<std::uint8_t> skills(32, 0); // levels, order, how many are known
    // Skill 1 is Archery: level 1 (Basic), first in the order, one skill known.
    skills[1] = 1, skills[14 + 1] = 1, skills[28] = 1;
    save.setBytes(save.field(kSlot, 106), skills);
    save.setSpells(kSlot, {});
    // An artifact place holding 0xFF is empty; 0 is a real artifact, as the "artifact" row shows.
    save.setBytes(save.field(kSlot, 203), std::vector<std::uint8_t>(14, 0xFF));
    // Runs parallel to the places at 203: the byte with the same index holds the spell of a scroll
    // lying there.
    save.setBytes(save.field(kSlot, 226), std::vector<std::uint8_t>(14, 0xFF));
    // Each kind of place is a 32-bit mask with one bit a visit, and the diff tells how many bits
    // are set: 0x13 is binary 10011, so three.
    for (int kind = 0; kind < 7; ++kind) // three gazebos visited, nothing else
        save.setInt32(save.field(kSlot, 61 + 4 * kind), kind == 0 ? 0x13 : 0);
    // The first player's bytes start 1253 before the first hero record.
    const std::int64_t blue = save.record(0) - 1253;
    save.setByte(blue, 0);
    // Gold is the seventh of the 32-bit amounts that start at 143, hence 4 * 6.
    save.setInt32(blue + 143 + 4 * 6, 7656);
}

} // namespace

// Each row of changes and townChanges holds one edit and the exact lines it must yield. The save
// is built once, copied byte for byte, and the edit is run on the copy alone, so whatever the diff
// tells comes from the edit. The remaining tests cover number grouping, skill order, refusals and
// real saves.
class SaveDiffTest : public QObject {
    Q_OBJECT
private slots:
    void changes_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("lines");
        // Has to equal save.record(0) - 1253 in Prepare for a GX1 save, that is 710. If the two
        // part, the gold rows write somewhere else and their expected lines fail.
        constexpr std::int64_t blue = 1963 - 1253; // a constant: the lambdas need not capture it
        QTest::newRow("nothing") << Edit([](SaveFixture&) {}) << QStringList();
        QTest::newRow("attack") << Edit([](SaveFixture& s) {
            s.setSkills(kSlot, {12, 1, 2, 3});
        }) << QStringList{"Altamos: attack 5 → 12"};
        QTest::newRow("army count") << Edit([](SaveFixture& s) {
            s.setCounts(kSlot, {15, 0, 0, 0, 0});
        }) << QStringList{"Altamos: army slot 1: 10 × Archer → 15 × Archer"};
        // Code and count both change, yet a slot is told as one line, with "empty" standing for
        // the side whose code is 255.
        QTest::newRow("army slot filled") << Edit([](SaveFixture& s) {
            s.setCodes(kSlot, {1, 39, 255, 255, 255});
            s.setCounts(kSlot, {10, 3, 0, 0, 0});
        }) << QStringList{"Altamos: army slot 2: empty → 3 × Boar"};
        // Three bytes change for one line: level, place in the order and number known. The last
        // two must neither be told on their own nor turn up as other bytes.
        QTest::newRow("skill gained") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 106 + 2), 3); // Logistics, Expert
            s.setByte(s.field(kSlot, 120 + 2), 2);
            s.setByte(s.field(kSlot, 134), 2);
        }) << QStringList{"Altamos: gains Expert Logistics"};
        // One skill goes and one comes, so the number known at 134 stays 1 and is not touched.
        QTest::newRow("skill lost and raised") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 106 + 1), 0);
            s.setByte(s.field(kSlot, 120 + 1), 0);
            s.setByte(s.field(kSlot, 106 + 7), 2); // Wisdom, Advanced
            s.setByte(s.field(kSlot, 120 + 7), 1);
        }) << QStringList{"Altamos: loses Basic Archery", "Altamos: gains Advanced Wisdom"};
        // Spells take one byte each from 138, so spell 11 is at 149; a nonzero byte means the hero
        // knows it.
        QTest::newRow("spell learnt")
            << Edit([](SaveFixture& s) { s.setByte(s.field(kSlot, 138 + 11), 1); })
            << QStringList{"Altamos: learns Slow"};
        // Named as the game spells them, not as the spell book's captions do.
        QTest::newRow("spells spelled right") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 138 + 3), 1);
            s.setByte(s.field(kSlot, 138 + 49), 1);
        }) << QStringList{"Altamos: learns Chain Lightning", "Altamos: learns View Resources"};
        // Prepare leaves this byte as the fixture filled it, which reads as spread; 0x80 reads as
        // grouped.
        QTest::newRow("formation")
            << Edit([](SaveFixture& s) { s.setByte(s.field(kSlot, 217 + 1), 0x80); })
            << QStringList{"Altamos: formation spread → grouped"};
        // The gazebo mask drops from three bits to none. In the third mask 0x4 is a single bit, so
        // its count is 1 and not 4.
        QTest::newRow("visit again") << Edit([](SaveFixture& s) {
            s.setInt32(s.field(kSlot, 61), 0);
            s.setInt32(s.field(kSlot, 61 + 4 * 2), 0x4);
        })
                                     << QStringList{"Altamos: gazebos visited 3 → 0",
                                                    "Altamos: witch doctors' huts visited 0 → 1"};
        // Artifact 0 is a real one, so a place going from 0xFF to 0 is a gain.
        QTest::newRow("artifact") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 203 + 4), 0);
        }) << QStringList{"Altamos: gains Ultimate Book of Knowledge"};
        // A skill known on both sides is told as a change of level, not as a loss and a gain.
        QTest::newRow("skill raised")
            << Edit([](SaveFixture& s) { s.setByte(s.field(kSlot, 106 + 1), 3); })
            << QStringList{"Altamos: Archery Basic → Expert"};
        // A level without a name is shown as its number, so that the change is still told.
        QTest::newRow("a level no name tells")
            << Edit([](SaveFixture& s) { s.setByte(s.field(kSlot, 106 + 1), 5); })
            << QStringList{"Altamos: Archery Basic → level 5"};
        QTest::newRow("a creature no list knows") << Edit([](SaveFixture& s) {
            s.setCodes(kSlot, {1, 200, 255, 255, 255});
            s.setCounts(kSlot, {10, 4, 0, 0, 0});
        }) << QStringList{"Altamos: army slot 2: empty → 4 × creature 200"};
        // The artifacts held are told in the order of their names, a scroll with its spell.
        QTest::newRow("a scroll and a mace")
            << Edit([](SaveFixture& s) {
                   s.setByte(s.field(kSlot, 203), 86);
                   // The same index as the scroll's place at 203, so this spell belongs to that
                   // scroll. The mace's own byte at 226 + 5 stays 0xFF.
                   s.setByte(s.field(kSlot, 226), 2);
                   s.setByte(s.field(kSlot, 203 + 5), 17);
               })
            << QStringList{"Altamos: gains Spell Scroll (Lightning Bolt)",
                           "Altamos: gains Thunder Mace of Dominion"};
        QTest::newRow("gold") << Edit([](SaveFixture& s) { s.setInt32(blue + 143 + 24, 50000); })
                              << QStringList{"Blue: gold 7 656 → 50 000"};
        QTest::newRow("three digits")
            << Edit([](SaveFixture& s) { s.setInt32(blue + 143 + 24, 500); })
            << QStringList{"Blue: gold 7 656 → 500"};
        // One byte lies ahead of the hero records and one in another hero's record. With no field
        // line before it, the count stands without "and".
        QTest::newRow("bytes no field names") << Edit([](SaveFixture& s) {
            s.setByte(100, 0xAB);
            s.setByte(s.field(20, 30), 0xCD);
        }) << QStringList{"2 other bytes"};
        // After a field line the count is led by "and", and a single byte takes the singular.
        QTest::newRow("a field and other bytes") << Edit([](SaveFixture& s) {
            s.setSkills(kSlot, {5, 4, 2, 3});
            s.setByte(s.field(kSlot, 20), 0x11); // inside the record, in no field
        }) << QStringList{"Altamos: defence 1 → 4", "and 1 other byte"};
    }

    void changes() {
        QFETCH(Edit, edit);
        QFETCH(QStringList, lines);
        SaveFixture before(".GX1", -1, "BEFORE");
        Prepare(before);
        SaveFixture after(".GX1", -1, "AFTER");
        // The second fixture already has a file at its path, and copy_file fails on an existing
        // target unless told to overwrite.
        fs::copy_file(before.path(), after.path(), fs::copy_options::overwrite_existing);
        edit(after);
        const DiffOutcome compared = DiffSaveFiles(before.path(), after.path());
        COMPARE_STATUS(compared.outcome, Status::Ok);
        // A pair that cannot be compared is reported through mismatch, apart from the status.
        // Without this check, the "nothing" row could pass on two files that were never compared.
        QVERIFY(!compared.mismatch);
        QStringList got;
        for (const std::string& line : compared.diff.lines())
            got << QString::fromStdString(line);
        QCOMPARE(got, lines);
        // empty() has to take the other bytes into account too: in the row "bytes no field names"
        // no field differs, yet the diff is not empty.
        QCOMPARE(compared.diff.empty(), lines.isEmpty());
    }

    // Digits in groups of three from the right, with no blank before the first group.
    void groupedNumbers_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("3 digits") << qint64(500) << "500";
        QTest::newRow("4 digits") << qint64(7656) << "7 656";
        // Two full groups, where a blank put in after every third digit from the right would also
        // land in front of the 1.
        QTest::newRow("6 digits") << qint64(100000) << "100 000";
        QTest::newRow("7 digits") << qint64(1234567) << "1 234 567";
        QTest::newRow("9 digits") << qint64(99999999) << "99 999 999";
        // The sign is no digit: counted as one, it would make a fourth character and give "- 500".
        QTest::newRow("negative, 3 digits") << qint64(-500) << "-500";
        QTest::newRow("negative, 6 digits") << qint64(-100000) << "-100 000";
    }
    void groupedNumbers() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(GroupedNumber(value)), text);
    }

    // A town's fields as the Towns window names them, the garrison's slots numbered from 1;
    // the town's bytes are not counted as other bytes.
    void townChanges_data() {
        using TownEdit = std::function<void(TownSave&)>;
        QTest::addColumn<TownEdit>("edit");
        QTest::addColumn<QStringList>("lines");
        // The town that townChanges builds under the same number; the two constants have to agree.
        constexpr int t = 5;
        QTest::newRow("garrison slot 1") << TownEdit([](TownSave& s) {
            // Garrison codes take one byte each from 8, counts two bytes each from 13, low byte
            // first: 0xE8, 0x03 is 0x03E8, or 1000.
            s.save.setByte(s.field(t, 8), 1); // Archer
            s.save.setBytes(s.field(t, 13), {0xE8, 0x03});
        }) << QStringList{"Alba: garrison slot 1: empty → 1 000 × Archer"};
        QTest::newRow("garrison slot 5 emptied") << TownEdit([](TownSave& s) {
            // Slot 5 has index 4: its code is at 8 + 4 and its count at 13 + 2 * 4.
            s.save.setByte(s.field(t, 12), 0xFF);
            s.save.setBytes(s.field(t, 13 + 8), {0, 0});
        }) << QStringList{"Alba: garrison slot 5: 12 × Boar → empty"};
        // The line is headed by the town's name after the change, while the old name appears in
        // the text.
        QTest::newRow("name") << TownEdit([](TownSave& s) {
            s.save.setBytes(s.field(t, 87), {'B', 'r', 'i', 'n', 'e'});
        }) << QStringList{"Brine: name Alba → Brine"};
        QTest::newRow("formation")
            << TownEdit([](TownSave& s) { s.save.setByte(s.field(t, 56), 1); })
            << QStringList{"Alba: formation spread → grouped"};
        QTest::newRow("a building gained") << TownEdit([](TownSave& s) {
            // Bit 0x40 is written again because the byte is replaced whole; without it the castle
            // would be told as lost.
            s.save.setByte(s.field(t, 24), 0x40 | 0x04); // the tavern beside the castle
        }) << QStringList{"Alba: gains Tavern"};
        QTest::newRow("recruits") << TownEdit([](TownSave& s) {
            // 0x0FA0 is 4000; townChanges starts this slot at 7.
            s.save.setBytes(s.field(t, 30), {0xA0, 0x0F});
        }) << QStringList{"Alba: recruits in slot 1: 7 → 4 000"};
        QTest::newRow("built today") << TownEdit([](TownSave& s) { s.setBuiltToday(t); })
                                     << QStringList{"Alba: built today no → yes"};
    }
    void townChanges() {
        using TownEdit = std::function<void(TownSave&)>;
        QFETCH(TownEdit, edit);
        QFETCH(QStringList, lines);
        constexpr int t = 5;
        TownSave before(".GX1");
        before.put(t, {.faction = 0, .owner = 0, .name = "Alba"});
        before.save.setByte(before.field(t, 12), 39); // 12 Boars in slot 5
        before.save.setBytes(before.field(t, 13 + 8), {12, 0});
        before.save.setBytes(before.field(t, 30), {7, 0});
        TownSave after(".GX1");
        // Carries over the town put into the first save, so the second fixture needs no put of its
        // own.
        fs::copy_file(before.save.path(), after.save.path(), fs::copy_options::overwrite_existing);
        edit(after);
        const DiffOutcome compared = DiffSaveFiles(before.save.path(), after.save.path());
        COMPARE_STATUS(compared.outcome, Status::Ok);
        QStringList got;
        for (const std::string& line : compared.diff.lines())
            got << QString::fromStdString(line);
        QCOMPARE(got, lines);
    }

    // The same skills in another order: only the order is told.
    void skillOrderAlone() {
        SaveFixture before(".GX1", -1, "BEFORE");
        Prepare(before);
        std::vector<std::uint8_t> skills(32, 0);
        // Basic Archery comes first and Advanced Wisdom second, with two skills known.
        skills[1] = 1, skills[7] = 2, skills[14 + 1] = 1, skills[14 + 7] = 2, skills[28] = 2;
        before.setBytes(before.field(kSlot, 106), skills);
        SaveFixture after(".GX1", -1, "AFTER");
        fs::copy_file(before.path(), after.path(), fs::copy_options::overwrite_existing);
        // Levels and number known stay as they were; Archery now comes second and Wisdom first.
        std::swap(skills[14 + 1], skills[14 + 7]);
        after.setBytes(after.field(kSlot, 106), skills);
        const DiffOutcome compared = DiffSaveFiles(before.path(), after.path());
        COMPARE_STATUS(compared.outcome, Status::Ok);
        QCOMPARE(compared.diff.lines(),
                 std::vector<std::string>{"Altamos: order of the secondary skills Archery, "
                                          "Wisdom → Wisdom, Archery"});
    }

    // Saves of two kinds or lengths are not compared, and the refusal names both.
    void notCompared() {
        SaveFixture first(".GM1");
        SaveFixture expansion(".GX1");
        const DiffOutcome kinds = DiffSaveFiles(first.path(), expansion.path());
        QVERIFY(kinds.mismatch);
        const std::string length = GroupedNumber(std::int64_t(first.bytes().size()));
        QCOMPARE(QString::fromStdString(DescribeMismatch(kinds, "a", "b")),
                 QString::fromStdString(
                     "a is a GM1 save of " + length + " bytes and b a GX1 save of " +
                     GroupedNumber(std::int64_t(expansion.bytes().size())) +
                     " bytes: saves of different kinds or lengths cannot be compared field by "
                     "field"));
        // The file ends ten bytes past the 54 hero records, so the kind is the same and the whole
        // hero table is there: the length alone causes the refusal.
        SaveFixture shorter(".GM1", first.record(54) + 10, "SHORT");
        const DiffOutcome lengths = DiffSaveFiles(first.path(), shorter.path());
        QVERIFY(lengths.mismatch);
        QVERIFY(DescribeMismatch(lengths, "a", "b")
                    .starts_with("a is a GM1 save of " + length + " bytes and b a GM1 save of " +
                                 GroupedNumber(first.record(54) + 10) + " bytes: "));
        // The name still ends in .GM1, so the kind is known and it is the opening that fails.
        // failedPath tells which of the two files it was.
        const DiffOutcome missing = DiffSaveFiles(first.path(), first.path() + ".gone.GM1");
        COMPARE_STATUS(missing.outcome, Status::CannotOpen);
        QCOMPARE(missing.failedPath, first.path() + ".gone.GM1");
    }

    // A real save against a copy with one hero's attack raised: that and nothing else.
    void realSaves_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void realSaves() {
        QFETCH(QString, path);
        // Created with length 0, as the copy below replaces its content.
        SaveFixture copy(".GM1", 0, "COPY");
        fs::copy_file(path.toStdString(), copy.path(), fs::copy_options::overwrite_existing);
        // The copy can take over the permissions of the original, and a read-only one would stop
        // setByte below.
        fs::permissions(copy.path(), fs::perms::owner_read | fs::perms::owner_write);
        // The untouched copy must show no difference first, so that the one found later is due to
        // the edit.
        QVERIFY(DiffSaveFiles(path.toStdString(), copy.path()).diff.empty());
        std::optional<SaveRecords> content;
        COMPARE_STATUS(SaveRecords::Read(copy.path(), content), Status::Ok);
        const int attack = content->hero(7).attack();
        // The hero's struct starts 10 bytes before the point from which the field offsets count,
        // and attack is field 53. The new value always differs from the old: 5 becomes 6, while 99
        // goes down to 98 instead of past it.
        copy.setByte(HeroStructOffset(content->kind(), 7) + 10 + 53,
                     static_cast<std::uint8_t>(attack == 99 ? 98 : attack + 1));
        const SaveDiff diff = DiffSaveFiles(path.toStdString(), copy.path()).diff;
        // A failed QCOMPARE returns from the test, so differences[0] below is not reached on an
        // empty list.
        QCOMPARE(diff.differences.size(), std::size_t(1));
        QCOMPARE(diff.differences[0].field.english(), std::string("attack"));
        QCOMPARE(diff.differences[0].subject.english(), content->hero(7).name());
        // The changed byte belongs to the attack field and must not be counted a second time here.
        QCOMPARE(diff.otherBytes, std::int64_t(0));
    }
};

// The tests need no application object. The class is defined in this .cpp, so its moc output has
// to be included after it.
QTEST_APPLESS_MAIN(SaveDiffTest)
#include "tst_SaveDiff.moc"
