// SPDX-License-Identifier: MIT
// What changed between two saves, in words: one row a kind of field, made on a copy of a
// save as the editor or the game would change it, and the bytes no field names counted.
#include "common/RealSaves.h"
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "savefile/SaveDiff.h"

#include <QtTest>

#include <filesystem>
#include <functional>

using namespace savefile;
using namespace testfixture;
namespace fs = std::filesystem;

// Registers the type with Qt's metatypes so that it can be a column of test data. The macro has to
// stand outside any namespace and ahead of the first use, so the type is spelt out here in full.
Q_DECLARE_METATYPE(std::function<void(testfixture::SaveFixture&)>)

namespace {

using Edit = std::function<void(SaveFixture&)>;

constexpr int kSlot = 3;

// A hero and a kingdom as the game writes them: Altamos with 5/1/2/3, 10 Archers, Basic
// Archery, no spells and no artifacts; the first player is Blue with 7 656 gold.
void Prepare(SaveFixture& save) {
    save.setName(kSlot, "Altamos");
    save.setSkills(kSlot, {5, 1, 2, 3});
    // Code 255 marks an empty army slot, and the count that goes with it is 0.
    save.setCodes(kSlot, {1, 255, 255, 255, 255});
    save.setCounts(kSlot, {10, 0, 0, 0, 0});
    std::vector<std::uint8_t> skills(32, 0); // levels, order, how many are known
    // The 32 bytes cover offsets 106 to 137. Archery is skill 1: its level is at index 1, its
    // place in the order at 14 + 1, and the count at index 28, which is offset 134.
    skills[1] = 1, skills[14 + 1] = 1, skills[28] = 1;
    save.setBytes(save.field(kSlot, 106), skills);
    save.setSpells(kSlot, {});
    save.setBytes(save.field(kSlot, 203), std::vector<std::uint8_t>(14, 0xFF));
    save.setBytes(save.field(kSlot, 226), std::vector<std::uint8_t>(14, 0xFF));
    // The player's block starts 1253 bytes before the first hero record. changes_data has no
    // fixture to ask and writes the same place as 1963 - 1253, so the two must stay equal.
    const std::int64_t blue = save.record(0) - 1253;
    save.setByte(blue, 0);
    // Gold is at index 6 of the four-byte numbers that begin at 143, so 24 bytes further on.
    save.setInt32(blue + 143 + 4 * 6, 7656);
}

} // namespace

