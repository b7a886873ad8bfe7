// SPDX-License-Identifier: MIT
// The hero record's edits and the game's rules they follow, on records built in memory.
// Offsets are written out here as numbers from the hero's name, independently of the library.
#include "savefile/HeroRecord.h"

#include "common/HeroBytes.h"

#include <QtTest>

using namespace savefile;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Skills = QList<QPair<int, int>>; // (skill, level) in the hero's order

using testfixture::BlankRecord;
using testfixture::N;

// Writes each skill's level at N106 plus its number, its 1-based place in the hero's order at N120
// plus its number, and the count at N134. With {7, 1}, {0, 2} that gives N113 = 1, N127 = 1, N106
// = 2, N120 = 2 and N134 = 2. Nothing is cleared first, so the bytes of skills not listed must
// already be 0.
void PutSkills(Bytes& bytes, const Skills& skills) {
    for (int i = 0; i < skills.size(); ++i) {
        bytes[N(106 + skills[i].first)] = static_cast<std::uint8_t>(skills[i].second);
        bytes[N(120 + skills[i].first)] = static_cast<std::uint8_t>(i + 1);
    }
    bytes[N(134)] = static_cast<std::uint8_t>(skills.size());
}

// The three structures exactly as `skills` in this order: levels, orders 1..n and the count.
QByteArray SkillsMismatch(const Bytes& bytes, const Skills& skills) {
    // The expectation starts as a copy of the record under test, so only the bytes rewritten
    // below, N106 to N137, can differ.
    Bytes expected = bytes;
    // at(), not []: GCC 12 at -O3 otherwise takes the copy for an empty one (-Wstringop-overflow).
    for (int skill = 0; skill < 14; ++skill)
        expected.at(N(106 + skill)) = expected.at(N(120 + skill)) = 0;
    // The count takes four bytes. PutSkills writes the lowest one, so the other three are expected
    // to be 0.
    for (int i = 134; i < 138; ++i)
        expected.at(N(i)) = 0;
    PutSkills(expected, skills);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != expected[i])
            return "byte N" + QByteArray::number(int(i) - 10) + " is " +
                   QByteArray::number(bytes[i]) + ", expected " + QByteArray::number(expected[i]);
    // An empty array means a match; the callers test isEmpty() and otherwise print the text.
    return {};
}

// The first `left` skills by number, at most 14, with levels running 1, 2, 3, 1 and so on.
// AllBut(8) holds skills 0 to 7, which leaves skill 13 free to be the new one in the rows that add
// to it.
Skills AllBut(int left) {
    Skills skills;
    for (int skill = 0; skill < 14 && skills.size() < left; ++skill)
        skills << qMakePair(skill, 1 + skill % 3);
    return skills;
}

} // namespace

// Qt Test runs each slot once for every row that the slot of the same name ending in _data has
// filled in. The column names there must match the QFETCH names and types in the test.
class HeroRecordTest : public QObject {
    Q_OBJECT

private slots:
    void secondarySkills_data();
    void secondarySkills();
    void skillList_data();
    void skillList();
    void artifacts_data();
    void artifacts();
    void experienceWritesLevel_data();
    void experienceWritesLevel();
    void ranges_data();
    void ranges();
};

