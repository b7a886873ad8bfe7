// SPDX-License-Identifier: MIT
#include "savefile/Decimal.h"
#include "savefile/GameTables.h"

#include <QtTest>

using namespace savefile;

// Pins the lookup tables and the number parser with chosen values, mostly at the edges where a
// result changes. Each check reads its inputs and expected result from the _data() function of the
// same name.
class GameTablesTest : public QObject {
    Q_OBJECT

private slots:
    void levelForExperience_data();
    void levelForExperience();
    void artifactsPerKind_data();
    void artifactsPerKind();
    void artifactBonus_data();
    void artifactBonus();
    void skillKeys_data();
    void skillKeys();
    void decimalNumber_data();
    void decimalNumber();
};

// Levels count from 1, and the lines sit in pairs on either side of a threshold, so a comparison
// that is off by one shows up.
void GameTablesTest::levelForExperience_data() {
    QTest::addColumn<qint64>("experience");
    QTest::addColumn<int>("level");
    QTest::newRow("none") << qint64(0) << 1;
    QTest::newRow("just short of 2") << qint64(999) << 1;
    QTest::newRow("level 2 starts") << qint64(1000) << 2;
    QTest::newRow("level 3 starts") << qint64(2000) << 3;
    QTest::newRow("one short of 12") << qint64(18499) << 11;
    QTest::newRow("level 12 starts") << qint64(18500) << 12;
    // Up to level 12 the threshold itself already gives the new level: 18500 is 12. From level 13
    // on it must be exceeded: 22100 is still 12 and 22101 is 13.
    QTest::newRow("first growing threshold is still 12") << qint64(22100) << 12;
    QTest::newRow("one past it is 13") << qint64(22101) << 13;
    // The values fit steps that grow by a fifth and drop the fraction: from 22100 come 4320, 5184
    // and 6220 (not 6220.8), which add up to 37824.
    QTest::newRow("truncated step: 37824 is 15") << qint64(37824) << 15;
    QTest::newRow("37825 is 16") << qint64(37825) << 16;
    // Four more truncated steps, 7464, 8956, 10747 and 12896, lead from 37824 to 77887. With the
    // fractions kept, the threshold would lie near 77896 and 77888 would still be level 19.
    QTest::newRow("77887 is 19") << qint64(77887) << 19;
    QTest::newRow("77888 is 20") << qint64(77888) << 20;
    QTest::newRow("100 000") << qint64(100000) << 21;
    QTest::newRow("999 999") << qint64(999999) << 34;
    // The next threshold, 2 102 396 473, is where the game's own computation overflows.
    QTest::newRow("the editor's ceiling") << qint64(kMaxExperience) << 75;
}

void GameTablesTest::levelForExperience() {
    QFETCH(qint64, experience);
    QFETCH(int, level);
    QCOMPARE(LevelForExperience(experience), level);
}

// The two flags are the expected answers for each release. The codes stand at the ends of the
// ranges: 82 and 85 are unused in both, while 86 and 102 are known to the expansion only.
void GameTablesTest::artifactsPerKind_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("firstRelease");
    QTest::addColumn<bool>("expansion");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << true << true << "Ultimate Book of Knowledge";
    QTest::newRow("17") << 17 << true << true << "Thunder Mace of Dominion";
    QTest::newRow("81 last of the first release") << 81 << true << true << "Magic Book";
    QTest::newRow("82 unused") << 82 << false << false << "";
    QTest::newRow("85 unused") << 85 << false << false << "";
    QTest::newRow("86 expansion only") << 86 << false << true << "Spell Scroll";
    QTest::newRow("102 last of the expansion") << 102 << false << true << "Spade of Necromancy";
    QTest::newRow("103") << 103 << false << false << "";
    // An empty slot's -1 must come back as unknown with an empty name, not be used as an index.
    QTest::newRow("-1 empty slot") << -1 << false << false << "";
}

void GameTablesTest::artifactsPerKind() {
    QFETCH(int, code);
    QFETCH(bool, firstRelease);
    QFETCH(bool, expansion);
    QFETCH(QString, name);
    QCOMPARE(ArtifactKnown(code, false), firstRelease);
    QCOMPARE(ArtifactKnown(code, true), expansion);
    // ArtifactName takes no release flag, so 86 has its name although the first release lacks it.
    // The view's length is passed along because a string_view need not end in a null byte.
    const std::string_view text = ArtifactName(code);
    QCOMPARE(QString::fromUtf8(text.data(), qsizetype(text.size())), name);
}

