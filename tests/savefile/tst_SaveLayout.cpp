// SPDX-License-Identifier: MIT
#include "common/SaveKinds.h"
#include "savefile/SaveLayout.h"

#include <QtTest>

using savefile::HeroTableLayout;

namespace {

// The view borrows the array's storage, so the array must outlive it. The length comes from size()
// and not from a search for a terminator, so a zero byte inside a name still reaches SaveKindOf.
std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

// Qt Test runs each test slot once per row built by the slot of the same name plus _data. Names go
// through SaveKindOf in all three tests, and the offset tests then use the layout it returns, so a
// wrong lookup shows up there too.
class SaveLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void recognisedKinds_data();
    void recognisedKinds();
    void unrecognisedNames_data();
    void unrecognisedNames();
    void offsets_data();
    void offsets();
};

void SaveLayoutTest::recognisedKinds_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("stride");

    for (const testfixture::KindRow& kind : testfixture::kKinds) {
        const QByteArray upper = kind.ext;
        const QByteArray lower = upper.toLower();
        // Index 0 is the dot, so an extension needs at least four characters here. Index 1 stays
        // upper case while 2 and 3 go to lower case: .GMC would become .Gmc.
        QByteArray mixed = upper;
        mixed[2] = lower[2]; // ".gX1" style
        mixed[1] = upper[1];
        mixed[3] = lower[3];
        for (const QByteArray& ext : {upper, lower, mixed}) {
            const QByteArray name = "SAVE" + ext;
            QTest::newRow(name.constData()) << name << int(kind.firstName) << int(kind.stride);
        }
    }
    // Campaign saves share the stride of their family but start elsewhere: 2042 against 1963 for
    // stride 250, and 2285 against 1958 for stride 236.
    QTest::newRow("dos path, lower-case campaign")
        << QByteArray("C:\\GAMES\\HEROES2\\GAMES\\CAMP.gxc") << 2042 << 250;
    QTest::newRow("dos path, original campaign")
        << QByteArray("C:\\GAMES\\HEROES2\\GAMES\\CAMP.GMC") << 2285 << 236;
    QTest::newRow("posix path") << QByteArray("/home/me/saves/Quest.gx4") << 1963 << 250;
    QTest::newRow("drive-relative") << QByteArray("C:CAMP.GM2") << 1958 << 236;
    // The last dot decides. Going by the folder's .GXC would give 2042 and 250 instead.
    QTest::newRow("dot in a folder and the name")
        << QByteArray("C:\\OLD.GXC\\MY.SAVE.GM3") << 1958 << 236;
    QTest::newRow("nothing but the extension") << QByteArray(".GX6") << 1963 << 250;
}

void SaveLayoutTest::recognisedKinds() {
    QFETCH(QByteArray, name);
    QFETCH(int, first);
    QFETCH(int, stride);
    const std::optional<savefile::SaveKind> kind = savefile::SaveKindOf(View(name));
    // QVERIFY leaves the function on failure, so an empty optional is not dereferenced below.
    QVERIFY(kind);
    QCOMPARE(kind->layout.firstRecordOffset, first);
    QCOMPARE(kind->layout.recordStride, stride);
}

void SaveLayoutTest::unrecognisedNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("GM7") << QByteArray("SAVE.GM7");
    QTest::newRow("GM0") << QByteArray("SAVE.GM0");
    QTest::newRow("GX7") << QByteArray("SAVE.GX7");
    QTest::newRow("GM") << QByteArray("SAVE.GM");
    // The whole extension has to match; a prefix test would take this for GM1.
    QTest::newRow("GM10") << QByteArray("SAVE.GM10");
    QTest::newRow("GMX") << QByteArray("SAVE.GMX");
    QTest::newRow("GXX") << QByteArray("SAVE.GXX");
    QTest::newRow("no extension") << QByteArray("SAVE");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("lone dot") << QByteArray("SAVE.");
    QTest::newRow("extension only on the folder") << QByteArray("C:\\SAVES.GM1\\SAVE");
    QTest::newRow("colon after the dot") << QByteArray("a:b.gm1:x");
    QTest::newRow("backup of a save") << QByteArray("SAVE.GXC.BAK");
    QTest::newRow("trailing space") << QByteArray("SAVE.GM1 ");
    QTest::newRow("leading space") << QByteArray("SAVE. GM1");
    // The explicit 9 counts the eight characters and the zero. Without it the constructor would
    // stop at the zero and the row would hold SAVE.GM1, a recognised name.
    QTest::newRow("embedded zero byte") << QByteArray("SAVE.GM1\0", 9);
    QTest::newRow("slash is no separator") << QByteArray("/tmp/dir.gm1/save");
}