// For a refused row `after` repeats `before`, because the test compares the record with `after`
// whether or not the edit went through.
void HeroRecordTest::secondarySkills_data() {
    QTest::addColumn<Skills>("before");
    QTest::addColumn<int>("skill");
    QTest::addColumn<int>("level");
    QTest::addColumn<Skills>("after");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("storedCount"); // -1: the count that agrees with the levels

    const Skills three{{7, 1}, {0, 2}, {2, 3}};
    QTest::newRow("first skill") << Skills{} << 2 << 3 << Skills{{2, 3}} << false << -1;
    QTest::newRow("a new one goes last")
        << Skills{{7, 1}, {0, 2}} << 2 << 1 << three.mid(0, 2) + Skills{{2, 1}} << false << -1;
    QTest::newRow("a new level keeps the order")
        << three << 7 << 3 << Skills{{7, 3}, {0, 2}, {2, 3}} << false << -1;
    // The later skills move up one place: the order bytes of skills 0 and 2 go from 2 and 3 to 1
    // and 2, and the count from 3 to 2.
    QTest::newRow("removing the first closes the gap")
        << three << 7 << 0 << Skills{{0, 2}, {2, 3}} << false << -1;
    QTest::newRow("removing the middle one")
        << three << 0 << 0 << Skills{{7, 1}, {2, 3}} << false << -1;
    QTest::newRow("removing the last one")
        << three << 2 << 0 << Skills{{7, 1}, {0, 2}} << false << -1;
    QTest::newRow("removing an unknown skill changes nothing")
        << three << 13 << 0 << three << false << -1;
    QTest::newRow("the eighth skill")
        << AllBut(7) << 13 << 2 << AllBut(7) + Skills{{13, 2}} << false << -1;
    // Skills 0 to 7 are known and 13 is not, so it is the limit of eight that refuses here. The
    // next row shows that a full hero may still change a level he has.
    QTest::newRow("a ninth is refused") << AllBut(8) << 13 << 1 << AllBut(8) << true << -1;
    QTest::newRow("a new level with eight known") << AllBut(8) << 3 << 3 << [] {
        Skills s = AllBut(8);
        s[3].second = 3;
        return s;
    }() << false << -1;
    // A count that disagrees with the levels: no edit may build on it.
    QTest::newRow("a record that disagrees is left alone") << three << 5 << 1 << three << true << 4;
    QTest::newRow("level 4 is refused") << three << 7 << 4 << three << true << -1;
    // Skills run from 0 to 13. The level of a skill 14 would land on N120, the order byte of skill
    // 0, and its place on N134, the count.
    QTest::newRow("skill 14 is refused") << three << 14 << 1 << three << true << -1;
}

// Applies one edit to a record of each form, then checks the stored bytes against `after` and the
// library's own reading of them against the same list.
void HeroRecordTest::secondarySkills() {
    QFETCH(Skills, before);
    QFETCH(int, skill);
    QFETCH(int, level);
    QFETCH(Skills, after);
    QFETCH(bool, refused);
    QFETCH(int, storedCount);
    for (bool expansion : {false, true}) {
        Bytes bytes = BlankRecord(expansion);
        PutSkills(bytes, before);
        // Overwrites the count PutSkills has just stored, so it has to come after that call. The
        // row with 4 then has three levels but claims four skills.
        if (storedCount >= 0) bytes[N(134)] = static_cast<std::uint8_t>(storedCount);
        HeroRecord hero(bytes, expansion);
        QCOMPARE(hero.secondarySkillsConsistent(), storedCount < 0);
        // SkillsMismatch expects a count that agrees with the list, so it would report this record
        // even when untouched. The whole record is compared with its starting bytes instead.
        if (storedCount >= 0) {
            QVERIFY(!hero.setSecondarySkill(skill, level).ok());
            QVERIFY(hero.bytes() == bytes);
            continue;
        }
        const Outcome refusal = hero.setSecondarySkill(skill, level);
        QCOMPARE(!refusal.ok(), refused);
        const QByteArray mismatch = SkillsMismatch(hero.bytes(), after);
        QVERIFY2(mismatch.isEmpty(), mismatch.constData());
        std::vector<SecondarySkill> shown;
        for (const auto& [s, l] : after)
            shown.push_back({s, l});
        // The order counts as well as the content: the library must list the skills by their order
        // bytes, not by skill number.
        QVERIFY(hero.secondarySkills() == shown);
    }
}

