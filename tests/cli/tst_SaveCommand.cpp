// SPDX-License-Identifier: MIT
// The save commands: --print agrees with the bytes of every real save, each editable field
// changes exactly the bytes it names (and the level and the bonus skill), and the built
// program's exit codes leave a refused save untouched.
#include "cli/SaveCommand.h"
#include "common/ByteDiff.h"
#include "common/FailingFiles.h"
#include "common/HoldLock.h"
#include "common/MapFixture.h"
#include "common/RealSaves.h"
#include "common/RunCommand.h"
#include "common/SaveFixture.h"
#include "common/TownFixture.h"
#include "savefile/Backups.h"
#include "savefile/Fields.h"
#include "savefile/GameTables.h"
#include "savefile/OutcomeText.h"
#include "savefile/TownFields.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <unistd.h>

using testfixture::Le;
using testfixture::PutLe;
using testfixture::SaveFixture;

using testfixture::Run;
using testfixture::RunCommand;
using testfixture::SaveCopy;

namespace {

using testfixture::Bytes;

// The first release's offsets, written out here on their own.
constexpr std::int64_t kFirstName = 1958;
// Distance from one hero's name to the next, so slot 3's name is at 1958 + 3 * 236 = 2666. The
// hero offsets in these tests are taken from the name; some fields, such as the owner at -7 and
// the spell points at -10, lie before it.
constexpr std::int64_t kStride = 236;
// The first byte of a player's record is the colour, or 0xFF for one who takes no part. Six
// records of 207 bytes run from 705 up to 1947, just short of the first hero's spell points at
// 1948.
constexpr std::int64_t kFirstPlayer = 705;
constexpr std::int64_t kPlayerSize = 207;
// Within a player's record: seven 4-byte amounts in the order wood, mercury, ore, sulfur, crystal,
// gems, gold. Gold is the seventh, so it stands at 143 + 4 * 6 = 167.
constexpr std::int64_t kResources = 143;

// Gives a file offset, not a pointer, and checks no range: callers keep the slot within 0 to 53.
std::int64_t Name(int slot) {
    return kFirstName + slot * kStride;
}

// A file that cannot be opened gives the same empty result as an empty file. Callers index into
// the bytes at fixed offsets without asking, so the path has to name a whole save.
Bytes FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// The first hero with an empty artifact slot and a free secondary skill, so every edit fits.
int RoomyHero(const Bytes& file) {
    // The slots are tried in order and the first match wins, so one save gives the same hero on
    // every run.
    for (int slot = 0; slot < 54; ++slot) {
        const std::int64_t n = Name(slot);
        // An artifact slot holds a code, with 0xFF for empty. Code 0 is a real artifact, which is
        // why emptiness cannot be tested as zero.
        bool emptySlot = false;
        for (int i = 0; i < 14; ++i)
            emptySlot = emptySlot || file[std::size_t(n + 203 + i)] == 0xFF;
        // Fewer than 8 known skills leaves room for skill.logistics to be learnt, and an attack
        // below 99 leaves room for the point the Thunder Mace adds.
        if (emptySlot && Le(file, n + 134, 4, true) < 8 && file[std::size_t(n + 53)] < 99)
            return slot;
    }
    // The caller turns -1 into a skipped row, because a real save need not have such a hero.
    return -1;
}

// The first hero holding an artifact with a skill bonus, else any artifact; -1 for none.
int HeroHolding(const Bytes& file) {
    // Remembers the first hero with any artifact as the fallback while the search goes on for one
    // whose artifact changes a skill, which makes the stronger test of removal.
    int any = -1;
    for (int slot = 0; slot < 54; ++slot)
        for (int i = 0; i < 14; ++i) {
            const int code = file[std::size_t(Name(slot) + 203 + i)];
            if (code == 0xFF) continue;
            // A bonus that differs from the all-zero SkillBonus ends the search at once, even when
            // an earlier hero was already noted in the fallback.
            if (savefile::ArtifactBonus(code) != savefile::SkillBonus{}) return slot;
            // Only the first holder is kept; without the check a later hero would replace it and
            // the choice would be the last holder.
            if (any < 0) any = slot;
        }
    return any;
}

// Hero 3 with known primary skills (attack 7), no secondary skill and empty artifact slots.
// Returns the offset of its name.
std::int64_t PlainHero3(SaveFixture& save) {
    // Offset 0 of the hero's fields is the name, so the offsets below are the same ones used with
    // Name(), but the place is asked of the fixture and so follows its kind of save.
    const std::int64_t n = save.field(3, 0);
    save.setSkills(3, {7, 3, 2, 1});
    // One write clears three neighbours: 14 skill levels from +106, 14 order bytes from +120 and
    // the 4-byte count at +134, which is 14 + 14 + 4 = 32 bytes. Clearing the levels alone would
    // leave a count and an order that name skills the hero no longer has.
    save.setBytes(n + 106, Bytes(32, 0));
    // All 14 slots become empty, so the next artifact given to the hero lands in the first one, at
    // +203. Tests that look for an artifact there rely on this.
    save.setBytes(n + 203, Bytes(14, 0xFF));
    return n;
}

} // namespace

// Two ways of running the commands are used. RunCommand works inside this process, so a test can
// swap the file calls or hold a lock around it, while exitCodes and twoWritersAtOnce start the
// built program for its real exit status and for true concurrency. Qt Test calls the private slots
// in the order declared here, pairing each with the slot of the same name ending in _data.
class SaveCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The commands copy a save into "Backups" of the folder they run in: a folder of the
    // test's own, not the build folder.
    void initTestCase() {
        QVERIFY(start_.isValid());
        // The current folder belongs to the whole process and stays changed for every later test,
        // so relative paths such as "Backups" resolve below start_ from here on.
        QVERIFY(QDir::setCurrent(start_.path()));
    }
    // Has to stay the first test: it checks that no Backups folder exists yet, and any --set run
    // before it in this process would have made one.
    void setCopiesTheSaveFirst();
    void printAgreesWithTheBytes_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void printAgreesWithTheBytes();
    void eachFieldChangesItsBytes_data();
    void eachFieldChangesItsBytes();
    void exitCodes_data();
    void exitCodes();
    void fieldsTakeEffectInTheOrderGiven_data();
    void fieldsTakeEffectInTheOrderGiven();
    void aScrollStoresItsSpell_data();
    void aScrollStoresItsSpell();
    void aFailedWriteIsRefused();
    void aReplacedSaveIsToldToTheScript();
    void theNameIsEchoedEscaped();
    void theCodeRangeToldIsTheKinds_data();
    void theCodeRangeToldIsTheKinds();
    void printGivesEveryByteUnsigned();
    void printGivesEachSaveALine();
    void theManualTellsEveryKey();
    void copiesAreListedComparedAndPutBack();
    void backupsOfNoSave_data();
    void backupsOfNoSave();
    void copiesOfOneSaveOnly();
    void pathsAreEscaped();
    void theManualTellsEveryField();
    void turnFieldsChangeTheirBytes_data();
    void turnFieldsChangeTheirBytes();
    void twoWritersAtOnce_data();
    void twoWritersAtOnce();
    void aRestoreNamesTheFileAtFault_data();
    void aRestoreNamesTheFileAtFault();

private:
    // The folder and the copies in it are deleted with the test object. Tests that count copies
    // empty its Backups folder first, since it is shared by all of them.
    QTemporaryDir start_;
};

