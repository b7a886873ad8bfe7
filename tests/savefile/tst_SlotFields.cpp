// SPDX-License-Identifier: MIT
// The slot lists of the table of fields as Hero details writes them: a slot or list left as
// the record holds it is not written, a changed one goes through its rule (the artifact
// bonus, the skill structures), and a refusal names the place. Offsets are written out here
// as numbers from the hero's name.
#include "savefile/Fields.h"

#include "common/HeroBytes.h"

#include <QtTest>

using namespace savefile;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Placed = QList<QPair<int, int>>; // (offset from the name, byte)

using testfixture::BlankRecord;
using testfixture::N;

} // namespace

class SlotFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void writeSlots_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("expansion");
        QTest::addColumn<Placed>("before");
        // A positional row: {slot, code, spell} put over what the record holds; a listed
        // row: {code, amount} a slot, the whole list.
        QTest::addColumn<QList<QList<int>>>("given");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<Placed>("after"); // on top of `before`; nothing else changes

        QTest::newRow("a mace gives its attack")
            << "artifacts" << false << Placed{{53, 7}} << QList<QList<int>>{{1, 17, -1}} << ""
            << Placed{{203 + 1, 17}, {53, 8}};
        // Written, the scroll would be refused: the first release has none.
        QTest::newRow("a slot left as it is") << "artifacts" << false << Placed{{203, 86}}
                                              << QList<QList<int>>{{0, 86, -1}} << "" << Placed{};
        QTest::newRow("a bonus past the skill's ceiling")
            << "artifacts" << false << Placed{{53, 127}} << QList<QList<int>>{{2, 17, -1}}
            << "Artifact slot 3: giving Thunder Mace of Dominion would take attack to 128 (0 to "
               "127)"
            << Placed{};
        QTest::newRow("a scroll without its spell")
            << "artifacts" << true << Placed{} << QList<QList<int>>{{0, 86, -1}}
            << "Artifact slot 1: a Spell Scroll needs its spell" << Placed{};
        QTest::newRow("a scroll and its spell")
            << "artifacts" << true << Placed{} << QList<QList<int>>{{4, 86, 11}} << ""
            << Placed{{203 + 4, 86}, {226 + 4, 11}};

        const Placed archery{{106 + 1, 1}, {120 + 1, 1}, {134, 1}};
        QTest::newRow("skills in a new order")
            << "secondarySkills" << false << archery << QList<QList<int>>{{7, 2}, {1, 1}} << ""
            << Placed{{106 + 7, 2}, {120 + 7, 1}, {120 + 1, 2}, {134, 2}};
        const Placed miscounted{{106 + 1, 1}, {120 + 1, 1}, {134, 2}};
        QTest::newRow("skills changed where the structures disagree")
            << "secondarySkills" << false << miscounted << QList<QList<int>>{{1, 1}, {2, 1}}
            << "Secondary skills: the hero's secondary skills do not agree with their count in "
               "the save"
            << Placed{};
        QTest::newRow("skills left as they are where the structures disagree")
            << "secondarySkills" << false << miscounted << QList<QList<int>>{{1, 1}} << ""
            << Placed{};
        QTest::newRow("a level past Expert")
            << "secondarySkills" << false << archery << QList<QList<int>>{{1, 4}}
            << "Secondary skills: a known secondary skill's level must be 1 to 3" << Placed{};
        QTest::newRow("the army is not written here")
            << "army" << false << Placed{} << QList<QList<int>>{{0, 3, -1}} << "army is not written"
            << Placed{};
    }

    void writeSlots() {
        QFETCH(QString, key);
        QFETCH(bool, expansion);
        QFETCH(Placed, before);
        QFETCH(QList<QList<int>>, given);
        QFETCH(QString, refusal);
        QFETCH(Placed, after);
        const SlotListField* field = FindSlotField(key.toStdString());
        QVERIFY(field);
        Bytes bytes = BlankRecord(expansion);
        for (const auto& [offset, byte] : before)
            bytes[N(offset)] = std::uint8_t(byte);
        HeroRecord hero(bytes, expansion);

        std::vector<Slot> wanted;
        if (field->order == SlotOrder::Listed) {
            for (const QList<int>& slot : given)
                wanted.push_back({slot[0], slot[1]});
        } else {
            wanted = ReadSlots(*field, hero);
            for (const QList<int>& slot : given)
                wanted[std::size_t(slot[0])] = {slot[1], 0, slot[2]};
        }
        const Outcome refused = WriteSlots(*field, hero, wanted);
        QCOMPARE(QString::fromStdString(refused.reason), refusal);
        for (const auto& [offset, byte] : after)
            bytes[N(offset)] = std::uint8_t(byte);
        QVERIFY(hero.bytes() == bytes);
        if (refused.ok()) QVERIFY(ReadSlots(*field, hero) == wanted);
    }
};

QTEST_GUILESS_MAIN(SlotFieldsTest)
#include "tst_SlotFields.moc"