// The whole list at once: the list's order is the hero's order, whatever it was before.
void HeroRecordTest::skillList_data() {
    QTest::addColumn<Skills>("before");
    QTest::addColumn<Skills>("list");
    QTest::addColumn<bool>("refused");
    const Skills three{{7, 1}, {0, 2}, {2, 3}};
    // Skill 1 takes the place of skill 7 at the head of the order, and the bytes of skill 7 must
    // go back to 0.
    QTest::newRow("the first replaced in its place")
        << three << Skills{{1, 1}, {0, 2}, {2, 3}} << false;
    QTest::newRow("reordered") << three << Skills{{2, 3}, {7, 1}, {0, 2}} << false;
    QTest::newRow("the middle one gone") << three << Skills{{7, 1}, {2, 3}} << false;
    QTest::newRow("all gone") << three << Skills{} << false;
    QTest::newRow("eight") << Skills{} << AllBut(8) << false;
    QTest::newRow("nine refused") << three << AllBut(9) << true;
    // A skill has one level byte and one order byte, so two entries for it cannot both be stored.
    QTest::newRow("twice refused") << three << Skills{{7, 1}, {7, 2}} << true;
    // In a list level 0 is an error, while setSecondarySkill takes level 0 as the request to
    // remove the skill.
    QTest::newRow("level 0 refused") << three << Skills{{7, 0}} << true;
    QTest::newRow("skill 14 refused") << three << Skills{{14, 1}} << true;
}

void HeroRecordTest::skillList() {
    QFETCH(Skills, before);
    QFETCH(Skills, list);
    QFETCH(bool, refused);
    Bytes bytes = BlankRecord(true);
    PutSkills(bytes, before);
    HeroRecord hero(bytes, true);
    std::vector<SecondarySkill> wanted;
    for (const auto& [s, l] : list)
        wanted.push_back({s, l});
    const Outcome refusal = hero.setSecondarySkills(wanted);
    QCOMPARE(!refusal.ok(), refused);
    // A refused list must leave the old skills whole, with no part of the new list written.
    const QByteArray mismatch = SkillsMismatch(hero.bytes(), refused ? before : list);
    QVERIFY2(mismatch.isEmpty(), mismatch.constData());
    QVERIFY(hero.secondarySkillsConsistent());
}