// As in the window, the first write of the run copies the save as it was; --print does not.
void SaveCommandTest::setCopiesTheSaveFirst() {
    SaveFixture save(".GM1");
    const Bytes before = save.bytes();
    const QString path = QString::fromStdString(save.path());
    // Run before --set on purpose: once a copy exists, nothing could show that printing makes
    // none.
    QCOMPARE(RunCommand({"--print", path}).code, 0);
    const QDir backups(start_.filePath(QStringLiteral("Backups")));
    QVERIFY(!backups.exists());
    const Run run = RunCommand({"--set", path, "--hero", "3", "attack=9"});
    QVERIFY2(run.code == 0, run.err.c_str());
    // In a folder of the save's own there, its path written inside.
    const QString ownName = QString::fromStdString(savefile::CopiesFolderName(save.path()));
    QVERIFY(ownName.startsWith(QStringLiteral("SAVE.GM1 copies ")));
    // The whole list is compared, hidden entries aside, so a stray file beside the save's own
    // folder fails the test as well as a missing folder does.
    QCOMPARE(backups.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{ownName});
    const QDir own(backups.filePath(ownName));
    // The note holds the full path and one newline. It is what ties a folder of copies to one save
    // when several saves share a file name.
    const std::string note = savefile::FullSavePath(save.path()) + "\n";
    QCOMPARE(SaveFixture::readFile(own.filePath(savefile::kSavePathNote).toStdString()),
             Bytes(note.begin(), note.end()));
    const QStringList copies = own.entryList({QStringLiteral("SAVE *.GM1")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies.first().startsWith(QStringLiteral("SAVE ")));
    // Compared with the bytes read before the command ran: a copy taken after the write would hold
    // attack 9 and be useless for going back.
    QVERIFY(SaveFixture::readFile(own.filePath(copies.first()).toStdString()) == before);
    // Without this the copy could match merely because --set had written nothing.
    QVERIFY(save.bytes() != before);
}

void SaveCommandTest::printAgreesWithTheBytes() {
    QFETCH(QString, path);
    // The bytes are read here apart from the command, and every expectation below comes from them
    // at offsets written in this test, so a wrong offset in the program cannot agree with itself.
    const Bytes file = FileBytes(path);
    const Run run = RunCommand({"--print", path});
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.empty());
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject save = document.object();
    // The kind is told in capitals whatever the case of the file's extension: a file ending in
    // .gm1 is printed as GM1.
    QCOMPARE(save["kind"].toString(), QFileInfo(path).suffix().toUpper());

    const QJsonArray heroes = save["heroes"].toArray();
    QCOMPARE(heroes.size(), 54);
    // In the order of the save's class codes: the byte at +13 is used directly as the index, so 0
    // is a knight and 5 a necromancer.
    const QStringList classes{"knight",  "barbarian", "sorceress",
                              "warlock", "wizard",    "necromancer"};
    for (int slot = 0; slot < 54; ++slot) {
        const QJsonObject hero = heroes[slot].toObject();
        const std::int64_t n = Name(slot);
        QCOMPARE(hero["slot"].toInt(), slot);
        QCOMPARE(hero["name"].toString(),
                 QString::fromLatin1(reinterpret_cast<const char*>(&file[std::size_t(n)])));
        QCOMPARE(hero["class"].toString(), classes[file[std::size_t(n + 13)]]);
        // JSON gives null where the byte is 255. Mapping null back to 255 lets one comparison
        // cover both cases, and a null printed for any other owner still fails.
        QCOMPARE(hero["owner"].isNull() ? 255 : hero["owner"].toInt(),
                 int(file[std::size_t(n - 7)]));
        QCOMPARE(hero["experience"].toInteger(), Le(file, n + 47, 4, true));
        // The level is compared with the number stored in the save, not worked out from the
        // experience.
        QCOMPARE(hero["level"].toInteger(), Le(file, n + 51, 2, true));
        QCOMPARE(hero["spellPoints"].toInteger(), Le(file, n - 10, 2, true));
        const char* primary[] = {"attack", "defence", "spellPower", "knowledge"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(hero[primary[i]].toInt(), int(file[std::size_t(n + 53 + i)]));
        const QJsonArray army = hero["army"].toArray();
        QCOMPARE(army.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // Five creature codes stand one byte each from +91, then five counts of two bytes each
            // from +96, so the third stack has its code at +93 and its count at +100.
            const int code = file[std::size_t(n + 91 + i)];
            const QJsonValue creature = army[i].toObject()["creature"];
            QCOMPARE(creature.isNull() ? 255 : creature.toInt(), code);
            QCOMPARE(army[i].toObject()["count"].toInteger(), Le(file, n + 96 + 2 * i, 2, false));
        }
        const QJsonArray skills = hero["secondarySkills"].toArray();
        // The printed list has just the skills the hero knows, while the save keeps 14 places per
        // table, so its length is checked against the stored count.
        QCOMPARE(skills.size(), Le(file, n + 134, 4, true));
        for (int i = 0; i < skills.size(); ++i) {
            // By the name --set takes ("eagleeye"), so that the line reads back with --apply.
            const int skill = savefile::SecondarySkillByKey(
                skills[i].toObject()["skill"].toString().toStdString());
            // Must hold before the next lines use the number as an offset; an unknown name would
            // otherwise read a byte of some other field.
            QVERIFY(skill >= 0);
            // The order byte counts from 1: the first skill printed must carry 1 at +120 plus its
            // own number, and the second 2. Zero is left for skills the hero does not know.
            QCOMPARE(int(file[std::size_t(n + 120 + skill)]), i + 1); // in the hero's order
            QCOMPARE(skills[i].toObject()["level"].toInt(),
                     int(file[std::size_t(n + 106 + skill)]));
        }
        const QJsonArray artifacts = hero["artifacts"].toArray();
        // Empty slots are printed as null rather than dropped, so there are always 14 entries and
        // an artifact's index in the list is its slot.
        QCOMPARE(artifacts.size(), 14);
        for (int i = 0; i < 14; ++i)
            QCOMPARE(artifacts[i].isNull() ? 255 : artifacts[i].toInt(),
                     int(file[std::size_t(n + 203 + i)]));
        // The save has one byte for each of 65 spells and the output lists the known ones by
        // number from 1: a non-zero byte at +138 prints 1 and one at +202 prints 65.
        QJsonArray spells;
        for (int i = 0; i < 65; ++i)
            if (file[std::size_t(n + 138 + i)] != 0) spells << i + 1;
        QCOMPARE(hero["spells"].toArray(), spells);
    }

    const QStringList colours{"blue", "green", "red", "yellow", "orange", "purple"};
    const QStringList resources{"wood", "mercury", "ore", "sulfur", "crystal", "gems", "gold"};
    // Record numbers of those who take part. Players printed are fewer than six when some are
    // absent, so the position in the JSON list is not the record number: with records 0 and 3 in
    // use, players[1] has index 3.
    QList<int> taking;
    for (int p = 0; p < 6; ++p)
        if (file[std::size_t(kFirstPlayer + kPlayerSize * p)] != 0xFF) taking << p;
    const QJsonArray players = save["players"].toArray();
    QCOMPARE(players.size(), taking.size());
    for (int i = 0; i < players.size(); ++i) {
        const QJsonObject player = players[i].toObject();
        const int p = taking[i];
        const std::int64_t record = kFirstPlayer + kPlayerSize * p;
        QCOMPARE(player["index"].toInt(), p);
        // The colour comes from the record's first byte, not from its position, as the two can
        // differ.
        QCOMPARE(player["colour"].toString(), colours[file[std::size_t(record)]]);
        const QJsonObject stock = player["resources"].toObject();
        // The count is checked along with the seven names, so an extra resource key would fail
        // too.
        QCOMPARE(stock.size(), 7);
        for (int r = 0; r < 7; ++r)
            QCOMPARE(stock[resources[r]].toInteger(),
                     Le(file, record + kResources + 4 * r, 4, true));
    }
}

void SaveCommandTest::eachFieldChangesItsBytes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("edit");
    const QStringList saves = testfixture::RealSaves();
    // Skipping in the data function skips the test as a whole, where an empty table would leave it
    // without any row to run.
    if (saves.isEmpty()) QSKIP("no real saves here (VALMORA_REAL_SAVES)");
    // "skill.first" and "artifact-=first" are this test's own words, not fields of --set: the test
    // replaces them with a skill or artifact that the chosen hero really has. The two experience
    // values check that the level follows.
    const QStringList edits{"experience=5000",   "experience=22101",  "spellPoints=77",
                            "attack=42",         "defence=0",         "spellPower=99",
                            "knowledge=45",      "skill.logistics=3", "skill.first=0",
                            "artifact+=17",      "artifact+=0",       "artifact-=first",
                            "player gold=50000", "player wood=99999"};
    for (const QString& save : saves)
        for (const QString& edit : edits)
            QTest::newRow(qPrintable(QFileInfo(save).fileName() + " " + edit)) << save << edit;
}

void SaveCommandTest::eachFieldChangesItsBytes() {
    QFETCH(QString, path);
    QFETCH(QString, edit);
    // The edit is made on a copy, so the real save it came from is left alone.
    SaveCopy copy(path);
    const Bytes before = FileBytes(copy.path());
    Bytes expected = before;
    // Player edits go through RoomyHero as well, though they use no hero, so a save without a
    // roomy hero skips those rows too.
    const int slot = edit == "artifact-=first" ? HeroHolding(before) : RoomyHero(before);
    if (slot < 0) QSKIP("no hero of this save fits the edit");
    const std::int64_t n = Name(slot);
    // Writes into expected only. The bytes in before stay as read, so a rule that needs an old
    // value can still look it up after expected has been changed.
    auto at = [&](std::int64_t offset) -> std::uint8_t& { return expected[std::size_t(offset)]; };
    // The part before the first '=', so "artifact+=17" gives "artifact+" and "player gold=50000"
    // gives "player gold". Forms with += or -= are therefore recognised by the whole edit further
    // down.
    const QString field = edit.section('=', 0, 0);
    // Text that is no number, as in "artifact-=first", gives 0 here; those branches work out their
    // code for themselves.
    const int value = edit.section('=', 1).toInt();
    QString argument = edit;

    if (field == "experience") {
        PutLe(expected, n + 47, 4, value);
        // Experience and level are separate fields in the save, and an edit of the first has to
        // bring the second along or the game would show a level that does not fit.
        PutLe(expected, n + 51, 2, savefile::LevelForExperience(value));
    } else if (field == "spellPoints") {
        PutLe(expected, n - 10, 2, value);
    } else if (const int primary =
                   QStringList{"attack", "defence", "spellPower", "knowledge"}.indexOf(field);
               primary >= 0) {
        at(n + 53 + primary) = std::uint8_t(value);
    } else if (field == "skill.logistics") {
        // Logistics is skill number 2, so its level is at +108 and its order byte at +122.
        const int count = int(Le(before, n + 134, 4, true));
        // Only a hero new to the skill gets an order byte and a higher count. With 3 skills known,
        // the new one becomes number 4 and the count 4; a hero who has it already changes the
        // level byte and nothing else.
        if (before[std::size_t(n + 106 + 2)] == 0) {
            at(n + 120 + 2) = std::uint8_t(count + 1);
            PutLe(expected, n + 134, 4, count + 1);
        }
        at(n + 106 + 2) = 3;
    } else if (field == "skill.first") {
        // The hero's first skill goes; every later one moves up.
        int first = -1;
        // Looks for the skill whose order byte is 1, which need not be the one with the lowest
        // number.
        for (int s = 0; s < 14; ++s)
            if (before[std::size_t(n + 120 + s)] == 1) first = s;
        if (first < 0) QSKIP("this hero knows no secondary skill");
        argument = "skill." + QString::fromStdString(savefile::SecondarySkillKey(first)) + "=0";
        at(n + 106 + first) = 0;
        // Subtracting 1 from every order byte in use turns the removed skill's 1 into 0, which
        // means not known, and moves 2 to 1 and 3 to 2. The order stays without a gap.
        for (int s = 0; s < 14; ++s)
            if (before[std::size_t(n + 120 + s)] > 0)
                at(n + 120 + s) = before[std::size_t(n + 120 + s)] - 1;
        PutLe(expected, n + 134, 4, Le(before, n + 134, 4, true) - 1);
    } else if (edit.startsWith("artifact+=")) {
        // "artifact+=" is 10 characters long, so the rest is the code.
        const int code = edit.mid(10).toInt();
        int empty = 0;
        // Needs no upper bound because RoomyHero chose a hero with at least one 0xFF among the 14
        // slots. The command is expected to fill the same first empty slot.
        while (before[std::size_t(n + 203 + empty)] != 0xFF)
            ++empty;
        at(n + 203 + empty) = std::uint8_t(code);
        // The bonus is added to the stored skill when the artifact is given, so a second byte
        // changes with the slot. Both bonuses are written out here as numbers and not taken from
        // ArtifactBonus.
        if (code == 17) at(n + 53) += 1; // Thunder Mace: attack
        if (code == 0) at(n + 56) += 12; // Ultimate Book: knowledge
    } else if (edit == "artifact-=first") {
        int held = 0;
        // HeroHolding promised a filled slot, so the loop ends within the 14.
        while (before[std::size_t(n + 203 + held)] == 0xFF)
            ++held;
        // Read from before, since the line after next clears the slot in expected.
        const int code = before[std::size_t(n + 203 + held)];
        argument = "artifact-=" + QString::number(code);
        at(n + 203 + held) = 0xFF;
        const savefile::SkillBonus bonus = savefile::ArtifactBonus(code);
        // Taking the artifact away takes its bonus off all four primary skills, the reverse of
        // giving it.
        for (int i = 0; i < 4; ++i)
            at(n + 53 + i) = std::uint8_t(before[std::size_t(n + 53 + i)] - bonus[std::size_t(i)]);
        // Knowledge is read from expected, after the bonus went, because the limit is ten times
        // what is left. With knowledge down to 3 the limit is 30: 45 spell points become 30, while
        // 20 stay 20 and are not raised.
        const std::int64_t cap = 10 * at(n + 56);
        if (Le(before, n - 10, 2, true) > cap) PutLe(expected, n - 10, 2, cap);
    }

    QStringList arguments{"--set", copy.path(), "--hero", QString::number(slot), argument};
    // A player's field matched none of the branches above, so expected is still equal to before at
    // this point and the hero arguments are replaced as a whole.
    if (field.startsWith("player ")) {
        int p = 0;
        // Picks the first player who takes part, because gold for an absent one is refused.
        while (before[std::size_t(kFirstPlayer + kPlayerSize * p)] == 0xFF)
            ++p;
        const int r =
            QStringList{"wood", "mercury", "ore", "sulfur", "crystal", "gems", "gold"}.indexOf(
                field.mid(7));
        PutLe(expected, kFirstPlayer + kPlayerSize * p + kResources + 4 * r, 4, value);
        // "player " has 7 characters, so mid(7) leaves what the command takes, such as
        // "gold=50000".
        arguments = QStringList{"--set", copy.path(), "--player", QString::number(p), edit.mid(7)};
    }
    const Run run = RunCommand(arguments);
    QVERIFY2(run.code == 0, run.err.c_str());
    // The whole file is compared, so a byte changed anywhere outside the named field fails the
    // test as surely as a wrong value in it.
    COMPARE_BYTES(FileBytes(copy.path()), expected);
}

