// SPDX-License-Identifier: MIT
// Reading a save's heroes and kingdoms, and writing one block back, on every kind; and the
// real saves, whose every hero must obey the rules the edits keep.
#include "common/ByteDiff.h"
#include "common/RealSaves.h"
#include "common/SaveFixture.h"
#include "savefile/SaveRecords.h"

#include <QtTest>

#include <filesystem>

using namespace savefile;
using testfixture::Le;
using testfixture::PutLe;
using testfixture::SaveFixture;

namespace {

using testfixture::Bytes;

using testfixture::KindRow;
using testfixture::kKinds;

// Makes one row per save kind for both tests that use it. The offsets are cast to qint64 because
// QFETCH needs exactly the type the column was declared with.
void AddKindColumns() {
    QTest::addColumn<QString>("ext");
    QTest::addColumn<qint64>("firstName");
    QTest::addColumn<qint64>("stride");
    QTest::addColumn<qint64>("firstPlayer");
    QTest::addColumn<qint64>("resources");
    QTest::addColumn<bool>("expansion");
    for (const KindRow& kind : kKinds)
        QTest::newRow(kind.ext) << QString(kind.ext) << qint64(kind.firstName)
                                << qint64(kind.stride) << qint64(kind.firstPlayer)
                                << qint64(kind.resources) << kind.expansion;
}

// Throws on failure because Qt's check macros return without a value, which a function returning
// SaveRecords cannot do. The optional is dereferenced only after the outcome has been checked.
SaveRecords MustRead(const std::string& path) {
    std::optional<SaveRecords> content;
    const Outcome read = SaveRecords::Read(path, content);
    if (!read.ok()) throw std::runtime_error("cannot read " + path + ": " + read.reason);
    return std::move(*content);
}

} // namespace

// Qt Test runs each slot ending in _data first, to fill the rows for the slot of the same name
// without that ending; the pairs must keep matching names.
class SaveRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void fieldOffsets_data() { AddKindColumns(); }
    void fieldOffsets();
    void writesOneBlock_data() { AddKindColumns(); }
    void writesOneBlock();
    void refusedFiles();
    void realSavesKeepTheRules_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void realSavesKeepTheRules();
};