void HeroRecordTest::artifacts_data() {
    // Primary skills and spell points before and after; artifacts as 14 codes (-1 empty).
    QTest::addColumn<bool>("expansion");
    QTest::addColumn<QList<int>>("skills");
    QTest::addColumn<int>("spellPoints");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QString>("edit"); // "+CODE", "-CODE", "SLOT=CODE", "+86:SPELL"
    QTest::addColumn<QList<int>>("skillsAfter");
    QTest::addColumn<int>("spellPointsAfter");
    QTest::addColumn<QList<int>>("heldAfter");
    QTest::addColumn<int>("scrollAfter"); // the scroll byte of slot 0, expansion only
    QTest::addColumn<bool>("refused");

    const QList<int> none(14, -1);
    // Builds the 14 slots from (slot, code) pairs and leaves the others at -1, so a row names just
    // the slots that matter to it.
    auto with = [](QList<QPair<int, int>> placed) {
        QList<int> held(14, -1);
        for (const auto& [slot, code] : placed)
            held[slot] = code;
        return held;
    };
    // Codes 30 to 43 fill the slots. The artifact added in the row that uses this is 17, so it is
    // not a copy of one already held.
    const QList<int> full = [] {
        QList<int> held;
        for (int i = 0; i < 14; ++i)
            held << 30 + i;
        return held;
    }();
    // Attack, defense, spell power and knowledge, in the record's order. Knowledge 2 puts the cap
    // on spell points at 20, ten for each point, which is where the 20s in the rows come from.
    const QList<int> base{5, 4, 3, 2};

    QTest::newRow("Thunder Mace adds attack")
        << false << base << 20 << none << "+17" << QList<int>{6, 4, 3, 2} << 20 << with({{0, 17}})
        << -1 << false;
    // Slot 1 is the first empty one, so code 20 goes there and not after the last artifact held.
    QTest::newRow("into the first hole")
        << false << base << 20 << with({{0, 81}, {2, 7}}) << "+20" << QList<int>{6, 4, 3, 2} << 20
        << with({{0, 81}, {1, 20}, {2, 7}}) << -1 << false;
    QTest::newRow("Ultimate Crown adds to all four")
        << false << base << 20 << none << "+6" << QList<int>{9, 8, 7, 6} << 20 << with({{0, 6}})
        << -1 << false;
    QTest::newRow("Golden Goose adds nothing")
        << false << base << 20 << none << "+7" << base << 20 << with({{0, 7}}) << -1 << false;
    QTest::newRow("removing takes the bonus off and caps the spell points")
        << false << QList<int>{6, 4, 3, 2} << 50 << with({{3, 17}}) << "-17" << base << 20 << none
        << -1 << false;
    // Code 7 gives no bonus, yet taking it off still brings 50 spell points down to 20: the cap
    // comes with the removal, not with a change of knowledge.
    QTest::newRow("removing any artifact caps the spell points")
        << false << base << 50 << with({{0, 7}}) << "-7" << base << 20 << none << -1 << false;
    // Knowledge falls from 7 to 2, so the cap is 20. Taken before the removal it would be 70, and
    // the 60 points would stay.
    QTest::newRow("the cap uses the knowledge after the removal")
        << false << QList<int>{5, 4, 3, 7} << 60 << with({{0, 29}}) << "-29" << base << 20 << none
        << -1 << false;
    QTest::newRow("spell points under the cap stay")
        << false << base << 12 << with({{0, 7}}) << "-7" << base << 12 << none << -1 << false;
    // Two copies are held, in slots 1 and 4. One removal empties slot 1 and takes off a single
    // bonus, 7 to 6.
    QTest::newRow("the first copy goes")
        << false << QList<int>{7, 4, 3, 2} << 20 << with({{1, 17}, {4, 17}}) << "-17"
        << QList<int>{6, 4, 3, 2} << 20 << with({{4, 17}}) << -1 << false;
    // Attack 6 loses the 1 of code 17 and gains the 3 of code 23, which makes 8.
    QTest::newRow("one slot changed: old bonus off, new on")
        << false << QList<int>{6, 4, 3, 2} << 20 << with({{0, 17}}) << "0=23"
        << QList<int>{8, 4, 3, 2} << 20 << with({{0, 23}}) << -1 << false;
    QTest::newRow("removing one not held is refused")
        << false << base << 20 << none << "-17" << base << 20 << none << -1 << true;
    QTest::newRow("adding to fourteen is refused")
        << false << base << 20 << full << "+17" << base << 20 << full << -1 << true;
    QTest::newRow("above 127 is refused") << false << QList<int>{120, 4, 3, 2} << 20 << none << "+1"
                                          << QList<int>{120, 4, 3, 2} << 20 << none << -1 << true;
    // Attack would become -1. The refusal has to come before anything is written: the 50 spell
    // points stay although they are over the cap of 20, and the artifact stays in its slot.
    QTest::newRow("below 0 is refused")
        << false << QList<int>{0, 4, 3, 2} << 50 << with({{0, 17}}) << "-17"
        << QList<int>{0, 4, 3, 2} << 50 << with({{0, 17}}) << -1 << true;
    // Defense 200 is outside the range, but code 8 changes spell power alone, 3 to 7, so just that
    // skill is checked and the 200 is kept as it is.
    QTest::newRow("an odd skill the bonus does not touch is no reason to refuse")
        << false << QList<int>{5, 200, 3, 2} << 20 << none << "+8" << QList<int>{5, 200, 7, 2} << 20
        << with({{0, 8}}) << -1 << false;
    QTest::newRow("first release: no Spell Scroll")
        << false << base << 20 << none << "+86:4" << base << 20 << none << -1 << true;
    QTest::newRow("first release: no Battle Garb")
        << false << base << 20 << none << "+90" << base << 20 << none << -1 << true;
    QTest::newRow("expansion: Battle Garb")
        << true << base << 20 << none << "+90" << QList<int>{10, 9, 8, 2} << 20 << with({{0, 90}})
        << -1 << false;
    // A bonus can be negative: spell power goes from 3 to 1 when the artifact is added.
    QTest::newRow("expansion: Broach of Shielding takes spell power")
        << true << base << 20 << none << "+89" << QList<int>{5, 4, 1, 2} << 20 << with({{0, 89}})
        << -1 << false;
    QTest::newRow("expansion: code 84 is unused")
        << true << base << 20 << none << "+84" << base << 20 << none << -1 << true;
    QTest::newRow("expansion: a scroll names its spell")
        << true << base << 20 << none << "+86:4" << base << 20 << with({{0, 86}}) << 4 << false;
    QTest::newRow("expansion: a scroll needs a spell")
        << true << base << 20 << none << "+86" << base << 20 << none << -1 << true;
    // The test stores spell 4 for a scroll held in slot 0. After the removal the scroll byte is
    // expected to be -1, stored as 255.
    QTest::newRow("expansion: removing a scroll clears its spell") // held with spell 4
        << true << base << 20 << with({{0, 86}}) << "-86" << base << 20 << none << -1 << false;
}