// A value and an artifact's bonus to the same skill: the later of the two has the last word,
// as the manual page says.
void SaveCommandTest::fieldsTakeEffectInTheOrderGiven_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("attack");
    // The hero starts with attack 7: setting 12 and then adding the mace's 1 gives 13.
    QTest::newRow("a value, then the Thunder Mace")
        << QStringList{"attack=12", "artifact+=17"} << 13;
    // Here the mace first makes 7 into 8, and the value 12 then replaces it, bonus included.
    QTest::newRow("the Thunder Mace, then a value")
        << QStringList{"artifact+=17", "attack=12"} << 12;
}

void SaveCommandTest::fieldsTakeEffectInTheOrderGiven() {
    QFETCH(QStringList, fields);
    QFETCH(int, attack);
    SaveFixture save(".GM1");
    const std::int64_t n = PlainHero3(save);
    const Run run = RunCommand(
        QStringList{"--set", QString::fromStdString(save.path()), "--hero", "3"} + fields);
    QVERIFY2(run.code == 0, run.err.c_str());
    QCOMPARE(int(save.bytes()[std::size_t(n + 53)]), attack);
    // The artifact is held in both orders; the later value overrides its effect on the skill, not
    // the gift itself.
    QCOMPARE(int(save.bytes()[std::size_t(n + 203)]), 17);
}

// SPELL counts from 1, as the spell book's list does; the save holds it from 0.
void SaveCommandTest::aScrollStoresItsSpell_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    // Both ends of the list are tried: 1 is stored as 0 and 65 as 64, so a shift by one in either
    // direction shows.
    QTest::newRow("the first spell") << "artifact+=86:1" << 0;
    QTest::newRow("the last spell") << "artifact+=86:65" << 64;
}

void SaveCommandTest::aScrollStoresItsSpell() {
    QFETCH(QString, field);
    QFETCH(int, stored);
    // An expansion save is needed: the first release's artifact codes end at 81 and the scroll is
    // 86.
    SaveFixture save(".GX1");
    const std::int64_t n = PlainHero3(save);
    save.setBytes(n + 226, Bytes(14, 0xFF)); // no scroll holds a spell
    const Run run =
        RunCommand({"--set", QString::fromStdString(save.path()), "--hero", "3", field});
    QVERIFY2(run.code == 0, run.err.c_str());
    QCOMPARE(int(save.bytes()[std::size_t(n + 203)]), 86);
    // The spell goes into a second table with one byte per artifact slot, at the same index as the
    // scroll. The hero had no artifacts, so that is index 0 in both.
    QCOMPARE(int(save.bytes()[std::size_t(n + 226)]), stored);
}

// The save's own write fails (the last write call of the command, after the copy into
// Backups): the command says so and exits 1, and the save is as it was.
void SaveCommandTest::aFailedWriteIsRefused() {
    // Counts write calls alone in the log of file operations, as failAt counts the same operation
    // through the counting field below.
    auto writes = [](const testfixture::FailingFiles& files) {
        return int(std::count(files.log.begin(), files.log.end(), savefile::FileOp::Write));
    };
    // A run without failures is made first to learn how many writes the command does. Its last
    // write is then the one to fail, and no number has to be kept here in step with the program.
    int clean = 0;
    {
        // The inner block puts the real file calls back before the second run installs its own,
        // and drops this fixture, which has already been changed.
        SaveFixture save(".GM1");
        PlainHero3(save);
        testfixture::FailingFiles files;
        testfixture::UsingFiles inUse(files);
        const Run run =
            RunCommand({"--set", QString::fromStdString(save.path()), "--hero", "3", "attack=9"});
        QVERIFY2(run.code == 0, run.err.c_str());
        clean = writes(files);
    }
    // With no write counted, failAt would be 0 and the run below would prove nothing.
    QVERIFY(clean > 0);
    SaveFixture save(".GM1");
    PlainHero3(save);
    const Bytes before = save.bytes();
    testfixture::FailingFiles files;
    files.counting = savefile::FileOp::Write;
    // Set to the number of the last write seen. This holds only while both runs make the same
    // calls, which is why the second uses a new fixture of the same kind and the same edit.
    files.failAt = clean;
    files.error = ENOSPC;
    testfixture::UsingFiles inUse(files);
    const Run run =
        RunCommand({"--set", QString::fromStdString(save.path()), "--hero", "3", "attack=9"});
    QVERIFY(writes(files) >= clean); // the failing call was made (the old bytes may follow)
    QCOMPARE(run.code, 1);
    // The line that says "saved" goes to standard output, so nothing may stand there after a
    // failure.
    QVERIFY(run.out.empty());
    QVERIFY2(run.err.starts_with("valmora: "), run.err.c_str());
    COMPARE_BYTES(save.bytes(), before);
}

// Another file takes the save's name while --set waits for the save's lock: the refusal tells
// a script what it can do, not what a window's player would; the window keeps its sentence.
void SaveCommandTest::aReplacedSaveIsToldToTheScript() {
    SaveFixture save(".GM1");
    PlainHero3(save);
    Bytes replacement = save.bytes();
    // Marks the new file: it must differ from what the command read, or the final comparison could
    // not tell which of the two was left in place.
    replacement[std::size_t(save.field(3, SaveFixture::kSkills + 1))] = 77;
    // The lock is held until close(held) in the thread below, which keeps the command waiting
    // between its read and its write.
    const int held = testfixture::HoldLock(save.path());
    QVERIFY(held >= 0);
    std::thread other([&] {
        // The command has read the save by then and waits for the lock to write.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The new file is written under another name and then renamed over the save, so the save's
        // name passes to it in one step. The lock stays with the old file, and closing it last
        // means the command wakes only after the name has moved.
        const std::string fresh = (save.folder() / "fresh.tmp").string();
        testfixture::WriteBytes(fresh, replacement);
        std::filesystem::rename(fresh, save.path());
        ::close(held);
    });
    // Runs in this thread and blocks on the lock until the other thread lets go.
    const Run run =
        RunCommand({"--set", QString::fromStdString(save.path()), "--hero", "3", "attack=9"});
    // Joined before any check, because a failing QCOMPARE returns from the function and destroying
    // a thread still joinable ends the program.
    other.join();
    QCOMPARE(run.code, 1);
    QVERIFY(run.out.empty());
    // The file that took the name must be whole: neither attack 9 nor the old save's bytes may
    // have reached it.
    COMPARE_BYTES(save.bytes(), replacement);
    QVERIFY2(run.err.find("Another file took the save's name") != std::string::npos,
             run.err.c_str());
    // "Open it again" is advice for someone at a window and must not reach a script.
    QVERIFY2(run.err.find("Open it again") == std::string::npos, run.err.c_str());
    QVERIFY2(run.err.ends_with("; nothing was written. Run the command again to apply it to the "
                               "save as it is now.\n"),
             run.err.c_str());
    // The sentence for the window is pinned as well, so that rewording one of the two does not
    // quietly change the other.
    QCOMPARE(QString::fromStdString(savefile::DescribeOutcome(
                 savefile::Outcome::Of(savefile::Status::Replaced), true)),
             QStringLiteral("Another file took the save's name since it was opened (a copy put "
                            "back, or the game saving anew); nothing was written. Open it again "
                            "to see the save as it is now."));
}

