// SPDX-License-Identifier: MIT
#include "savefile/Creatures.h"

#include <QtTest>

#include <climits>
#include <set>
#include <string>

using namespace savefile;

namespace {

// One row of the expected table. The values are written out as literals and not taken from
// kCreatures, so swapping two entries there or changing a byte makes a test fail.
struct ExpectedRow {
    int row;
    const char* text;
    int code;
};

// What the army lists must show, row by row, and the byte each row stands for.
const ExpectedRow kExpected[] = {
    {0, "Archer", 1},
    {1, "Boar", 39},
    {2, "Bone Dragon", 56},
    {3, "Cavalry", 7},
    {4, "Centaur", 29},
    {5, "Champion", 8},
    {6, "Crusader", 10},
    {7, "Cyclops", 19},
    {8, "Dragon (Green)", 35},
    {9, "Dragon (Red)", 36},
    {10, "Dragon (Black)", 37},
    {11, "Druid (Normal)", 25},
    {12, "Druid (Greater)", 26},
    {13, "Dwarf (Normal)", 21},
    {14, "Dwarf (Battle)", 22},
    {15, "Element (Air)", 63},
    {16, "Element (Earth)", 62},
    {17, "Element (Fire)", 64},
    {18, "Element (Water)", 65},
    {19, "Elf (Normal)", 23},
    {20, "Elf (Grand)", 24},
    {21, "Gargoyle", 30},
    {22, "Ghost", 59},
    {23, "Genie", 60},
    {24, "Giant", 45},
    {25, "Goblin", 11},
    {26, "Golem (Iron)", 40},
    {27, "Golem (Steel)", 41},
    {28, "Griffin", 31},
    {29, "Halfling", 38},
    {30, "Hydra", 34},
    {31, "Lich (Normal)", 54},
    {32, "Lich (Power)", 55},
    {33, "Mage (Normal)", 43},
    {34, "Mage (Arch)", 44},
    {35, "Medusa", 61},
    {36, "Minotaur (Normal)", 32},
    {37, "Minotaur (King)", 33},
    {38, "Mummy (Normal)", 50},
    {39, "Mummy (Royal)", 51},
    {40, "No creature", 255},
    {41, "Nomad", 58},
    {42, "Ogre (Normal)", 15},
    {43, "Ogre (Lord)", 16},
    {44, "Orc (Normal)", 12},
    {45, "Orc (Chieftain)", 13},
    {46, "Paladin", 9},
    {47, "Peasant", 0},
    {48, "Phoenix", 28},
    {49, "Pikeman (Normal)", 3},
    {50, "Pikeman (Veteran)", 4},
    {51, "Ranger", 2},
    {52, "Roc", 42},
    {53, "Rogue", 57},
    {54, "Skeleton", 47},
    {55, "Sprite", 20},
    {56, "Swordsman (Normal)", 5},
    {57, "Swordsman (Master)", 6},
    {58, "Titan", 46},
    {59, "Troll (Normal)", 17},
    {60, "Troll (War)", 18},
    {61, "Unicorn", 27},
    {62, "Vampire (Normal)", 52},
    {63, "Vampire (Lord)", 53},
    {64, "Wolf", 14},
    {65, "Zombie (Normal)", 48},
    {66, "Zombie (Mutant)", 49},
};

} // namespace

// Checks kCreatures and its two lookups, row to code and code to row, against each other and
// against kExpected. Qt Test runs rows() and noPartner() once for each line their _data() partner
// adds, pairing them by name, so a slot and its data function must be renamed together.
class CreaturesTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void everyCodeRoundTrips();
    void noPartner_data();
    void noPartner();
    void namedRows();
};

// Feeds rows() one line per kExpected entry. The creature's name doubles as the tag, so a failure
// report names the creature.
void CreaturesTest::rows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("code");
    for (const ExpectedRow& e : kExpected)
        QTest::newRow(e.text) << e.row << QByteArray(e.text) << e.code;
}