// Builds the record from the row, makes the one edit its text describes, and compares every byte
// with a copy of the starting record in which only the expected fields are changed. A stray write
// anywhere else fails too.
void HeroRecordTest::artifacts() {
    QFETCH(bool, expansion);
    QFETCH(QList<int>, skills);
    QFETCH(int, spellPoints);
    QFETCH(QList<int>, held);
    QFETCH(QString, edit);
    QFETCH(QList<int>, skillsAfter);
    QFETCH(int, spellPointsAfter);
    QFETCH(QList<int>, heldAfter);
    QFETCH(int, scrollAfter);
    QFETCH(bool, refused);

    Bytes bytes = BlankRecord(expansion);
    for (int i = 0; i < 4; ++i)
        bytes[N(53 + i)] = static_cast<std::uint8_t>(skills[i]);
    bytes[N(-10)] = static_cast<std::uint8_t>(spellPoints);
    // An empty slot is -1 in the rows and becomes the byte 255 through the cast.
    for (int slot = 0; slot < 14; ++slot)
        bytes[N(203 + slot)] = static_cast<std::uint8_t>(held[slot]);
    if (expansion && held[0] == kSpellScroll) bytes[N(226)] = 4;
    HeroRecord hero(bytes, expansion);

    Outcome refusal;
    // "+86:4" splits into code 86 and spell 4; without a colon the spell is -1, for none given.
    // For "0=23" this gives a code that goes unused, since the last branch below reads slot and
    // code from the text again.
    const QStringList spell = edit.mid(1).split(':');
    const int code = spell[0].toInt();
    const int spellIndex = spell.size() > 1 ? spell[1].toInt() : -1;
    if (edit.startsWith('+'))
        refusal = hero.addArtifact(code, spellIndex);
    else if (edit.startsWith('-'))
        refusal = hero.removeArtifact(code);
    else
        refusal = hero.setArtifact(edit.section('=', 0, 0).toInt(), edit.section('=', 1).toInt());
    QCOMPARE(!refusal.ok(), refused);

    Bytes expected = bytes;
    for (int i = 0; i < 4; ++i)
        expected[N(53 + i)] = static_cast<std::uint8_t>(skillsAfter[i]);
    expected[N(-10)] = static_cast<std::uint8_t>(spellPointsAfter);
    for (int slot = 0; slot < 14; ++slot)
        expected[N(203 + slot)] = static_cast<std::uint8_t>(heldAfter[slot]);
    if (expansion) expected[N(226)] = static_cast<std::uint8_t>(scrollAfter);
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(hero.bytes()[i] == expected[i], qPrintable(QString("byte N%1 is %2, expected %3")
                                                                .arg(int(i) - 10)
                                                                .arg(hero.bytes()[i])
                                                                .arg(expected[i])));
}