// The name is the game's bytes; a terminal must not obey any of them, and a backslash shows
// once, as the save holds it.
void SaveCommandTest::theNameIsEchoedEscaped() {
    SaveFixture save(".GM1");
    PlainHero3(save);
    // Holds an escape sequence that clears the screen, a bell, a byte above ASCII, a quote and a
    // backslash: eleven bytes, within the name's thirteen.
    save.setName(3, "A\x1b[2J\x07\xe9\"B\\z");
    const QString path = QString::fromStdString(save.path());
    const Run run = RunCommand({"--set", path, "--hero", "3", "attack=9"});
    QVERIFY2(run.code == 0, run.err.c_str());
    // Control bytes and 0xe9 come out as \x and two hex digits, while the quote and the backslash
    // pass unchanged. The doubled backslashes here are C++ spelling.
    QCOMPARE(QString::fromStdString(run.out),
             path + ": hero 3 (A\\x1b[2J\\x07\\xe9\"B\\z) saved\n");
}

void SaveCommandTest::theCodeRangeToldIsTheKinds_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("told");
    QTest::newRow("first release") << ".GM1"
                                   << "CODE must be a number from 0 to 81, not \"103\"";
    QTest::newRow("campaign") << ".GMC"
                              << "CODE must be a number from 0 to 81, not \"103\"";
    // 103 is one past the highest code of the expansion, so it is refused for each kind and only
    // the range told differs.
    QTest::newRow("expansion") << ".GX2"
                               << "CODE must be a number from 0 to 102, not \"103\"";
}

void SaveCommandTest::theCodeRangeToldIsTheKinds() {
    QFETCH(QString, extension);
    QFETCH(QString, told);
    SaveFixture save(extension.toStdString());
    const Bytes before = save.bytes();
    const Run run =
        RunCommand({"--set", QString::fromStdString(save.path()), "--hero", "3", "artifact+=103"});
    // A code outside the kind's range is a usage error, hence 2; the first line alone is compared
    // because a second one says where help is.
    QCOMPARE(run.code, 2);
    QCOMPARE(QString::fromStdString(run.err).section('\n', 0, 0), "valmora: " + told);
    QVERIFY(save.bytes() == before);
}

// A byte of 200 is 200 wherever it stands: an artifact, the owner and a skill alike.
void SaveCommandTest::printGivesEveryByteUnsigned() {
    SaveFixture save(".GM1");
    const std::int64_t n = PlainHero3(save);
    // As a signed byte 200 would read as -56. No artifact, owner or skill has such a value in
    // play, which makes it show a wrong conversion at once.
    save.setByte(n + 203, 200);
    save.setByte(n - 7, 200);
    save.setByte(n + 53, 200);
    const Run run = RunCommand({"--print", QString::fromStdString(save.path())});
    QVERIFY2(run.code == 0, run.err.c_str());
    const QJsonObject hero =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["heroes"][3].toObject();
    QCOMPARE(hero["artifacts"][0].toInt(), 200);
    QCOMPARE(hero["owner"].toInt(), 200);
    QCOMPARE(hero["attack"].toInt(), 200);
}

// One JSON document a line, in the order given, each naming its save; a save that cannot be
// read has its line on the error output instead, and the exit status tells. Two saves alike
// but for their names are told apart.
void SaveCommandTest::printGivesEachSaveALine() {
    // A name with a letter outside ASCII, given in UTF-8, checks that the path in "file" comes
    // back as it was passed.
    SaveFixture first(".GM1", -1, "caf\xc3\xa9");
    SaveFixture second(".GM1");
    // The missing save stands between two good ones, so the test also shows that the command
    // carries on after a failure.
    const QString missing = QString::fromStdString((second.folder() / "GONE.GM1").string());
    const Run run = RunCommand({"--print", QString::fromStdString(first.path()), missing,
                                QString::fromStdString(second.path())});
    QCOMPARE(run.code, 1);
    const QStringList lines = QString::fromStdString(run.out).split('\n');
    // Two lines of output end in a newline each, and splitting there leaves an empty third piece.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[2].isEmpty());
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject save = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        QCOMPARE(save["format"].toInt(), 2);
        QCOMPARE(save["kind"].toString(), QStringLiteral("GM1"));
        files << save["file"].toString();
    }
    QCOMPARE(files, (QStringList{QString::fromStdString(first.path()),
                                 QString::fromStdString(second.path())}));
    QCOMPARE(QString::fromStdString(run.err).count('\n'), 1);
    QVERIFY(QString::fromStdString(run.err).startsWith("valmora: " + missing + ": "));
}

namespace {

// Every key of a JSON value with its type, arrays' elements as "[]": "heroes[].army[].count".
void CollectKeys(const QJsonValue& value, const QString& path, QMap<QString, QSet<QString>>& keys) {
    static const QMap<QJsonValue::Type, QString> kTypes{
        {QJsonValue::Null, "null"},     {QJsonValue::Bool, "boolean"},
        {QJsonValue::Double, "number"}, {QJsonValue::String, "string"},
        {QJsonValue::Array, "array"},   {QJsonValue::Object, "object"}};
    // The root has an empty path and is not recorded. Types gather in a set, so a key that is null
    // for one hero and a number for another ends with both.
    if (!path.isEmpty()) keys[path] << kTypes.value(value.type());
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            CollectKeys(it.value(), path.isEmpty() ? it.key() : path + "." + it.key(), keys);
    } else if (value.isArray()) {
        // All elements share the path with "[]", so 54 heroes give one "heroes[].name". An empty
        // array adds no keys for its elements, which is why the fixture of the test below fills
        // each list.
        for (const QJsonValue& element : value.toArray())
            CollectKeys(element, path + "[]", keys);
    }
}

} // namespace

// The manual page lists every key --print writes, with its type, and no other: a fixture
// with a secondary skill, an army, artifacts, spells and a player each.
void SaveCommandTest::theManualTellsEveryKey() {
    testfixture::TownSave towns(".GM1");
    testfixture::TownSpec town;
    town.owner = 0;
    // Adds to the buildings that TownSpec starts with instead of replacing them.
    town.buildings |= 1u << 4; // a well
    towns.put(5, town);
    SaveFixture& save = towns.save;
    const std::int64_t n = PlainHero3(save);
    // One player takes part and five do not, which is enough for the keys under players[] to be
    // written.
    for (int p = 0; p < 6; ++p)
        save.setByte(kFirstPlayer + kPlayerSize * p, p == 0 ? 0 : 0xFF);
    // Two stacks are in use and three are empty, so "creature" is seen both as a number and as
    // null.
    save.setCodes(3, {0, 1, 255, 255, 255});
    save.setBytes(n + 106, {1}); // pathfinding, Basic
    save.setBytes(n + 120, {1}); // first in the hero's order
    save.setInt32(n + 134, 1);   // one skill known
    save.setByte(n + 203, 17);   // the Thunder Mace
    save.setByte(n + 138, 1);    // a spell
    // An owner of 0xFF is printed as null, which brings in the second type of "owner".
    save.setByte(n - 7, 0xFF);   // nobody's
    const Run run = RunCommand({"--print", QString::fromStdString(save.path())});
    QVERIFY2(run.code == 0, run.err.c_str());
    QMap<QString, QSet<QString>> written;
    CollectKeys(QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object(), {}, written);
    // These two guard the fixture: if its skill or player were lost, the keys would drop out of
    // the comparison with no other sign of why.
    QVERIFY(written.contains("heroes[].secondarySkills[].level"));
    QVERIFY(written.contains("players[].resources.gold"));
    // That fixture's map does not walk ("map.refused"); a save with a map and a mine on it
    // gives the map's keys.
    testfixture::MapSave mapSave(".GM1");
    mapSave.putCapturable(0, 0, 6, 5, 5);
    mapSave.putTile(5, 5, 0x97, 14, 14);
    const Run mapRun = RunCommand({"--print", QString::fromStdString(mapSave.save.path())});
    QVERIFY2(mapRun.code == 0, mapRun.err.c_str());
    // Adds to the same map, so the comparison is with the keys of both prints together.
    CollectKeys(QJsonDocument::fromJson(QByteArray::fromStdString(mapRun.out)).object(), {},
                written);
    QVERIFY(written.contains("map.refused"));
    QVERIFY(written.contains("map.objects[].owner"));

    QFile page(qEnvironmentVariable("VALMORA_SOURCE_DIR") + "/packaging/valmora.6");
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // A key is told as: .BR key " (type or type)"
    static const QRegularExpression kKey(R"re(^\.BR (\S+) " \(([a-z ]+)\)"$)re");
    QMap<QString, QSet<QString>> told;
    for (const QString& line : QString::fromUtf8(page.readAll()).split('\n'))
        if (const QRegularExpressionMatch match = kKey.match(line); match.hasMatch()) {
            const QStringList types = match.captured(2).split(" or ");
            // The page writes some characters with a roff backslash, which is dropped so that the
            // keys match the JSON ones.
            told[match.captured(1).remove("\\")] = QSet<QString>(types.begin(), types.end());
        }
    // QMap gives its keys sorted, so the lists can be compared directly. A key told but never
    // written fails just as one written but not told.
    QCOMPARE(QStringList(told.keys()), QStringList(written.keys()));
    // The types are checked one way only: each type seen must be told, but the manual may name one
    // that these two saves do not produce.
    for (auto it = written.begin(); it != written.end(); ++it)
        QVERIFY2(told[it.key()].contains(it.value()), qPrintable(it.key()));
}

