// SPDX-License-Identifier: MIT
// The spell table and the column order derived from it.
#include "ColumnLists.h"
#include "spells/SpellTable.h"

#include <QtTest>

#include <set>

// Compares the derived column order with the handwritten lists, then checks the table's own
// numbering, and last the caption compare by itself. The first two tests go through
// spells::ColumnOrder() and look spells up by the number in each Place, so a wrong number shows up
// in both.
class SpellTableTest : public QObject {
    Q_OBJECT
private slots:
    void columnsAreTheFramesSortedWithoutRegardToCase() {
        const std::vector<spells::Place> places = spells::ColumnOrder();
        const auto& expected = testfixture::ExpectedColumns();
        // Runs on across columns because the places form one flat list; at the end it equals the
        // number of boxes, which catches surplus places.
        std::size_t i = 0;
        for (std::size_t column = 0; column < expected.size(); ++column) {
            for (std::size_t row = 0; row < expected[column].size(); ++row, ++i) {
                QVERIFY2(i < places.size(), "fewer places than boxes");
                const spells::Place& place = places[i];
                const auto& [number, caption] = expected[column][row];
                QCOMPARE(place.spell, number);
                QCOMPARE(place.column, int(column));
                QCOMPARE(place.row, int(row));
                QCOMPARE(place.left(), testfixture::kExpectedColumnLefts[column]);
                // Rows are 24 apart from 16 down, so row 2 sits at 64.
                QCOMPARE(place.top(), 16 + 24 * int(row));
                QCOMPARE(QLatin1String(spells::SpellNumber(number).caption.data(),
                                       qsizetype(spells::SpellNumber(number).caption.size())),
                         QLatin1String(caption));
            }
        }
        QCOMPARE(places.size(), i);
    }

    void spellsKeepTheirFrameAndOffset() {
        std::set<int> seen;
        for (const spells::Place& place : spells::ColumnOrder()) {
            const spells::Spell& spell = spells::SpellNumber(place.spell);
            // insert reports false for a number already seen, so with the count of 65 below no
            // spell appears twice.
            QVERIFY(seen.insert(spell.number).second);
            QCOMPARE(spell.recordOffset, 137 + spell.number);
            QCOMPARE(spell.frame == spells::Frame::Right, spell.number >= 49);
            QCOMPARE(place.column == 3, spell.frame == spells::Frame::Right);
        }
        QCOMPARE(int(seen.size()), 65);
    }

    // None of the game's captions differ only by case, so the order above cannot tell a
    // case-blind compare from a plain one: check the compare itself.
    void captionsCompareWithoutRegardToCase() {
        // A plain compare would say no here, since lowercase 'a' has a higher code than 'A'.
        QVERIFY(spells::CaptionLess("animate", "Anti-Magic"));
        QVERIFY(spells::CaptionLess("Blind", "blood"));
        QVERIFY(!spells::CaptionLess("blood", "Blind"));
        // Captions equal but for case must be less in neither direction, or sorting with this
        // compare would be undefined.
        QVERIFY(!spells::CaptionLess("Haste", "haste"));
        QVERIFY(!spells::CaptionLess("haste", "Haste"));
        QVERIFY(spells::CaptionLess("Resurrect", "resurrect True"));
    }
};

QTEST_APPLESS_MAIN(SpellTableTest)
#include "tst_SpellTable.moc"