// The patterned file puts a different byte everywhere, so each getter must hit its offset.
void SaveRecordsTest::fieldOffsets() {
    QFETCH(QString, ext);
    QFETCH(qint64, firstName);
    QFETCH(qint64, stride);
    QFETCH(qint64, firstPlayer);
    QFETCH(qint64, resources);
    QFETCH(bool, expansion);
    SaveFixture save(ext.toStdString());
    const Bytes file = save.bytes();
    const SaveRecords content = MustRead(save.path());
    QCOMPARE(QString::fromStdString(content.kind().name), ext.mid(1));
    QCOMPARE(content.kind().expansion, expansion);

    // The first slot checks the base offset, the second the stride, and the last would show a
    // stride wrong by one byte as an error of 53.
    for (int slot : {0, 1, 53}) {
        const HeroRecord& hero = content.hero(slot);
        // Field offsets count from the hero's name, not from the start of the record, which lies
        // 10 bytes earlier; hence the negative ones below.
        const std::int64_t n = firstName + slot * stride;
        QCOMPARE(std::int64_t(hero.spellPoints()), Le(file, n - 10, 2, true));
        QCOMPARE(std::int64_t(hero.slotNumber()), Le(file, n - 8, 1, true));
        QCOMPARE(std::int64_t(hero.owner()), Le(file, n - 7, 1, true));
        QCOMPARE(std::int64_t(hero.heroClass()), Le(file, n + 13, 1, true));
        QCOMPARE(hero.experience(), Le(file, n + 47, 4, true));
        QCOMPARE(std::int64_t(hero.level()), Le(file, n + 51, 2, true));
        QCOMPARE(std::int64_t(hero.attack()), Le(file, n + 53, 1, false));
        QCOMPARE(std::int64_t(hero.knowledge()), Le(file, n + 56, 1, false));
        // The last of five one-byte codes, at 91 to 95. The two-byte counts follow from 96, so
        // count 4 lies at 96 + 4 * 2 = 104.
        QCOMPARE(std::int64_t(hero.creatureCode(4)), Le(file, n + 95, 1, false));
        QCOMPARE(std::int64_t(hero.creatureCount(4)), Le(file, n + 104, 2, false));
        // The last of 14 levels, at 106 to 119. The 14 order bytes start right after them, and the
        // four-byte count follows at 134.
        QCOMPARE(std::int64_t(hero.skillLevel(13)), Le(file, n + 119, 1, true));
        QCOMPARE(std::int64_t(hero.skillOrder(0)), Le(file, n + 120, 1, true));
        QCOMPARE(std::int64_t(hero.skillsKnown()), Le(file, n + 134, 4, true));
        // The spell bytes start at 138, so spell 64 is at 202, just before the first artifact. A
        // byte other than zero means the hero has the spell.
        QCOMPARE(hero.hasSpell(64), file[std::size_t(n + 202)] != 0);
        QCOMPARE(std::int64_t(hero.artifact(0)), Le(file, n + 203, 1, true));
        QCOMPARE(std::int64_t(hero.artifact(13)), Le(file, n + 216, 1, true));
        // Only expansion records have scroll bytes, one per artifact slot from 226. In the others
        // the getter must give -1 and not read into the next hero.
        QCOMPARE(std::int64_t(hero.scrollSpell(13)), expansion ? Le(file, n + 239, 1, true) : -1);
        QCOMPARE(hero.bytes().size(), std::size_t(stride));
    }
    for (int p = 0; p < 6; ++p) {
        const PlayerRecord& player = content.player(p);
        const int colour = file[std::size_t(firstPlayer + 207 * p)];
        // Colours run from 0 to 5; a larger byte, such as 0xFF, must come back as -1.
        QCOMPARE(player.colour(), colour < 6 ? colour : -1);
        for (int r = 0; r < 7; ++r)
            QCOMPARE(std::int64_t(player.resource(r)),
                     Le(file, resources + 207 * p + 4 * r, 4, true));
    }
}

// A hero given 5 000 experience, Expert Logistics and a Thunder Mace, and the second player
// 50 000 gold: exactly those bytes, the level and the attack change.
void SaveRecordsTest::writesOneBlock() {
    QFETCH(QString, ext);
    QFETCH(qint64, firstName);
    QFETCH(qint64, stride);
    QFETCH(qint64, resources);
    SaveFixture save(ext.toStdString());
    const int slot = 53;
    const std::int64_t n = firstName + slot * stride;
    save.setBytes(n + 53, {7, 3, 2, 1});
    // The 32 bytes are 14 levels, 14 orders and the four-byte count. Zeroing them makes the skill
    // added below the first, with order 1 and count 1.
    save.setBytes(n + 106, Bytes(32, 0)); // no secondary skills: levels, orders, count
    // 0xFF marks an empty artifact slot; with all 14 empty, the new artifact must land in the
    // first.
    save.setBytes(n + 203, Bytes(14, 0xFF));
    // Taken after the setup above, so that only the edits can differ from it.
    const Bytes before = save.bytes();

    const SaveRecords content = MustRead(save.path());
    HeroRecord hero = content.hero(slot);
    QVERIFY(hero.setExperience(5000).ok());
    QVERIFY(hero.setSecondarySkill(2, 3).ok());
    QVERIFY(hero.addArtifact(17).ok());
    // The record as read goes in beside the edited one, so the writer can tell whether the file
    // has changed since.
    QVERIFY(WriteHeroRecord(save.path(), content.kind(), slot, content.hero(slot), hero).ok());
    std::vector<PlayerRecord> players{content.player(0), content.player(1), content.player(2),
                                      content.player(3), content.player(4), content.player(5)};
    std::vector<PlayerRecord> edited = players;
    QVERIFY(edited[1].setResource(6, 50000).ok());
    // The player records were read before the hero was written, but they still match the file
    // because that write touched only the hero's bytes.
    QVERIFY(WritePlayerRecords(save.path(), content.kind(), players, edited).ok());

    Bytes expected = before;
    PutLe(expected, n + 47, 4, 5000);
    // 5000 experience makes level 5, which setExperience must update by itself.
    PutLe(expected, n + 51, 2, 5);
    // The attack was set to 7 above, and the artifact adds 1.
    expected[std::size_t(n + 53)] = 8;
    expected[std::size_t(n + 106 + 2)] = 3;
    expected[std::size_t(n + 120 + 2)] = 1;
    // Setting the low byte is enough, as the other three bytes of the count were zeroed.
    expected[std::size_t(n + 134)] = 1;
    expected[std::size_t(n + 203)] = 17;
    // 207 steps to the second player, and 24 is 6 * 4, the seventh resource.
    PutLe(expected, resources + 207 + 24, 4, 50000);
    COMPARE_BYTES(save.bytes(), expected);

    // Nothing changed: nothing written, not even the same bytes again.
    const auto stamp = std::filesystem::last_write_time(save.path());
    // Moving the time back an hour makes a rewrite visible even where the file system keeps coarse
    // times.
    std::filesystem::last_write_time(save.path(), stamp - std::chrono::hours(1));
    QVERIFY(WriteHeroRecord(save.path(), content.kind(), slot, hero, hero).ok());
    QCOMPARE(std::filesystem::last_write_time(save.path()), stamp - std::chrono::hours(1));
}