void SaveCommandTest::exitCodes_data() {
    QTest::addColumn<QStringList>("arguments"); // SAVE stands for the fixture's path
    QTest::addColumn<int>("code");
    // Says whether the save's bytes change; it also decides whether one copy or none is expected
    // in Backups.
    QTest::addColumn<bool>("written");

    auto hero = [](QStringList fields) {
        return QStringList{"--set", "SAVE", "--hero", "3"} + fields;
    };
    QTest::newRow("written") << hero({"experience=5000", "artifact+=17"}) << 0 << true;
    QTest::newRow("gold written") << QStringList{"--set", "SAVE", "--player", "1", "gold=50000"}
                                  << 0 << true;
    // PlainHero3 sets attack to 7, so this edit changes nothing: the command succeeds, yet neither
    // writes nor makes a copy.
    QTest::newRow("same values: nothing to write") << hero({"attack=7"}) << 0 << false;
    QTest::newRow("print") << QStringList{"--print", "SAVE"} << 0 << false;
    // As the launcher starts it: in its own folder, with the user's folder named.
    QTest::newRow("relative save in the caller's folder")
        << hero({"experience=5000"}).replaceInStrings("SAVE", "RELATIVE") << 0 << true;

    QTest::newRow("print takes several saves")
        << QStringList{"--print", "SAVE", "SAVE"} << 0 << false;
    // The command line's conventions.
    QTest::newRow("--hero=3") << QStringList{"--set", "SAVE", "--hero=3", "attack=9"} << 0 << true;
    QTest::newRow("options in another order")
        << QStringList{"--hero", "3", "SAVE", "--set", "attack=9"} << 0 << true;
    QTest::newRow("abbreviated options")
        << QStringList{"--se", "SAVE", "--her=3", "attack=9"} << 0 << true;
    QTest::newRow("-- ends the options")
        << QStringList{"--set", "--hero", "3", "--", "SAVE", "attack=9"} << 0 << true;
    // "--hero" and "3" count as fields here, and neither is a valid field, so the command line is
    // refused.
    QTest::newRow("after --, an option is a field")
        << QStringList{"--set", "SAVE", "--", "--hero", "3", "attack=9"} << 2 << false;
    QTest::newRow("player by colour")
        << QStringList{"--set", "SAVE", "--player", "red", "gold=5"} << 0 << true;
    QTest::newRow("player by colour, in capitals")
        << QStringList{"--set", "SAVE", "--player=Green", "gold=5"} << 0 << true;
    // Orange is a real colour whose player is absent from this fixture, so the save refuses it
    // with 1. In these rows 2 means that the arguments themselves are wrong, as with pink below.
    QTest::newRow("a colour who takes no part")
        << QStringList{"--set", "SAVE", "--player", "orange", "gold=5"} << 1 << false;
    QTest::newRow("no such colour")
        << QStringList{"--set", "SAVE", "--player", "pink", "gold=5"} << 2 << false;
    QTest::newRow("--hero twice") << QStringList{"--set",  "SAVE", "--hero",  "3",
                                                 "--hero", "4",    "attack=9"}
                                  << 2 << false;
    QTest::newRow("--hero and --player")
        << QStringList{"--set", "SAVE", "--hero", "3", "--player", "1", "gold=5"} << 2 << false;
    QTest::newRow("--print and --set") << QStringList{"--print", "--set", "SAVE"} << 2 << false;
    QTest::newRow("--hero with --print")
        << QStringList{"--print", "SAVE", "--hero", "3"} << 2 << false;
    QTest::newRow("a value for --print") << QStringList{"--print=SAVE"} << 2 << false;
    QTest::newRow("--hero without its value")
        << QStringList{"--set", "SAVE", "--hero"} << 2 << false;
    QTest::newRow("a window option with a save command")
        << QStringList{"--print", "SAVE", "-style", "fusion"} << 2 << false;
    QTest::newRow("no save") << QStringList{"--set"} << 2 << false;
    QTest::newRow("no field") << QStringList{"--set", "SAVE", "--hero", "3"} << 2 << false;
    QTest::newRow("neither hero nor player")
        << QStringList{"--set", "SAVE", "--army", "3", "x=1"} << 2 << false;
    QTest::newRow("slot 54") << QStringList{"--set", "SAVE", "--hero", "54", "attack=1"} << 2
                             << false;
    QTest::newRow("player 6") << QStringList{"--set", "SAVE", "--player", "6", "gold=1"} << 2
                              << false;
    // A good field before the bad one must not be written: the edits succeed together or not at
    // all.
    QTest::newRow("one bad value among good ones")
        << hero({"experience=5000", "attack=100"}) << 2 << false;
    QTest::newRow("no such field") << hero({"luck=3"}) << 2 << false;
    QTest::newRow("a field twice") << hero({"attack=5", "attack=6"}) << 2 << false;
    QTest::newRow("a resource twice")
        << QStringList{"--set", "SAVE", "--player", "1", "gold=5", "gold=6"} << 2 << false;
    // Help ends the run with 0 and the edit beside it is not made.
    QTest::newRow("--help wins over a save command")
        << QStringList{"--set", "SAVE", "--hero", "3", "attack=9", "--help"} << 0 << false;
    // Giving the same artifact twice is no repeated field: each goes into a slot of its own,
    // unlike attack named twice above.
    QTest::newRow("two of one artifact") << hero({"artifact+=17", "artifact+=17"}) << 0 << true;
    // A skill is named by its key, "eagleeye", without the space.
    QTest::newRow("no such skill") << hero({"skill.eagle eye=1"}) << 2 << false;
    QTest::newRow("level 4") << hero({"skill.luck=4"}) << 2 << false;
    QTest::newRow("experience past the ceiling") << hero({"experience=2000000001"}) << 2 << false;
    QTest::newRow("signed number") << hero({"attack=+5"}) << 2 << false;
    QTest::newRow("unused artifact code") << hero({"artifact+=84"}) << 2 << false;
    QTest::newRow("gold past its ceiling")
        << QStringList{"--set", "SAVE", "--player", "1", "gold=100000000"} << 2 << false;
    QTest::newRow("wood past its ceiling")
        << QStringList{"--set", "SAVE", "--player", "1", "wood=100000"} << 2 << false;

    // Numbers too wide for 64 bits, which once passed as 0 and were written.
    const QString wide = "99999999999999999999";
    // 99999999999999999999 is about 10^20 and the largest unsigned 64-bit number about 1.8 *
    // 10^19. Each place that reads a number gets its own row.
    QTest::newRow("experience too wide") << hero({"experience=" + wide}) << 2 << false;
    QTest::newRow("slot too wide")
        << QStringList{"--set", "SAVE", "--hero", wide, "attack=5"} << 2 << false;
    QTest::newRow("index too wide")
        << QStringList{"--set", "SAVE", "--player", wide, "gold=5"} << 2 << false;
    QTest::newRow("artifact code too wide") << hero({"artifact+=" + wide}) << 2 << false;
    QTest::newRow("skill level too wide") << hero({"skill.wisdom=" + wide}) << 2 << false;
    QTest::newRow("spell too wide") << hero({"artifact+=86:" + wide}) << 2 << false;
    // It is the value that has to fit, not the number of digits: leading zeros are accepted and 9
    // is written.
    QTest::newRow("a long number that fits")
        << hero({"attack=0000000000000000000000009"}) << 0 << true;

    // The code is known to the program, so the command line is good, but this kind of save cannot
    // hold it: refused with 1, and the valid experience is not written either.
    QTest::newRow("expansion artifact in a first-release save")
        << hero({"experience=5000", "artifact+=90"}) << 1 << false;
    QTest::newRow("artifact not held") << hero({"experience=5000", "artifact-=17"}) << 1 << false;
    QTest::newRow("player who takes no part")
        << QStringList{"--set", "SAVE", "--player", "5", "gold=1"} << 1 << false;
    QTest::newRow("missing save") << QStringList{"--set", "MISSING", "--hero", "3", "attack=1"} << 1
                                  << false;
    QTest::newRow("no kind of save") << QStringList{"--print", "NOKIND"} << 1 << false;
}