// The level follows from the experience, so each row gives both. Level 0 cannot come from an
// accepted value, which lets it mark a refusal.
void HeroRecordTest::experienceWritesLevel_data() {
    QTest::addColumn<qint64>("experience");
    QTest::addColumn<int>("level"); // 0: refused, the record unchanged
    QTest::newRow("0") << qint64(0) << 1;
    QTest::newRow("5 000") << qint64(5000) << 5;
    // Four different bytes, so a wrong byte order or a value cut short shows up: they are stored
    // as 04 03 02 01 from N47 on.
    QTest::newRow("four bytes") << qint64(0x01020304) << 49;
    QTest::newRow("the ceiling") << qint64(2'000'000'000) << 75;
    QTest::newRow("past the ceiling") << qint64(2'000'000'001) << 0;
    QTest::newRow("negative") << qint64(-1) << 0;
}

void HeroRecordTest::experienceWritesLevel() {
    QFETCH(qint64, experience);
    QFETCH(int, level);
    for (bool expansion : {false, true}) {
        Bytes bytes = BlankRecord(expansion);
        // 0x3039 is 12 345, lowest byte first. Starting from values other than 0 shows that a
        // refused edit leaves both the experience and the level alone.
        bytes[N(47)] = 0x39, bytes[N(48)] = 0x30; // 12 345 experience at level 10
        bytes[N(51)] = 10;
        HeroRecord hero(bytes, expansion);
        const Outcome refusal = hero.setExperience(experience);
        QCOMPARE(refusal.ok(), level != 0);
        Bytes expected = bytes;
        if (level != 0) {
            for (int i = 0; i < 4; ++i)
                expected[N(47 + i)] = static_cast<std::uint8_t>(experience >> (8 * i));
            // The level takes two bytes, lowest first; up to 75 the second is 0.
            expected[N(51)] = static_cast<std::uint8_t>(level);
            expected[N(52)] = static_cast<std::uint8_t>(level >> 8);
        }
        QVERIFY(hero.bytes() == expected);
        QCOMPARE(hero.experience(), level != 0 ? experience : 12345);
    }
}

// The values on both sides of each limit: 0 to 99 for a primary skill set directly, 0 to 9999 for
// spell points.
void HeroRecordTest::ranges_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("attack 0") << "attack" << 0 << true;
    QTest::newRow("attack 99") << "attack" << 99 << true;
    QTest::newRow("attack 100") << "attack" << 100 << false;
    QTest::newRow("knowledge -1") << "knowledge" << -1 << false;
    QTest::newRow("spell points 0") << "spellPoints" << 0 << true;
    QTest::newRow("spell points 9999") << "spellPoints" << 9999 << true;
    QTest::newRow("spell points 10000") << "spellPoints" << 10000 << false;
    QTest::newRow("spell points -1") << "spellPoints" << -1 << false;
}

void HeroRecordTest::ranges() {
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    const Bytes bytes = BlankRecord(false);
    HeroRecord hero(bytes, false);
    // Any field name other than the two tested here sets knowledge, primary skill 3.
    const Outcome refusal = field == "spellPoints" ? hero.setSpellPoints(value)
                            : field == "attack"    ? hero.setPrimarySkill(0, value)
                                                   : hero.setPrimarySkill(3, value);
    QCOMPARE(refusal.ok(), accepted);
    if (!accepted) QVERIFY(hero.bytes() == bytes);
    if (accepted && field == "spellPoints") {
        QCOMPARE(hero.spellPoints(), value);
        // Spell points are two bytes, lowest first, from N-10. 9999 is 0x270F, so N-10 holds 0x0F
        // and N-9 holds 0x27; a write of the low byte alone would fail here.
        QCOMPARE(int(hero.bytes()[N(-10)] | hero.bytes()[N(-9)] << 8), value);
    }
    if (accepted && field == "attack") QCOMPARE(int(hero.bytes()[N(53)]), value);
}

// Makes a main() without an application object, which these tests of plain bytes do not need. The
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_APPLESS_MAIN(HeroRecordTest)
#include "tst_HeroRecord.moc"