void CreaturesTest::rows() {
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(int, code);
    // Direct indexing without a range check: kExpected may only list rows that kCreatures really
    // has, and a negative row would become a huge index through the cast.
    const CreatureEntry& entry = kCreatures[static_cast<std::size_t>(row)];
    QCOMPARE(QByteArray(entry.name), text);
    QCOMPARE(entry.code, code);
    // Both directions are checked, since either lookup could be wrong alone: row 2, Bone Dragon,
    // must give 56, and 56 must give 2.
    QCOMPARE(CreatureIndexToCode(row), code);
    QCOMPARE(CreatureCodeToIndex(code), row);
}

// Over the whole byte range: a code either has a row that maps straight back to it, or none.
void CreaturesTest::everyCodeRoundTrips() {
    // Counts the codes that have a row, while rowsSeen collects the distinct rows they lead to.
    int withRow = 0;
    std::set<int> rowsSeen;
    for (int code = 0; code <= 255; ++code) {
        const int row = CreatureCodeToIndex(code);
        // Codes without a creature, such as 66, leave here, before the range check that kNoPartner
        // is not meant to meet.
        if (row == kNoPartner) continue;
        ++withRow;
        QVERIFY2(row >= 0 && row < kCreatureCount, qPrintable(QString::number(code)));
        QCOMPARE(CreatureIndexToCode(row), code);
        rowsSeen.insert(row);
    }
    // Both totals must equal the table's size. By kExpected that is 67: codes 0 to 65 plus 255. A
    // row that no code leads to would leave them short.
    QCOMPARE(withRow, kCreatureCount);
    QCOMPARE(static_cast<int>(rowsSeen.size()), kCreatureCount);
    // The same trip begun from the row side, so that every row is visited even if no code above
    // led to it.
    for (int row = 0; row < kCreatureCount; ++row)
        QCOMPARE(CreatureCodeToIndex(CreatureIndexToCode(row)), row);
}

void CreaturesTest::noPartner_data() {
    QTest::addColumn<bool>("isCode"); // false: the argument is a row
    QTest::addColumn<int>("value");
    // 66 is the first code after the last creature, Element (Water) at 65, and 254 the last one
    // before the empty slot's 255.
    QTest::newRow("code 66") << true << 66;
    QTest::newRow("code 99") << true << 99;
    QTest::newRow("code 128") << true << 128;
    QTest::newRow("code 254") << true << 254;
    // The lookups take an int, not a byte. Cut down to eight bits, -1 would become 255 (No
    // creature) and 256 would become 0 (Peasant), so both must be refused at full width.
    QTest::newRow("code -1") << true << -1;
    QTest::newRow("code 256") << true << 256;
    QTest::newRow("code INT_MIN") << true << INT_MIN;
    QTest::newRow("code INT_MAX") << true << INT_MAX;
    QTest::newRow("row -1") << false << -1;
    // The last row is 66, so this is the first one past the end. A creature added to the table
    // needs this line and kExpected changed with it.
    QTest::newRow("row 67") << false << 67;
    QTest::newRow("row 99") << false << 99;
    QTest::newRow("row INT_MIN") << false << INT_MIN;
    QTest::newRow("row INT_MAX") << false << INT_MAX;
}

void CreaturesTest::noPartner() {
    QFETCH(bool, isCode);
    QFETCH(int, value);
    QCOMPARE(isCode ? CreatureCodeToIndex(value) : CreatureIndexToCode(value), kNoPartner);
}

// Ties the named constants to the table: reordering kCreatures without updating kNoCreatureRow or
// kArcherRow fails here.
void CreaturesTest::namedRows() {
    QCOMPARE(CreatureCodeToIndex(kEmptySlotCode), kNoCreatureRow);
    QCOMPARE(CreatureIndexToCode(kNoCreatureRow), kEmptySlotCode);
    QCOMPARE(QByteArray(kCreatures[kNoCreatureRow].name), QByteArray("No creature"));
    QCOMPARE(CreatureCodeToIndex(0), 47); // Peasant: code 0 is a creature, not "empty"
    QCOMPARE(CreatureIndexToCode(kArcherRow), 1);
    QCOMPARE(QByteArray(kCreatures[kArcherRow].name), QByteArray("Archer"));
}

QTEST_APPLESS_MAIN(CreaturesTest)
#include "tst_Creatures.moc"