void SaveCommandTest::exitCodes() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(bool, written);
    SaveFixture save(".GM1");
    PlainHero3(save);
    // Players 0 to 3 take part and 4 and 5 do not. The rows for orange and for player 5 depend on
    // it.
    for (int p = 0; p < 6; ++p)
        save.setByte(kFirstPlayer + kPlayerSize * p, p < 4 ? std::uint8_t(p) : 0xFF);
    // The same bytes under an extension that names no kind of save: the NOKIND row is refused for
    // its name although the content is good.
    std::filesystem::copy_file(save.path(), save.folder() / "SAVE.TXT");
    const Bytes before = save.bytes();

    // Only an argument that is exactly one of these words is replaced, so "--print=SAVE" reaches
    // the program as written.
    for (QString& argument : arguments) {
        if (argument == "SAVE") argument = QString::fromStdString(save.path());
        if (argument == "MISSING")
            argument = QString::fromStdString((save.folder() / "GONE.GM1").string());
        if (argument == "RELATIVE") argument = QStringLiteral("SAVE.GM1");
        if (argument == "NOKIND")
            argument = QString::fromStdString((save.folder() / "SAVE.TXT").string());
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Tells the program which folder a relative save is meant from. Its working folder is set to
    // another one below, so "SAVE.GM1" is found only by way of this variable.
    environment.insert("VALMORA_CALLER_DIR", QString::fromStdString(save.folder().string()));
    program.setProcessEnvironment(environment);
    // The program's start folder, where the copies before the first write go.
    const std::filesystem::path start = save.folder() / "start";
    std::filesystem::create_directory(start);
    program.setWorkingDirectory(QString::fromStdString(start.string()));
    program.start(qEnvironmentVariable("VALMORA_RUN_DIR") + "/valmora", arguments);
    // False as well when the program could not be started, so a missing build fails here and not
    // at the exit code.
    QVERIFY(program.waitForFinished(60000));
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.readAllStandardError();
    // An exit code has meaning only after a normal exit, so this is asked before the code is.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), code);
    QCOMPARE(save.bytes() != before, written);
    // The copies are looked for under the start folder and not in the caller's, which checks at
    // the same time where they went.
    const QString own = QString::fromStdString(
        (start / "Backups" / savefile::CopiesFolderName(save.path())).string());
    const QStringList copies = QDir(own).entryList({"SAVE *.GM1"}, QDir::Files);
    // A refused run must leave no copy behind. A folder that was never made gives an empty list,
    // and so 0.
    QCOMPARE(copies.size(), written ? 1 : 0);
    if (written) QVERIFY(FileBytes(own + "/" + copies.first()) == before);
    if (code != 0) {
        QVERIFY(out.isEmpty());
        QVERIFY2(err.startsWith("valmora: "), err.constData());
        // A usage error is its line and where help is, not the whole usage.
        if (code == 2) QVERIFY2(err.endsWith("\nTry 'valmora --help'.\n"), err.constData());
        // A usage error has two lines, the fault and the pointer to help; any other failure has
        // one, which is easier for a script to read.
        QCOMPARE(err.count('\n'), code == 2 ? 2 : 1);
    } else {
        QVERIFY(err.isEmpty());
    }
}