// Artifacts without a bonus expect four zeros, not a failure. Uneven sets such as 1, 4, 0, 0 for
// code 100 would expose swapped positions.
void GameTablesTest::artifactBonus_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("bonus");
    QTest::newRow("Ultimate Book") << 0 << QList<int>{0, 0, 0, 12};
    QTest::newRow("Ultimate Crown") << 6 << QList<int>{4, 4, 4, 4};
    QTest::newRow("Golden Goose gives none") << 7 << QList<int>{0, 0, 0, 0};
    QTest::newRow("Thunder Mace") << 17 << QList<int>{1, 0, 0, 0};
    QTest::newRow("Foremost Scroll") << 29 << QList<int>{0, 0, 0, 5};
    QTest::newRow("Black Pearl") << 80 << QList<int>{0, 0, 2, 2};
    QTest::newRow("Magic Book gives none") << 81 << QList<int>{0, 0, 0, 0};
    // A bonus can be negative, so the values must stay signed all the way to the caller.
    QTest::newRow("Broach of Shielding takes") << 89 << QList<int>{0, 0, -2, 0};
    QTest::newRow("Battle Garb") << 90 << QList<int>{5, 5, 5, 0};
    QTest::newRow("Sword Breaker") << 100 << QList<int>{1, 4, 0, 0};
    QTest::newRow("Spade gives none") << 102 << QList<int>{0, 0, 0, 0};
}

void GameTablesTest::artifactBonus() {
    QFETCH(int, code);
    QFETCH(QList<int>, bonus);
    const SkillBonus got = ArtifactBonus(code);
    // The extra parentheses keep the commas inside the braces from splitting the QCOMPARE macro's
    // arguments.
    QCOMPARE((QList<int>{got[0], got[1], got[2], got[3]}), bonus);
}

// Keys match exactly: lower case, with no blank between words. Anything else, the empty string
// included, gives -1.
void GameTablesTest::skillKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("skill");
    QTest::newRow("first") << "pathfinding" << 0;
    QTest::newRow("logistics") << "logistics" << 2;
    QTest::newRow("two words") << "eagleeye" << 11;
    QTest::newRow("last") << "estates" << 13;
    QTest::newRow("the shown name is no key") << "Eagle Eye" << -1;
    QTest::newRow("upper case is no key") << "Logistics" << -1;
    QTest::newRow("empty") << "" << -1;
}

void GameTablesTest::skillKeys() {
    QFETCH(QString, key);
    QFETCH(int, skill);
    const std::string bytes = key.toStdString();
    QCOMPARE(SecondarySkillByKey(bytes), skill);
    // The way back from number to key is only tried for a real skill; -1 stands for "not found"
    // and has no key.
    if (skill >= 0) QCOMPARE(QString::fromStdString(SecondarySkillKey(skill)), key);
}

// Only plain digits within the range are accepted. Signs, blanks and trailing letters refuse the
// whole text instead of being skipped.
void GameTablesTest::decimalNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("low");   // the range is low..99999
    QTest::addColumn<qint64>("value"); // -1: refused
    QTest::newRow("lowest") << "1" << qint64(1) << qint64(1);
    QTest::newRow("highest") << "99999" << qint64(1) << qint64(99999);
    QTest::newRow("leading zeros") << "0042" << qint64(1) << qint64(42);
    QTest::newRow("below") << "0" << qint64(1) << qint64(-1);
    QTest::newRow("above") << "100000" << qint64(1) << qint64(-1);
    QTest::newRow("empty") << "" << qint64(1) << qint64(-1);
    QTest::newRow("minus") << "-1" << qint64(1) << qint64(-1);
    QTest::newRow("plus") << "+1" << qint64(1) << qint64(-1);
    QTest::newRow("blank before") << " 1" << qint64(1) << qint64(-1);
    QTest::newRow("blank after") << "1 " << qint64(1) << qint64(-1);
    QTest::newRow("letter") << "1a" << qint64(1) << qint64(-1);
    // This is 2^64 + 1. Arithmetic that wraps at 64 bits would turn it into 1, which lies inside
    // the range, so checking the range after the conversion is not enough.
    QTest::newRow("wider than 64 bits") << "18446744073709551617" << qint64(1) << qint64(-1);
    // Where 0 is allowed, a number too wide must not pass as 0.
    QTest::newRow("wider than 64 bits, from 0")
        << "99999999999999999999" << qint64(0) << qint64(-1);
    // 2^63, one more than the largest signed 64-bit number.
    QTest::newRow("just past 64 bits, from 0") << "9223372036854775808" << qint64(0) << qint64(-1);
    // Leading zeros do not count towards the size, so overflow cannot be judged by the number of
    // digits.
    QTest::newRow("many leading zeros") << "000000000000000000000042" << qint64(0) << qint64(42);
}

void GameTablesTest::decimalNumber() {
    QFETCH(QString, text);
    QFETCH(qint64, low);
    QFETCH(qint64, value);
    const std::optional<std::int64_t> got = DecimalNumber(text.toStdString(), low, 99999);
    // An empty optional is turned into -1 for the comparison; with low at 0 or 1, no accepted
    // number can be -1.
    QCOMPARE(got ? qint64(*got) : qint64(-1), value);
}

QTEST_APPLESS_MAIN(GameTablesTest)
#include "tst_GameTables.moc"