void SaveLayoutTest::unrecognisedNames() {
    QFETCH(QByteArray, name);
    QVERIFY(!savefile::SaveKindOf(View(name)));
}

void SaveLayoutTest::offsets_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("expected");

    using namespace savefile;
    // Expected values are first record offset + slot * stride + field. Slot 0 drops the stride
    // term, so these rows pin the field constants by themselves: attack is 2011 - 1958 = 53 bytes
    // into the record.
    QTest::newRow("GM1 slot 0 name") << QByteArray("S.GM1") << 0 << kNameOffset << 1958;
    QTest::newRow("GM1 slot 0 attack") << QByteArray("S.GM1") << 0 << kAttackOffset << 2011;
    QTest::newRow("GM1 slot 0 defence") << QByteArray("S.GM1") << 0 << kDefenceOffset << 2012;
    QTest::newRow("GM1 slot 0 power") << QByteArray("S.GM1") << 0 << kSpellPowerOffset << 2013;
    QTest::newRow("GM1 slot 0 knowledge") << QByteArray("S.GM1") << 0 << kKnowledgeOffset << 2014;
    QTest::newRow("GM1 slot 0 first code")
        << QByteArray("S.GM1") << 0 << kCreatureCodesOffset << 2049;
    // Codes take one byte per army slot and counts take two. With five slots the codes end at
    // 2053, right before the first count at 2054, and the counts end at 2054 + 2 * 5 - 1 = 2063.
    QTest::newRow("GM1 slot 0 last code")
        << QByteArray("S.GM1") << 0 << kCreatureCodesOffset + kArmySlotCount - 1 << 2053;
    QTest::newRow("GM1 slot 0 first count") << QByteArray("S.GM1") << 0 << kCountsOffset << 2054;
    QTest::newRow("GM1 slot 0 last count byte")
        << QByteArray("S.GM1") << 0 << kCountsOffset + 2 * kArmySlotCount - 1 << 2063;
    QTest::newRow("GM1 slot 0 spells") << QByteArray("S.GM1") << 0 << kSpellAreaOffset << 2096;
    // Slot 53 multiplies any stride error by 53: 2285 + 53 * 236 = 14793.
    QTest::newRow("GMC slot 53 record") << QByteArray("S.GMC") << 53 << 0 << 14793;
    QTest::newRow("GXC slot 1 record") << QByteArray("S.GXC") << 1 << 0 << 2292;
    QTest::newRow("GX6 slot 53 spells")
        << QByteArray("S.GX6") << 53 << kSpellAreaOffset << 1963 + 53 * 250 + 138;
    QTest::newRow("GM4 slot 20 knowledge")
        << QByteArray("S.GM4") << 20 << kKnowledgeOffset << 1958 + 20 * 236 + 56;
}

void SaveLayoutTest::offsets() {
    QFETCH(QByteArray, name);
    QFETCH(int, slot);
    QFETCH(int, field);
    QFETCH(int, expected);
    const std::optional<savefile::SaveKind> kind = savefile::SaveKindOf(View(name));
    QVERIFY(kind);
    const HeroTableLayout layout = kind->layout;
    // Both routes to the same byte must agree, so a change to one function that is not made in the
    // other fails here.
    QCOMPARE(savefile::FieldOffset(layout, slot, field), expected);
    QCOMPARE(savefile::RecordOffset(layout, slot) + field, expected);
}

QTEST_APPLESS_MAIN(SaveLayoutTest)
#include "tst_SaveLayout.moc"