// Two runs edit a hero and a kingdom; the copies are listed newest first, the oldest is
// compared with the save in words and put back, and the save is the original again.
void SaveCommandTest::copiesAreListedComparedAndPutBack() {
    // Copies made by earlier tests are removed so that the counts below are of this test's own.
    QDir(start_.filePath(QStringLiteral("Backups"))).removeRecursively();
    SaveFixture save(".GM2", -1, "ROAD");
    PlainHero3(save);
    save.setName(3, "Altamos");
    // The first player's record, found from the fixture's first hero record. The distance is the
    // one between the two constants at the top: 1958 - 705 = 1253.
    const std::int64_t blue = save.record(0) - 1253;
    save.setByte(blue, 0);
    // 143 is the start of the resources and 24 skips six 4-byte amounts, which gives gold.
    save.setInt32(blue + 143 + 24, 7656);
    // Taken after all the setup and before the first command, so it is the state that the oldest
    // copy must hold.
    const Bytes original = save.bytes();
    const QString path = QString::fromStdString(save.path());
    QCOMPARE(RunCommand({"--set", path, "--hero", "3", "attack=12"}).code, 0);
    QCOMPARE(RunCommand({"--set", path, "--player", "blue", "gold=50000"}).code, 0);

    const Run listed = RunCommand({"--backups", path});
    QCOMPARE(listed.code, 0);
    const QStringList lines = QString::fromStdString(listed.out).split('\n', Qt::SkipEmptyParts);
    // One line for each of the two runs; the newest comes first, so the last line is the copy of
    // the original.
    QCOMPARE(lines.size(), 2);
    // A line has the path after two spaces. Everything past the first such pair is kept, so a path
    // that contains a pair itself is not cut.
    const QString oldest = lines.last().section(QStringLiteral("  "), 1);
    QVERIFY2(SaveFixture::readFile(oldest.toStdString()) == original, qPrintable(oldest));

    const Run diff = RunCommand({"--diff", oldest, path});
    // As with the diff tool: 0 for alike, 1 for different and 2 for trouble.
    QCOMPARE(diff.code, 1);
    QCOMPARE(QString::fromStdString(diff.out),
             QStringLiteral("Altamos: attack 7 → 12\nBlue: gold 7 656 → 50 000\n"));
    const Run json = RunCommand({"--json", "--diff", oldest, path});
    QCOMPARE(json.code, 1);
    const QStringList objects = QString::fromStdString(json.out).split('\n', Qt::SkipEmptyParts);
    // With --json each difference is an object on its own line, so each line is parsed by itself.
    QCOMPARE(objects.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(objects.first().toUtf8()).object();
    QCOMPARE(first.value("subject").toString(), QStringLiteral("Altamos"));
    QCOMPARE(first.value("field").toString(), QStringLiteral("attack"));
    QCOMPARE(first.value("after").toString(), QStringLiteral("12"));

    // The save to be overwritten comes first and the copy second, the reverse of the order given
    // to --diff above.
    const Run restored = RunCommand({"--restore", path, oldest});
    QVERIFY2(restored.code == 0, restored.err.c_str());
    QVERIFY(save.bytes() == original);
    // Putting back can be undone: the save as it was before is a copy too.
    QCOMPARE(QString::fromStdString(RunCommand({"--backups", path}).out).count('\n'), 3);
    // The copy still equals the save after the restore, so putting it back neither moved nor
    // changed it.
    const Run same = RunCommand({"--diff", oldest, path});
    QCOMPARE(same.code, 0);
    QVERIFY(same.out.empty());

    // A file that is not there and a missing second operand both give 2, so a script cannot take
    // trouble for a difference, which is 1.
    QCOMPARE(RunCommand({"--diff", path, path + ".gone.GM2"}).code, 2);
    QCOMPARE(RunCommand({"--diff", path}).code, 2);
    SaveFixture other(".GX2", -1, "OTHER");
    // Saves of two kinds are trouble, not a difference, and the refusal names both kinds.
    const Run mismatch = RunCommand({"--diff", path, QString::fromStdString(other.path())});
    QCOMPARE(mismatch.code, 2);
    QVERIFY(mismatch.out.empty());
    QVERIFY2(QString::fromStdString(mismatch.err).contains(QStringLiteral(" is a GM2 save of ")) &&
                 QString::fromStdString(mismatch.err).contains(QStringLiteral(" a GX2 save of ")),
             mismatch.err.c_str());
    // A save of another kind is refused by --restore as well, here with 1, and the bytes stay as
    // the first restore left them.
    QCOMPARE(RunCommand({"--restore", path, QString::fromStdString(other.path())}).code, 1);
    QVERIFY(save.bytes() == original);
}

void SaveCommandTest::backupsOfNoSave_data() {
    QTest::addColumn<QString>("what"); // what stands where the save is named
    QTest::addColumn<QString>("says");
    QTest::newRow("a missing file") << "missing"
                                    << "There is no file of this name.";
    QTest::newRow("a file in a missing folder") << "missing/G.GM1"
                                                << "There is no file of this name.";
    // The folder has a save's extension, so the name alone gives nothing away and the path itself
    // has to be looked at.
    QTest::newRow("a folder") << "folder.GM1"
                              << "This is a folder, not a save file.";
}

// --backups of something that is no save says what it is instead, and fails.
void SaveCommandTest::backupsOfNoSave() {
    QFETCH(QString, what);
    QFETCH(QString, says);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.GM1")));
    const QString path = folder.filePath(what);
    const Run run = RunCommand({"--backups", path});
    QCOMPARE(run.code, 2);
    QVERIFY(run.out.empty());
    // The whole error text is compared: although the code is 2, this is one line without the
    // pointer to --help that a usage error ends with.
    QCOMPARE(QString::fromStdString(run.err), "valmora: " + path + ": " + says + "\n");
}

// Two saves named G.GM1 in two folders, each written by --set: each lists its own copy, and
// one's copy is refused over the other with the save it was made of named.
void SaveCommandTest::copiesOfOneSaveOnly() {
    QDir(start_.filePath(QStringLiteral("Backups"))).removeRecursively();
    // Each fixture has a folder of its own, so the paths differ while the file names are the same.
    // The file name cannot tell the copies apart.
    SaveFixture a(".GM1", -1, "G");
    SaveFixture b(".GM1", -1, "G");
    PlainHero3(a);
    PlainHero3(b);
    // The second save's hero is renamed so that the two saves, and with them their copies, differ
    // in content too.
    b.setName(3, "Other");
    const QString pathA = QString::fromStdString(a.path());
    const QString pathB = QString::fromStdString(b.path());
    QCOMPARE(RunCommand({"--set", pathA, "--hero", "3", "attack=12"}).code, 0);
    QCOMPARE(RunCommand({"--set", pathB, "--hero", "3", "attack=13"}).code, 0);
    // Takes the paths out of the listing in the same way as the test above: all that follows the
    // first two spaces of each line.
    const auto copiesOf = [](const QString& path) {
        QStringList paths;
        const Run listed = RunCommand({"--backups", path});
        for (const QString& line :
             QString::fromStdString(listed.out).split('\n', Qt::SkipEmptyParts))
            paths << line.section(QStringLiteral("  "), 1);
        return paths;
    };
    const QStringList ofA = copiesOf(pathA), ofB = copiesOf(pathB);
    QCOMPARE(ofA.size(), 1);
    QCOMPARE(ofB.size(), 1);
    QVERIFY(ofA != ofB);
    // The state after the edit, which a refused restore must leave alone.
    const Bytes before = b.bytes();
    const Run refused = RunCommand({"--restore", pathB, ofA.first()});
    QCOMPARE(refused.code, 1);
    QCOMPARE(QString::fromStdString(refused.err),
             "valmora: " + pathB + ": This copy was made of another save, " +
                 QString::fromStdString(savefile::FullSavePath(a.path())) +
                 "; nothing was put back.\n");
    QVERIFY(b.bytes() == before);
    QCOMPARE(RunCommand({"--restore", pathB, ofB.first()}).code, 0);
    // The save's own copy was taken before attack became 13, so putting it back has to change the
    // bytes.
    QVERIFY(b.bytes() != before);
}

// A save's name with a newline and a terminal's escape sequences forges no line and sends
// no control byte: the paths are shown as hero names are, one copy a line.
void SaveCommandTest::pathsAreEscaped() {
    QDir(start_.filePath(QStringLiteral("Backups"))).removeRecursively();
    SaveFixture save(".GM1", -1, "G");
    PlainHero3(save);
    // Holds a newline, which could pass for the end of a line of output, and the escape sequence
    // that sets a terminal's title, ended by a bell.
    const std::string odd = (save.folder() / "G\n\x1b]0;title\x07 x.GM1").string();
    std::filesystem::rename(save.path(), odd);
    const QString path = QString::fromStdString(odd);
    const std::string shown = cli::PrintableName(odd);
    QVERIFY(shown.find("G\\x0a\\x1b]0;title\\x07 x.GM1") != std::string::npos);
    // Newlines are let through because the program ends its own lines with them. One leaking from
    // the name is caught instead by the count of lines below.
    const auto clean = [](const std::string& text) {
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n') return false;
        return true;
    };
    // The attack differs between the runs, 20 and then 21, so the second one has something to
    // write and makes a second copy.
    for (int run = 0; run < 2; ++run) {
        savefile::SetBackupFolder({}); // each command a run of its own
        const Run set =
            RunCommand({"--set", path, "--hero", "3", "attack=" + QString::number(20 + run)});
        QCOMPARE(set.code, 0);
        QVERIFY(clean(set.out));
        // The two characters more are the ": " after the path.
        QCOMPARE(set.out.substr(0, shown.size() + 2), shown + ": ");
    }
    const Run listed = RunCommand({"--backups", path});
    QCOMPARE(listed.code, 0);
    QVERIFY(clean(listed.out));
    // Two copies and two newlines: a raw newline from the folder's or the copy's name would raise
    // the count.
    QCOMPARE(std::count(listed.out.begin(), listed.out.end(), '\n'), 2);
    for (const QString& line : QString::fromStdString(listed.out).split('\n', Qt::SkipEmptyParts))
        QVERIFY2(line.contains(QStringLiteral("copies ")) &&
                     line.contains(QStringLiteral("\\x07 x 20")) &&
                     line.endsWith(QStringLiteral(".GM1")),
                 qPrintable(line));
    const Run refused = RunCommand({"--backups", path + ".gone"});
    QCOMPARE(refused.code, 2);
    QVERIFY(clean(refused.err));
    // "valmora: " is 9 characters. Only the start is compared, as the path given here goes on with
    // ".gone" after the part in shown.
    QCOMPARE(refused.err.substr(0, 9 + shown.size()), "valmora: " + shown);
}

// The fields --set takes are the tables' rows, numbers and slot lists: the manual names each
// with its range, and --help lists the same.
void SaveCommandTest::theManualTellsEveryField() {
    QFile page(qEnvironmentVariable("VALMORA_SOURCE_DIR") + "/packaging/valmora.6");
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString manual = QString::fromUtf8(page.readAll());
    // Only the text between the OPTIONS and JSON headings counts, so a key told merely as JSON
    // output does not pass as a field of --set. The roff backslashes are dropped to let plain
    // words match.
    const QString options = manual.section(QStringLiteral(".SH OPTIONS"), 1)
                                .section(QStringLiteral(".SH JSON"), 0, 0)
                                .remove(QLatin1Char('\\'));
    // Runs of white space become single spaces, so a phrase broken over two lines of the help is
    // still found.
    const QString usage = QString::fromUtf8(cli::kSaveCommandsUsage).simplified();
    // Takes any table whose rows have editable, key, low and high, so the hero and player tables
    // go through the same checks although their types may differ.
    const auto check = [&](const auto& fields) {
        for (const auto& field : fields) {
            if (!field.editable) continue;
            // The size is passed along because the key's data need not end in a zero byte.
            const QString key = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
            const QString range = QStringLiteral("%1 to %2").arg(field.low).arg(field.high);
            // The word boundaries keep a key from being found inside a longer word of the manual.
            QVERIFY2(QRegularExpression("\\b" + key + "\\b").match(options).hasMatch(),
                     qPrintable(key));
            QVERIFY2(options.contains(range), qPrintable(key + ": " + range));
            QVERIFY2(usage.contains(key), qPrintable(key));
            QVERIFY2(usage.contains(QStringLiteral("%1-%2").arg(field.low).arg(field.high)),
                     qPrintable(key));
        }
    };
    check(savefile::HeroNumberFields());
    check(savefile::PlayerNumberFields());

    // The slot lists --set edits: their forms, the names of their codes and amounts, and the
    // ranges of their codes, in both texts (the manual names a few codes as examples only).
    const auto both = [&](const QString& manualText, const QString& usageText) {
        QVERIFY2(options.contains(manualText), qPrintable(manualText));
        QVERIFY2(usage.contains(usageText), qPrintable(usageText));
    };
    const auto text = [](std::string_view view) {
        return QString::fromUtf8(view.data(), qsizetype(view.size()));
    };
    for (const savefile::SlotListField& field : savefile::HeroSlotFields()) {
        const QString key = text(field.editKey);
        const savefile::CodeTable& codes = *field.codes;
        // Named lists are edited by a code's key, as in skill.luck=1; held lists by adding or
        // taking a code, as in artifact+=17.
        if (field.edit == savefile::SlotEdit::Named) {
            both(key + ".", key + ".NAME=");
            for (int amount = field.amount.low; amount <= field.amount.high; ++amount) {
                const QString named = QStringLiteral("%1 %2").arg(amount).arg(
                    QString::fromStdString(savefile::AmountText(field.amount, amount)));
                both(named, named);
            }
            // The names are looked for in the help only, as the manual need not give them all.
            for (int code = 0; code < codes.count; ++code)
                QVERIFY2(usage.contains(QString::fromStdString(codes.key(code))),
                         qPrintable(QString::fromStdString(codes.key(code))));
        } else if (field.edit == savefile::SlotEdit::Held) {
            both(key + "+=", key + "+=CODE");
            both(key + "-=", key + "-=CODE");
            // Both ranges are wanted, because the highest code accepted depends on the save's
            // kind.
            for (const int last : {codes.lastOriginal, codes.lastExpansion})
                both(QStringLiteral("0 to %1").arg(last), QStringLiteral("0-%1").arg(last));
            if (const savefile::SlotCompanion* companion = field.companion) {
                // The last number a user can give. With 65 spells counted from 1 it is 65 + 1 - 1
                // = 65.
                const int last = companion->count + companion->base - 1;
                both(key + "+=" + QString::number(companion->code) + ":",
                     key + "+=" + QString::number(companion->code) + ":");
                both(QStringLiteral("%1 to %2").arg(companion->base).arg(last),
                     QStringLiteral("%1-%2").arg(companion->base).arg(last));
            }
        }
    }

    // The town fields --set writes: each key, its values' names or its range, in both texts.
    for (const savefile::TownField& field : savefile::TownFields()) {
        if (!field.editable()) continue;
        const QString key = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
        QVERIFY2(QRegularExpression("\\b" + key + "\\b").match(options).hasMatch(),
                 qPrintable(key));
        QVERIFY2(usage.contains(key), qPrintable(key));
        if (field.flag) {
            both(QStringLiteral("no | yes"), key + QStringLiteral("=no|yes"));
        } else if (!field.names.empty()) {
            // Each value's name is checked by itself, so the texts may lay them out as they like.
            for (std::string_view name : field.names) {
                const QString word = QString::fromUtf8(name.data(), qsizetype(name.size()));
                QVERIFY2(QRegularExpression("\\b" + word + "\\b").match(options).hasMatch(),
                         qPrintable(key + ": " + word));
                QVERIFY2(usage.contains(word), qPrintable(key + ": " + word));
            }
        } else {
            both(QStringLiteral("%1 to %2").arg(field.low).arg(field.high),
                 QStringLiteral("%1-%2").arg(field.low).arg(field.high));
        }
        // A field with several items is written with a number after its key, such as garrison.2,
        // so the range of that number has to be told too.
        if (field.items > 1)
            both(QStringLiteral("1 to %1").arg(field.items),
                 QStringLiteral("N 1-%1").arg(field.items));
    }
}

void SaveCommandTest::turnFieldsChangeTheirBytes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // Offsets in town 5's record (or, as -1000 - n, byte n of hero 3's record from its name,
    // or -2000 - n, byte n of the first player's record) and the bytes expected there.
    QTest::addColumn<QList<QPair<int, QByteArray>>>("bytes");
    using Bytes = QList<QPair<int, QByteArray>>;
    const QStringList town{"--town", "5"};
    // The name takes 13 bytes: 7 letters and 6 zeros. The zeros are expected as well, so nothing
    // of a longer old name may be left, and the explicit length keeps QByteArray from stopping at
    // the first zero.
    QTest::newRow("town name") << (town + QStringList{"name=Valmora"}) << 0
                               << Bytes{{87, QByteArray("Valmora\0\0\0\0\0\0", 13)}};
    // The number after the dot counts from 1. For the second stack the code 3 goes to byte 9, and
    // the count 50, which is 0x32, to bytes 15 and 16 with the low byte first.
    QTest::newRow("garrison") << (town + QStringList{"garrison.2=3:50"}) << 0
                              << Bytes{{9, QByteArray("\x03", 1)}, {15, QByteArray("\x32\0", 2)}};
    QTest::newRow("garrison formation")
        << (town + QStringList{"formation=grouped"}) << 0 << Bytes{{56, QByteArray("\x01", 1)}};
    // One field changes three places: the building bits, the guild's level and the five bytes from
    // 80, of which the first three are filled for level 3. Writing the level alone would leave
    // them at odds.
    QTest::newRow("mage guild 3") << (town + QStringList{"mageGuild=3"}) << 0
                                  << Bytes{{24, QByteArray("\x41", 1)}, // the guild's bit
                                           {28, QByteArray("\x03", 1)},
                                           {80, QByteArray("\x03\x03\x02\0\0", 5)}};
    // Refused with 2 and with no expected bytes, so the comparison at the end requires the save to
    // be unchanged.
    QTest::newRow("faction is never written") << (town + QStringList{"faction=1"}) << 2 << Bytes{};
    QTest::newRow("a town that does not exist")
        << QStringList{"--town", "6", "name=Nowhere"} << 1 << Bytes{};
    // 5000 is 0x1388, stored low byte first as 88 13 00 00, at 43 bytes from the hero's name.
    QTest::newRow("hero movement left") << QStringList{"--hero", "3", "movementLeft=5000"} << 0
                                        << Bytes{{-1000 - 43, QByteArray("\x88\x13\0\0", 4)}};
    QTest::newRow("player puzzle bonus") << QStringList{"--player", "blue", "puzzleBonus=48"} << 0
                                         << Bytes{{-2000 - 57, QByteArray("\x30", 1)}};
    // 48 is accepted in the row above and is the ceiling, so 49 is the first value to be refused.
    QTest::newRow("puzzle bonus past the whole puzzle")
        << QStringList{"--player", "blue", "puzzleBonus=49"} << 2 << Bytes{};
}

