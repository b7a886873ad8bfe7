// SPDX-License-Identifier: MIT
// The fields of a player's turn beyond the hero's skills: movement left, the army's formation,
// the once-only objects to visit again, and the bonus puzzle pieces. Each edit changes exactly
// its bytes; a value out of range changes none. Offsets are written out here by hand.
#include "savefile/HeroRecord.h"
#include "savefile/PlayerRecord.h"

#include <QtTest>

using namespace savefile;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of recognisable bytes, so a stray write shows.
Bytes Patterned(std::size_t size) {
    Bytes bytes(size);
    // The remainder is taken before the 1 is added, so the values run from 1 to 251 and none is
    // zero. They repeat only after 251 bytes; the records made here hold 250, 236 and 207, so no
    // two bytes of a record are equal and a misplaced write cannot match by chance.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(1 + i * 7 % 251);
    return bytes;
}

// Writes the lowest byte first: 5000, which is 0x1388, becomes 88 13 00 00. There is no bounds
// check, so at + 3 must lie inside the buffer.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

} // namespace

class TurnFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void heroEdits_data() {
        QTest::addColumn<bool>("expansion");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("refusal");
        for (bool expansion : {false, true}) {
            const char* kind = expansion ? "expansion: " : "first release: ";
            // Starts a row with the expansion column already filled and returns it, so each call
            // below streams only edit, value and refusal, in the order the columns were added.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString(kind) + name)) << expansion;
            };
            row("movement 5000") << "movement" << qint64(5000) << "";
            row("movement 0") << "movement" << qint64(0) << "";
            row("movement at most") << "movement" << qint64(99999) << "";
            row("movement past it") << "movement" << qint64(100000) << "0 to 99999";
            row("movement negative") << "movement" << qint64(-1) << "0 to 99999";
            row("grouped") << "formation" << qint64(1) << "";
            row("spread") << "formation" << qint64(0) << "";
            // Kinds 0 and 6 are the two ends of the accepted range; 7 is the first number past it.
            row("gazebos again") << "visit" << qint64(0) << "";
            row("xanadus again") << "visit" << qint64(6) << "";
            row("no such kind") << "visit" << qint64(7) << "no such kind";
        }
    }

    void heroEdits() {
        QFETCH(bool, expansion);
        QFETCH(QString, edit);
        QFETCH(qint64, value);
        QFETCH(QString, refusal);
        Bytes bytes = Patterned(expansion ? 250 : 236);
        const std::size_t n = 10; // the name, from the structure's start
        HeroRecord hero(bytes, expansion);
        Outcome refused;
        if (edit == "movement") refused = hero.setMovementLeft(value);
        if (edit == "formation") refused = hero.setGroupedFormation(value == 1);
        if (edit == "visit") refused = hero.visitAgain(int(value));
        // An empty refusal is contained in every string, so this check decides nothing for the
        // accepted rows; refused.ok() further down does that.
        QCOMPARE(QString::fromStdString(refused.reason).contains(refusal), true);
        if (!refusal.isEmpty()) {
            QVERIFY(!refused.ok());
            QVERIFY(hero.bytes() == bytes);
            return;
        }
        QVERIFY2(refused.ok(), refused.reason.c_str());
        if (edit == "movement") {
            // The same change is made by hand in the local bytes, and the whole record is compared
            // at the end. The field starts at 10 + 43 = 53, so 5000 changes bytes 53 to 56.
            Put32(bytes, n + 43, std::uint32_t(value));
            QCOMPARE(hero.movementLeft(), std::int32_t(value));
        }
        // The flags are stored low byte first, so bit 15 is the top bit of their second byte, at
        // 10 + 218 = 228. The pattern puts 0x5B there: grouping makes it 0xDB, while spreading
        // finds the bit already clear and must leave the byte alone.
        if (edit == "formation") {
            // Bit 15 of the flags alone; the flags that tie morale and luck stay.
            bytes[n + 217 + 1] =
                std::uint8_t(value ? bytes[n + 218] | 0x80 : bytes[n + 218] & 0x7F);
            QCOMPARE(hero.groupedFormation(), value == 1);
        }
        if (edit == "visit") {
            Put32(bytes, n + 61 + 4 * std::size_t(value), 0);
            QCOMPARE(hero.visitedOnce(int(value)), 0u);
        }
        QVERIFY(hero.bytes() == bytes);
    }

    void visitKindsByKey() {
        QCOMPARE(VisitOnceKindByKey("gazebos"), 0);
        QCOMPARE(VisitOnceKindByKey("witchDoctors"), 2);
        QCOMPARE(VisitOnceKindByKey("xanadus"), 6);
        QCOMPARE(VisitOnceKindByKey("obelisks"), -1);
        // Each kind reads its own mask.
        Bytes bytes(236, 0);
        // A different bit goes into each mask, kind 2 getting 4 and kind 6 getting 64, so a reader
        // that took a neighbouring mask would return the wrong power of two.
        for (int kind = 0; kind < 7; ++kind)
            Put32(bytes, 10 + 61 + 4 * std::size_t(kind), 1u << kind);
        const HeroRecord hero(bytes, false);
        for (int kind = 0; kind < 7; ++kind)
            QCOMPARE(hero.visitedOnce(kind), 1u << kind);
    }

    void puzzleBonus_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("none") << qint64(0) << true;
        QTest::newRow("some") << qint64(12) << true;
        QTest::newRow("the whole puzzle") << qint64(48) << true;
        QTest::newRow("past it") << qint64(49) << false;
        QTest::newRow("negative") << qint64(-1) << false;
    }

    void puzzleBonus() {
        QFETCH(qint64, value);
        QFETCH(bool, taken);
        Bytes bytes = Patterned(207);
        PlayerRecord player(bytes);
        const Outcome refused = player.setPuzzleBonus(value);
        QCOMPARE(refused.ok(), taken);
        if (taken) {
            bytes[57] = std::uint8_t(value);
            QCOMPARE(player.puzzleBonus(), int(value));
        } else {
            QVERIFY(QString::fromStdString(refused.reason).contains("0 to 48"));
        }
        // Serves both outcomes: after an accepted value only byte 57 was changed in the expected
        // bytes, and after a refusal nothing was.
        QVERIFY(player.bytes() == bytes);
    }
};

QTEST_APPLESS_MAIN(TurnFieldsTest)
#include "tst_TurnFields.moc"