void SaveRecordsTest::refusedFiles() {
    // Shared by all the cases below, so the final check shows that no failed read filled it.
    std::optional<SaveRecords> content;
    {
        // The last name is at 1958 + 53 * 236 = 14466 and its record ends 226 bytes later, so a
        // full file needs 14692 bytes and this one has 14691.
        SaveFixture save(".GM1", 1958 + 53 * 236 + 225); // one byte short of the last hero
        QCOMPARE(SaveRecords::Read(save.path(), content).status, Status::TooShort);
    }
    {
        SaveFixture save(".GX2");
        save.setGzipMagic();
        QCOMPARE(SaveRecords::Read(save.path(), content).status, Status::NotHeroes2);
    }
    {
        SaveFixture save(".SAV");
        QCOMPARE(SaveRecords::Read(save.path(), content).status, Status::UnknownKind);
    }
    {
        SaveFixture save(".GM1");
        save.remove();
        QCOMPARE(SaveRecords::Read(save.path(), content).status, Status::CannotOpen);
    }
    QVERIFY(!content);
}

void SaveRecordsTest::realSavesKeepTheRules() {
    QFETCH(QString, path);
    const SaveRecords content = MustRead(path.toStdString());
    for (int slot = 0; slot < 54; ++slot) {
        const HeroRecord& hero = content.hero(slot);
        const QByteArray where = "slot " + QByteArray::number(slot);
        QVERIFY2(hero.slotNumber() == slot, where);
        // Level and experience are stored separately, so an edit to one must keep the other in
        // step.
        QVERIFY2(hero.level() == LevelForExperience(hero.experience()), where);
        QVERIFY2(hero.secondarySkillsConsistent(), where);
        QVERIFY2(hero.heroClass() >= 0 && hero.heroClass() < 6, where);
        for (int i = 0; i < 14; ++i)
            QVERIFY2(hero.artifact(i) == kNoArtifact || ArtifactKnown(hero.artifact(i), false),
                     where);
    }
    int taking = 0;
    for (int p = 0; p < 6; ++p) {
        const PlayerRecord& player = content.player(p);
        // A player who does not take part must hold nothing, and is left out of the count.
        if (!player.takesPart()) {
            for (int r = 0; r < 7; ++r)
                QCOMPARE(player.resource(r), 0);
            continue;
        }
        ++taking;
        for (int r = 0; r < 7; ++r)
            QVERIFY(player.resource(r) >= 0 && player.resource(r) <= MaxResource(r));
    }
    // Guards against takesPart wrongly giving false, which would skip the range checks above.
    QVERIFY(taking >= 2);
}

// Runs the tests without an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(SaveRecordsTest)
#include "tst_SaveRecords.moc"