class SaveDiffTest : public QObject {
    Q_OBJECT
private slots:
    // A row holds a function that edits the second save and the lines expected from the
    // comparison, in their order. The setters take a whole group of values, so the edits repeat
    // what Prepare wrote for those that are to stay the same.
    void changes_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("lines");
        const std::int64_t blue = 1963 - 1253;
        QTest::newRow("nothing") << Edit([](SaveFixture&) {}) << QStringList();
        QTest::newRow("attack") << Edit([](SaveFixture& s) {
            s.setSkills(kSlot, {12, 1, 2, 3});
        }) << QStringList{"Altamos: attack 5 → 12"};
        QTest::newRow("army count") << Edit([](SaveFixture& s) {
            s.setCounts(kSlot, {15, 0, 0, 0, 0});
        }) << QStringList{"Altamos: army slot 1: 10 × Archer → 15 × Archer"};
        QTest::newRow("army slot filled") << Edit([](SaveFixture& s) {
            s.setCodes(kSlot, {1, 39, 255, 255, 255});
            s.setCounts(kSlot, {10, 3, 0, 0, 0});
        }) << QStringList{"Altamos: army slot 2: empty → 3 × Boar"};
        QTest::newRow("skill gained") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 106 + 2), 3); // Logistics, Expert
            s.setByte(s.field(kSlot, 120 + 2), 2);
            s.setByte(s.field(kSlot, 134), 2);
        }) << QStringList{"Altamos: gains Expert Logistics"};
        // Wisdom takes over place 1 from Archery, so the count stays at 1. The loss is told before
        // the gain, and the order byte gets no line of its own.
        QTest::newRow("skill lost and raised") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 106 + 1), 0);
            s.setByte(s.field(kSlot, 120 + 1), 0);
            s.setByte(s.field(kSlot, 106 + 7), 2); // Wisdom, Advanced
            s.setByte(s.field(kSlot, 120 + 7), 1);
        }) << QStringList{"Altamos: loses Basic Archery", "Altamos: gains Advanced Wisdom"};
        // The text counts spells from 1, so the byte at 138 + 11 is spell 12.
        QTest::newRow("spell learnt")
            << Edit([](SaveFixture& s) { s.setByte(s.field(kSlot, 138 + 11), 1); })
            << QStringList{"Altamos: learns spell 12"};
        // Code 0 is a real artifact and must not be taken for an empty slot, which is 0xFF.
        QTest::newRow("artifact") << Edit([](SaveFixture& s) {
            s.setByte(s.field(kSlot, 203 + 4), 0);
        }) << QStringList{"Altamos: gains Ultimate Book of Knowledge"};
        QTest::newRow("skill raised")
            << Edit([](SaveFixture& s) { s.setByte(s.field(kSlot, 106 + 1), 3); })
            << QStringList{"Altamos: Archery Basic → Expert"};
        // Level 5 has no name, so the text falls back to the number and the difference is still
        // told.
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
                   s.setByte(s.field(kSlot, 226), 2);
                   s.setByte(s.field(kSlot, 203 + 5), 17);
               })
            << QStringList{"Altamos: gains Spell Scroll (spell 3)",
                           "Altamos: gains Thunder Mace of Dominion"};
        // `blue` is captured by value because the function is run after changes_data has returned.
        QTest::newRow("gold") << Edit([blue](SaveFixture& s) {
            s.setInt32(blue + 143 + 24, 50000);
        }) << QStringList{"Blue: gold 7 656 → 50 000"};
        QTest::newRow("bytes no field names") << Edit([](SaveFixture& s) {
            s.setByte(100, 0xAB);
            s.setByte(s.field(20, 30), 0xCD);
        }) << QStringList{"2 other bytes"};
        // After a named difference the count of unnamed bytes starts with "and"; standing alone,
        // as in the row before, it does not. One byte takes the singular.
        QTest::newRow("a field and other bytes") << Edit([](SaveFixture& s) {
            s.setSkills(kSlot, {5, 4, 2, 3});
            s.setByte(s.field(kSlot, 20), 0x11); // inside the record, in no field
        }) << QStringList{"Altamos: defence 1 → 4", "and 1 other byte"};
    }

    void changes() {
        QFETCH(Edit, edit);
        QFETCH(QStringList, lines);
        SaveFixture before(".GX1", -1, "BEFORE");
        // Prepare runs before the copy is made, so both files start out identical and `edit` is
        // the sole source of differences.
        Prepare(before);
        SaveFixture after(".GX1", -1, "AFTER");
        fs::copy_file(before.path(), after.path(), fs::copy_options::overwrite_existing);
        edit(after);
        const DiffOutcome compared = DiffSaveFiles(before.path(), after.path());
        COMPARE_STATUS(compared.outcome, Status::Ok);
        QVERIFY(!compared.mismatch);
        QStringList got;
        for (const std::string& line : compared.diff.lines())
            got << QString::fromStdString(line);
        QCOMPARE(got, lines);
        QCOMPARE(compared.diff.empty(), lines.isEmpty());
    }

    // The same skills in another order: only the order is told.
    void skillOrderAlone() {
        SaveFixture before(".GX1", -1, "BEFORE");
        Prepare(before);
        std::vector<std::uint8_t> skills(32, 0);
        // Archery is at level 1 in place 1, Wisdom at level 2 in place 2. Swapping the two order
        // bytes later leaves levels and count alone, so nothing may be told as lost or gained.
        skills[1] = 1, skills[7] = 2, skills[14 + 1] = 1, skills[14 + 7] = 2, skills[28] = 2;
        before.setBytes(before.field(kSlot, 106), skills);
        SaveFixture after(".GX1", -1, "AFTER");
        fs::copy_file(before.path(), after.path(), fs::copy_options::overwrite_existing);
        std::swap(skills[14 + 1], skills[14 + 7]);
        after.setBytes(after.field(kSlot, 106), skills);
        const DiffOutcome compared = DiffSaveFiles(before.path(), after.path());
        COMPARE_STATUS(compared.outcome, Status::Ok);
        QCOMPARE(compared.diff.lines(),
                 std::vector<std::string>{"Altamos: order of the secondary skills Archery, "
                                          "Wisdom → Wisdom, Archery"});
    }

    void notCompared() {
        // Saves of different kinds or lengths give a mismatch instead of a list of differences,
        // while a file that cannot be opened gives a failed outcome and its path.
        SaveFixture first(".GM1");
        SaveFixture expansion(".GX1");
        QVERIFY(DiffSaveFiles(first.path(), expansion.path()).mismatch);
        // Slot 53 is the last, so record(54) is where the table ends, and this file stops 10 bytes
        // after it.
        SaveFixture shorter(".GM1", first.record(54) + 10, "SHORT");
        QVERIFY(DiffSaveFiles(first.path(), shorter.path()).mismatch);
        const DiffOutcome missing = DiffSaveFiles(first.path(), first.path() + ".gone.GM1");
        COMPARE_STATUS(missing.outcome, Status::CannotOpen);
        QCOMPARE(missing.failedPath, first.path() + ".gone.GM1");
    }

    // A real save against a copy with one hero's attack raised: that and nothing else.
    void realSaves_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void realSaves() {
        QFETCH(QString, path);
        SaveFixture copy(".GM1", 0, "COPY");
        fs::copy_file(path.toStdString(), copy.path(), fs::copy_options::overwrite_existing);
        // The copy takes over the permissions of the original, so a read-only save would make the
        // edit below fail without this.
        fs::permissions(copy.path(), fs::perms::owner_read | fs::perms::owner_write);
        // The untouched copy must show no difference, or the single one expected below would prove
        // nothing.
        QVERIFY(DiffSaveFiles(path.toStdString(), copy.path()).diff.empty());
        std::optional<SaveRecords> content;
        COMPARE_STATUS(SaveRecords::Read(copy.path(), content), Status::Ok);
        const int attack = content->hero(7).attack();
        // The hero structure begins 10 bytes before the name, hence 10 + 53 for attack. An attack
        // of 99 goes down to 98, so the value changes and still stays within 0 to 99.
        copy.setByte(HeroStructOffset(content->kind(), 7) + 10 + 53,
                     static_cast<std::uint8_t>(attack == 99 ? 98 : attack + 1));
        const SaveDiff diff = DiffSaveFiles(path.toStdString(), copy.path()).diff;
        QCOMPARE(diff.differences.size(), std::size_t(1));
        QCOMPARE(diff.differences[0].field, std::string("attack"));
        QCOMPARE(diff.differences[0].subject, content->hero(7).name());
        // The changed byte belongs to attack, so it must not be counted again among the unnamed
        // ones.
        QCOMPARE(diff.otherBytes, std::int64_t(0));
    }
};

QTEST_APPLESS_MAIN(SaveDiffTest)
#include "tst_SaveDiff.moc"