// Each town, hero and player field of a turn changes its own bytes and those its rule ties to
// it, and nothing else.
void SaveCommandTest::turnFieldsChangeTheirBytes() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    using Bytes = QList<QPair<int, QByteArray>>;
    QFETCH(Bytes, bytes);
    testfixture::TownSave towns(".GM1");
    testfixture::TownSpec spec;
    spec.owner = 0;
    towns.put(5, spec);
    SaveFixture& save = towns.save;
    PlainHero3(save);
    const testfixture::Bytes before = save.bytes();
    const Run run =
        RunCommand(QStringList{"--set", QString::fromStdString(save.path())} + arguments);
    // Both outputs are put in the message, as a row may fail by succeeding where a refusal was
    // expected.
    QVERIFY2(run.code == code, (run.out + run.err).c_str());
    testfixture::Bytes expected = before;
    for (const auto& [offset, value] : bytes) {
        // The test for -2000 must come first, since such an offset is also below -1000. For
        // example -2057 becomes byte 57 of the first player's record, -1043 byte 43 from hero 3's
        // name, and 87 stays an offset in town 5's record.
        const std::int64_t at = offset <= -2000   ? save.record(0) - 1253 + (-2000 - offset)
                                : offset <= -1000 ? save.field(3, -1000 - offset)
                                                  : towns.field(5, offset);
        std::copy(value.begin(), value.end(), expected.begin() + at);
    }
    COMPARE_BYTES(save.bytes(), expected);
}

// Supplies main() with an application object that needs no display. The moc file included next is
// needed because a class with Q_OBJECT is declared in this source file; member functions may still
// be defined after it.
QTEST_GUILESS_MAIN(SaveCommandTest)
#include "tst_SaveCommand.moc"

void SaveCommandTest::twoWritersAtOnce_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // The two edits of a row touch different bytes, so the result is the same whichever run writes
    // first. The test has one expected state for both and could not use edits of the same field.
    QTest::newRow("one hero's attack and defence")
        << QStringList{"--hero", "3", "attack=48"} << QStringList{"--hero", "3", "defence=55"};
    QTest::newRow("two players' gold and wood")
        << QStringList{"--player", "0", "gold=50000"} << QStringList{"--player", "1", "wood=77"};
    QTest::newRow("two towns' names")
        << QStringList{"--town", "4", "name=First"} << QStringList{"--town", "5", "name=Second"};
}

// Two --set runs on one save at one time, many times over: each waits for the other's write
// and applies its edit on top, so both edits are in the save; a run that is refused says so
// and exits non-zero, and is never said saved with its edit lost.
void SaveCommandTest::twoWritersAtOnce() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    testfixture::TownSave towns(".GM1");
    SaveFixture& save = towns.save;
    PlainHero3(save);
    testfixture::TownSpec town;
    town.owner = 0;
    towns.put(4, town);
    towns.put(5, town);
    const Bytes original = save.bytes();
    const QString path = QString::fromStdString(save.path());
    // Puts the original back, applies the edits by one undisturbed command and returns the
    // resulting bytes, or nothing if the command was refused.
    const auto alone = [&](const QStringList& edits) {
        save.setBytes(0, original);
        const Run run = RunCommand(QStringList{"--set", path} + edits);
        return run.code == 0 ? save.bytes() : Bytes{};
    };
    const Bytes onlyFirst = alone(first), onlySecond = alone(second);
    (void)alone(first);
    // Applied on top of the first edit, which the call before it left in the save; this gives the
    // state that holds both.
    const Run both = RunCommand(QStringList{"--set", path} + second);
    QCOMPARE(both.code, 0);
    const Bytes bothEdits = save.bytes();
    QVERIFY(!onlyFirst.empty() && !onlySecond.empty());
    // The four states must differ from one another where it matters, or a lost edit could not be
    // told from a kept one in the loop.
    QVERIFY(onlyFirst != original && onlySecond != original && bothEdits != onlyFirst &&
            bothEdits != onlySecond);

    // Both processes start in the same folder and so share its Backups as well, which makes them
    // meet while copying and not only while writing the save.
    const std::filesystem::path start = save.folder() / "start";
    std::filesystem::create_directory(start);
    // Whether two runs overlap is up to timing, so the race is tried many times.
    constexpr int kPairs = 50;
    int bothSaved = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        save.setBytes(0, original);
        // A new pair of processes each time. They are started one right after the other and waited
        // for only when both are under way.
        QProcess runs[2];
        for (int i = 0; i < 2; ++i) {
            runs[i].setWorkingDirectory(QString::fromStdString(start.string()));
            runs[i].start(qEnvironmentVariable("VALMORA_RUN_DIR") + "/valmora",
                          QStringList{"--set", path} + (i == 0 ? first : second));
        }
        for (QProcess& run : runs)
            QVERIFY(run.waitForFinished(60000));
        bool saved[2];
        for (int i = 0; i < 2; ++i) {
            const QByteArray err = runs[i].readAllStandardError();
            // A crash may leave an exit code of 0, so the normal exit is asked for as well.
            saved[i] = runs[i].exitStatus() == QProcess::NormalExit && runs[i].exitCode() == 0;
            QVERIFY2(saved[i] || err.startsWith("valmora: "), err.constData());
        }
        const Bytes after = save.bytes();
        const QByteArray where = "pair " + QByteArray::number(pair);
        // What the two runs reported has to fit the bytes: both edits if both said saved, just the
        // one that said so, or the original if neither did.
        if (saved[0] && saved[1])
            QVERIFY2(after == bothEdits, where.constData());
        else if (saved[0] || saved[1])
            QVERIFY2(after == (saved[0] ? onlyFirst : onlySecond), where.constData());
        else
            QVERIFY2(after == original, where.constData());
        // Counts the pairs in which both were saved; the check after the loop wants all 50.
        bothSaved += int(saved[0] && saved[1]);
    }
    // The later run reads the save again and writes on top: neither has to be refused.
    QCOMPARE(bothSaved, kPairs);
}

void SaveCommandTest::aRestoreNamesTheFileAtFault_data() {
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("blamed"); // the file the message begins with
    QTest::addColumn<QString>("says");
    QTest::newRow("a missing copy") << "SAVE.GM1"
                                    << "GONE.GM1"
                                    << "GONE.GM1"
                                    << "The copy could not be opened: ";
    QTest::newRow("a folder for a copy") << "SAVE.GM1"
                                         << "FOLDER.GM1"
                                         << "FOLDER.GM1"
                                         << "The copy could not be opened: ";
    // The copy is good here, so the blame has to fall on the save, the first of the two arguments.
    QTest::newRow("a missing save") << "GONE.GM1"
                                    << "COPY.GM1"
                                    << "GONE.GM1"
                                    << "The save could not be opened for writing: ";
    // The two paths differ as text but lead to one file, so comparing the strings would not find
    // this case.
    QTest::newRow("the save for its own copy") << "SAVE.GM1"
                                               << "./SAVE.GM1"
                                               << "./SAVE.GM1"
                                               << "This copy is the save itself";
}

// --restore names the file at fault, the copy or the save, and exits 1 with the save as it was.
void SaveCommandTest::aRestoreNamesTheFileAtFault() {
    QFETCH(QString, save);
    QFETCH(QString, copy);
    QFETCH(QString, blamed);
    QFETCH(QString, says);
    SaveFixture fixture(".GM1");
    const Bytes before = fixture.bytes();
    // Ends in a slash so that the names of the table can be appended as they are, "./SAVE.GM1"
    // included.
    const QString folder = QString::fromStdString(fixture.folder().string()) + "/";
    std::filesystem::copy_file(fixture.path(), fixture.folder() / "COPY.GM1");
    // A folder with a save's extension, for the row in which the copy's name is fine but cannot be
    // read as a file.
    std::filesystem::create_directory(fixture.folder() / "FOLDER.GM1");
    const Run run = RunCommand({"--restore", folder + save, folder + copy});
    QCOMPARE(run.code, 1);
    // Only the beginning is compared: the path at fault and the sentence. What follows the colon
    // in three of the rows is left open.
    QVERIFY2(
        QString::fromStdString(run.err).startsWith("valmora: " + folder + blamed + ": " + says),
        run.err.c_str());
    // SAVE.GM1 has to be unchanged in every row, also where the command was given another name for
    // the save.
    QVERIFY(fixture.bytes() == before);
}
