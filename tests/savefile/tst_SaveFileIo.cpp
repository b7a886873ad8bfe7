// SPDX-License-Identifier: MIT
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "savefile/SaveFile.h"

#include <QtTest>

#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace savefile;
using namespace testfixture;

namespace {

// Kinds and slots the field tests run over: both strides, all three first offsets that
// differ in the stride-250 kinds, first and last slot.
void AddKindSlotRows() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("slot");
    QTest::newRow("GM1 slot 0") << ".GM1" << 0;
    QTest::newRow("GM3 slot 1") << ".GM3" << 1;
    QTest::newRow("GMC slot 53") << ".GMC" << 53;
    QTest::newRow("GXC slot 17") << ".GXC" << 17;
    // Lower case on purpose of the row: the kind must be recognised whatever the case of the
    // extension.
    QTest::newRow("gx6 slot 53") << ".gx6" << 53;
}

// One transfer of each kind, run on a path; a write passes harmless values.
struct Transfer {
    // Handed to QVERIFY2 as its message, so a failure inside the loop tells which transfer it was.
    const char* name;
    std::function<Outcome(const std::string&)> run;
};

// Wraps the five transfers in one signature, so that a test of a bad path can loop over them. Slot
// 3 is within the table, which leaves the path as the only reason to fail. What is read is
// dropped, since only the outcome is looked at.
std::vector<Transfer> AllTransfers() {
    return {
        {"ReadSaveListing",
         [](const std::string& path) {
             SaveListing listing;
             return ReadSaveListing(path, listing);
         }},
        {"ReadHeroFields",
         [](const std::string& path) {
             HeroFields fields;
             return ReadHeroFields(path, 3, fields);
         }},
        {"WriteHeroFields",
         [](const std::string& path) { return WriteHeroFields(path, 3, HeroFields{}); }},
        {"ReadSpellArea",
         [](const std::string& path) {
             std::array<int, kSpellCount> spells;
             return ReadSpellArea(path, 3, spells);
         }},
        {"WriteSpellArea",
         [](const std::string& path) {
             return WriteSpellArea(path, 3, std::array<std::uint8_t, kSpellCount>{});
         }},
    };
}

// Given as counts, codes and skills, with values too wide for their fields among them: 70000 is
// 0x11170 and leaves 0x1170, 300 is 0x12C and leaves 0x2C, 263 is 0x107 and leaves 7.
const HeroFields kWritten{
    {1000, 10000, 0, 65535, 70000}, // 70000 keeps its low 16 bits: 0x1170
    {1, 255, 0, 300, 49},           // 300 keeps its low 8 bits: 0x2C
    {99, 0, 255, 263},              // 263 -> 7
};
// The file's bytes for kWritten, spelled out by hand so that the expectation does not pass through
// the code under test. Change them together with kWritten.
const Bytes kWrittenSkills{0x63, 0x00, 0xFF, 0x07};
const Bytes kWrittenCodes{0x01, 0xFF, 0x00, 0x2C, 0x31};
// Two bytes a count, low byte first: 1000 is 0x03E8 and is stored as E8 03.
const Bytes kWrittenCounts{0xE8, 0x03, 0x10, 0x27, 0x00, 0x00, 0xFF, 0xFF, 0x70, 0x11};

// Neighbouring bytes differ by 3, so an area read or written one byte off shows at once. Sums past
// 255 wrap: with salt 0x40, entry 64 is 192 + 64 = 256 and becomes 0.
std::array<std::uint8_t, kSpellCount> SpellPattern(std::uint8_t salt) {
    std::array<std::uint8_t, kSpellCount> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 3 + salt);
    return bytes;
}

} // namespace

// Reads and writes are tested against files whose bytes the fixture sets directly. Two rules run
// through the tests: a read past the end of the file succeeds and returns filler values, while a
// write that does not fit is refused and leaves the file as it was. Write tests take the bytes
// before, patch in what should change and compare the whole file, so a stray write anywhere shows.
class SaveFileIoTest : public QObject {
    Q_OBJECT

private slots:
    void readsPastTheEnd();
    void names_data();
    void names();
    void namesPastTheEnd();
    void heroFields_data();
    void heroFields();
    void shortRecord_data();
    void shortRecord();
    void listing();
    void cannotOpen_data();
    void cannotOpen();
    void unknownKindLeavesFileAlone();
    void slotOutsideTable_data();
    void slotOutsideTable();

    void writeHeroFields_data();
    void writeHeroFields();
    void keptCodes_data();
    void keptCodes();
    void writeTooShort_data();
    void writeTooShort();
    void readOnlyFile();
    void updateNeverCreates();

    void readSpellArea_data();
    void readSpellArea();
    void readSpellAreaPastTheEnd();
    void writeSpellArea_data();
    void writeSpellArea();
    void writeSpellAreaTooShort_data();
    void writeSpellAreaTooShort();
};

void SaveFileIoTest::readsPastTheEnd() {
    SaveFixture save(".GM1", 10);
    save.setBytes(0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA});
    Outcome failure;
    // open returns an empty optional on failure and puts the reason in the last argument, which
    // QVERIFY2 prints.
    std::optional<SaveFile> file = SaveFile::open(save.path(), SaveFile::Mode::Read, failure);
    QVERIFY2(file, failure.reason.c_str());
    QCOMPARE(file->size(), std::int64_t(10));
    QCOMPARE(file->readByte(0), 0x11);
    QCOMPARE(file->readByte(9), 0xAA);
    // The first offset past the end. A missing byte is -1, which keeps it apart from a stored
    // 0xFF, read as 255.
    QCOMPARE(file->readByte(10), -1);
    // An offset cut to 32 bits would become 0 here and return 0x11.
    QCOMPARE(file->readByte(std::int64_t(1) << 40), -1);
    QCOMPARE(file->readWord(0), 0x2211);
    QCOMPARE(file->readWord(8), 0xAA99);
    QCOMPARE(file->readWord(9), 0xFFAA); // half-present: the missing high byte counts as 0xFF
    // With both bytes missing the word is 0xFFFF, so unlike a byte, a missing word cannot be told
    // from a stored 65535.
    QCOMPARE(file->readWord(10), 65535);
    // Five of the name's twelve bytes exist; the missing seven count as 0xFF. As these are not
    // zero, they do not end the name.
    QCOMPARE(QByteArray::fromStdString(file->readName(5)),
             QByteArray("\x66\x77\x88\x99\xAA") + QByteArray(7, '\xFF'));
    QCOMPARE(QByteArray::fromStdString(file->readName(10)), QByteArray(12, '\xFF'));

    // Moving keeps the open file; the moved-from one is left without it.
    SaveFile moved = std::move(*file);
    // The file has to stay usable through the new object after the first one gave it up.
    QCOMPARE(moved.readByte(1), 0x22);
    QVERIFY(moved.close().ok());
}

void SaveFileIoTest::names_data() {
    QTest::addColumn<QByteArray>("field"); // the 12 bytes in the file
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("twelve letters") << QByteArray("ABCDEFGHIJKL") << QByteArray("ABCDEFGHIJKL");
    // The name ends at the first zero, and what an earlier, longer name left behind it is ignored.
    // The length 12 is passed because QByteArray would otherwise stop at that zero too.
    QTest::newRow("four letters, zero, leftovers")
        << QByteArray("ROLF\0XYZWVUT", 12) << QByteArray("ROLF");
    QTest::newRow("leading zero") << QByteArray("\0BCDEFGHIJKL", 12) << QByteArray();
    // Byte 0xC9 comes back as it is, not turned into the two bytes UTF-8 would need.
    QTest::newRow("latin-1 stays raw")
        << QByteArray("\xC9lise\0\0\0\0\0\0\0", 12) << QByteArray("\xC9lise");
    // A field full of 0xFF has no zero to stop at, so all twelve bytes are the name, the same
    // result as for a name wholly past the end.
    QTest::newRow("0xFF bytes") << QByteArray(12, '\xFF') << QByteArray(12, '\xFF');
}

void SaveFileIoTest::names() {
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, name);
    SaveFixture save(".GM2");
    save.setBytes(save.field(3, 0), ToBytes(field));
    // The byte after the field is not zero (the fill never is): it must not join the name.
    QVERIFY(save.bytes()[save.field(3, 12)] != 0);

    SaveListing listing;
    // The listing and readName further down are two ways to the same field and have to give the
    // same name.
    COMPARE_STATUS(ReadSaveListing(save.path(), listing), Status::Ok);
    QCOMPARE(QByteArray::fromStdString(listing.names[3]), name);

    Outcome failure;
    std::optional<SaveFile> file = SaveFile::open(save.path(), SaveFile::Mode::Read, failure);
    QVERIFY2(file, failure.reason.c_str());
    QCOMPARE(QByteArray::fromStdString(file->readName(save.field(3, 0))), name);
}

void SaveFileIoTest::namesPastTheEnd() {
    // The file ends three bytes into the first name.
    SaveFixture save(".GMC");
    save.setName(0, "Sandyra");
    // Leaves "San" of "Sandyra" and nothing of the later fields.
    save.truncate(save.record(0) + 3);
    SaveListing listing;
    // A short file is no error for a read; the missing parts show in the values instead.
    COMPARE_STATUS(ReadSaveListing(save.path(), listing), Status::Ok);
    QCOMPARE(QByteArray::fromStdString(listing.names[0]),
             QByteArray("San") + QByteArray(9, '\xFF'));
    for (int slot = 1; slot < kHeroSlotCount; ++slot)
        QCOMPARE(QByteArray::fromStdString(listing.names[static_cast<std::size_t>(slot)]),
                 QByteArray(12, '\xFF'));
    // Counts are words and codes and skills are bytes, hence 65535 for a missing count but -1 for
    // the others.
    QCOMPARE(listing.slot0.counts, (std::array<int, 5>{65535, 65535, 65535, 65535, 65535}));
    QCOMPARE(listing.slot0.codes, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    QCOMPARE(listing.slot0.skills, (std::array<int, 4>{-1, -1, -1, -1}));
}

void SaveFileIoTest::heroFields_data() {
    AddKindSlotRows();
}

void SaveFileIoTest::heroFields() {
    QFETCH(QString, extension);
    QFETCH(int, slot);
    SaveFixture save(extension.toStdString());
    // Raw bytes, so the little-endian order is checked against the file, not the fixture.
    save.setBytes(save.field(slot, 96),
                  {0xE8, 0x03, 0x10, 0x27, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00});
    // A stored 255 must come back as 255, not as the -1 that marks a missing byte.
    save.setCodes(slot, {255, 0, 1, 66, 49});
    save.setSkills(slot, {99, 0, 255, 12});

    HeroFields fields;
    COMPARE_STATUS(ReadHeroFields(save.path(), slot, fields), Status::Ok);
    QCOMPARE(fields.counts, (std::array<int, 5>{1000, 10000, 0, 65535, 1}));
    QCOMPARE(fields.codes, (std::array<int, 5>{255, 0, 1, 66, 49}));
    QCOMPARE(fields.skills, (std::array<int, 4>{99, 0, 255, 12}));
}

void SaveFileIoTest::shortRecord_data() {
    QTest::addColumn<int>("cut"); // file length, counted from the start of the record
    QTest::newRow("whole block") << 106;
    // The last count takes bytes 104 and 105, so with 105 bytes its low half is there and its high
    // half is not: 0x0102 reads as 0xFF02.
    QTest::newRow("last count half there") << 105;
    QTest::newRow("first count half there") << 97;
    QTest::newRow("no counts") << 96;
    // Codes start at 91, so 93 bytes leave the first two.
    QTest::newRow("two codes") << 93;
    // Skills start at 53, so 55 bytes leave the first two, and no code or count at all.
    QTest::newRow("two skills") << 55;
    QTest::newRow("record is empty") << 0;
}

void SaveFileIoTest::shortRecord() {
    QFETCH(int, cut);
    SaveFixture save(".GX2");
    const int slot = 9;
    // The high and low bytes of each count differ, so that swapped or misplaced halves show.
    const std::array<int, 5> counts{0x1234, 0x5678, 0x9ABC, 0xDEF0, 0x0102};
    const std::array<int, 5> codes{3, 4, 5, 6, 7};
    const std::array<int, 4> skills{10, 20, 30, 40};
    save.setCounts(slot, counts);
    save.setCodes(slot, codes);
    save.setSkills(slot, skills);
    save.truncate(save.record(slot) + cut);

    // Worked out byte by byte from the cut. With a cut of 97, the first count has its low byte
    // 0x34 at 96 and lacks the high one, so 0x1234 becomes 0xFF34.
    HeroFields expected;
    for (int i = 0; i < 5; ++i) {
        const int at = 96 + 2 * i;
        const int low = at < cut ? counts[i] & 0xFF : 0xFF;
        const int high = at + 1 < cut ? counts[i] >> 8 : 0xFF;
        expected.counts[i] = low | high << 8;
        expected.codes[i] = 91 + i < cut ? codes[i] : -1;
    }
    for (int i = 0; i < 4; ++i)
        expected.skills[i] = 53 + i < cut ? skills[i] : -1;

    HeroFields fields;
    COMPARE_STATUS(ReadHeroFields(save.path(), slot, fields), Status::Ok);
    QCOMPARE(fields.counts, expected.counts);
    QCOMPARE(fields.codes, expected.codes);
    QCOMPARE(fields.skills, expected.skills);
}

void SaveFileIoTest::listing() {
    SaveFixture save(".GXC");
    // Every slot gets its own name, so a wrong stride or a shifted index shows in the listing.
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        save.setName(slot, "Hero " + std::to_string(slot));
    save.setCounts(0, {5, 500, 50000, 0, 1});
    save.setCodes(0, {47, 1, 255, 255, 0});
    save.setSkills(0, {1, 2, 3, 4});
    // Slot 1 differs everywhere, so reading the wrong record shows.
    save.setCounts(1, {9, 9, 9, 9, 9});
    save.setCodes(1, {9, 9, 9, 9, 9});
    save.setSkills(1, {9, 9, 9, 9});

    SaveListing listing;
    COMPARE_STATUS(ReadSaveListing(save.path(), listing), Status::Ok);
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        QCOMPARE(listing.names[static_cast<std::size_t>(slot)], "Hero " + std::to_string(slot));
    QCOMPARE(listing.slot0.counts, (std::array<int, 5>{5, 500, 50000, 0, 1}));
    QCOMPARE(listing.slot0.codes, (std::array<int, 5>{47, 1, 255, 255, 0}));
    QCOMPARE(listing.slot0.skills, (std::array<int, 4>{1, 2, 3, 4}));
}

void SaveFileIoTest::cannotOpen_data() {
    // 0, 1 and 2 select the branches in cannotOpen and have to match them.
    QTest::addColumn<int>("where");
    QTest::newRow("folder does not exist") << 0;
    QTest::newRow("file was removed") << 1;
    QTest::newRow("a folder, not a file") << 2;
}

void SaveFileIoTest::cannotOpen() {
    QFETCH(int, where);
    SaveFixture save(".GM1");
    std::string path;
    if (where == 0) {
        path = (save.folder() / "missing" / "SAVE.GM1").string();
    } else if (where == 1) {
        save.remove();
        path = save.path();
    } else {
        // The folder bears a known extension, so the kind is accepted and the opening itself has
        // to refuse. On POSIX systems a folder can be opened for reading, so this is not a given.
        path = (save.folder() / "FOLDER.GM1").string();
        std::filesystem::create_directory(path);
    }
    for (const Transfer& transfer : AllTransfers()) {
        const Outcome outcome = transfer.run(path);
        QVERIFY2(outcome.status == Status::CannotOpen, transfer.name);
        QVERIFY2(!outcome.reason.empty(), transfer.name);
        QVERIFY2(!outcome.ok(), transfer.name);
    }
    // Nothing was made on the way.
    QCOMPARE(std::filesystem::exists(path), where == 2);
    QCOMPARE(std::filesystem::is_directory(path), where == 2);
}

void SaveFileIoTest::unknownKindLeavesFileAlone() {
    // The extension decides the kind, whatever the content or length, and the refusal must come
    // before anything is written.
    SaveFixture save(".TXT", 20000);
    const Bytes before = save.bytes();
    for (const Transfer& transfer : AllTransfers())
        QVERIFY2(transfer.run(save.path()).status == Status::UnknownKind, transfer.name);
    COMPARE_BYTES(save.bytes(), before);
}

void SaveFileIoTest::slotOutsideTable_data() {
    QTest::addColumn<int>("slot");
    QTest::newRow("-1") << -1;
    // One past the last slot, 53.
    QTest::newRow("54") << 54;
    // A slot this large or small would overflow an int if it were multiplied by the record size
    // before being checked.
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MIN") << INT_MIN;
}

// A slot the table does not have is refused, and above all never written.
void SaveFileIoTest::slotOutsideTable() {
    QFETCH(int, slot);
    // The file is made long so that an offset worked out for a slot just outside the table can
    // still lie within it. The slot check, not the end of the file, is then what has to stop the
    // write.
    SaveFixture save(".GM1", 100000);
    const Bytes before = save.bytes();
    HeroFields fields;
    std::array<int, kSpellCount> spells;
    QVERIFY(!ReadHeroFields(save.path(), slot, fields).ok());
    QVERIFY(!ReadSpellArea(save.path(), slot, spells).ok());
    QVERIFY(!WriteHeroFields(save.path(), slot, kWritten).ok());
    QVERIFY(!WriteSpellArea(save.path(), slot, SpellPattern(1)).ok());
    COMPARE_BYTES(save.bytes(), before);
}

void SaveFileIoTest::writeHeroFields_data() {
    AddKindSlotRows();
}

void SaveFileIoTest::writeHeroFields() {
    QFETCH(QString, extension);
    QFETCH(int, slot);
    SaveFixture save(extension.toStdString());
    const Bytes before = save.bytes();

    COMPARE_STATUS(WriteHeroFields(save.path(), slot, kWritten), Status::Ok);

    const Bytes after = save.bytes();
    // A few bytes checked against literals first, apart from the patched copy below.
    QCOMPARE(after[save.field(slot, 53)], std::uint8_t(0x63)); // attack 99
    QCOMPARE(after[save.field(slot, 96)], std::uint8_t(0xE8)); // count 1000
    QCOMPARE(after[save.field(slot, 97)], std::uint8_t(0x03));
    // The original bytes with three patches: skills at 53, codes at 91, counts at 96. Bytes 57 to
    // 90 lie between the skills and the codes and must not move.
    Bytes expected = before;
    Patch(expected, save.field(slot, 53), kWrittenSkills);
    Patch(expected, save.field(slot, 91), kWrittenCodes);
    Patch(expected, save.field(slot, 96), kWrittenCounts);
    COMPARE_BYTES(after, expected); // same length, and nothing else moved

    HeroFields back;
    COMPARE_STATUS(ReadHeroFields(save.path(), slot, back), Status::Ok);
    // Reading back gives the narrowed values, so 70000 returns as 0x1170 and not as it was passed.
    QCOMPARE(back.counts, (std::array<int, 5>{1000, 10000, 0, 65535, 0x1170}));
    QCOMPARE(back.codes, (std::array<int, 5>{1, 255, 0, 0x2C, 49}));
    QCOMPARE(back.skills, (std::array<int, 4>{99, 0, 255, 7}));
}

void SaveFileIoTest::keptCodes_data() {
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("first kept") << QList<int>{kKeepStoredCode, 5, 6, 7, 8};
    QTest::newRow("last kept") << QList<int>{5, 6, 7, 8, kKeepStoredCode};
    QTest::newRow("some kept") << QList<int>{kKeepStoredCode, 5, kKeepStoredCode, kKeepStoredCode,
                                             7};
    // Even with every code kept, skills and counts are still written.
    QTest::newRow("all kept") << QList<int>(5, kKeepStoredCode);
}

void SaveFileIoTest::keptCodes() {
    QFETCH(QList<int>, codes);
    SaveFixture save(".GMC");
    const int slot = 30;
    const Bytes before = save.bytes();
    HeroFields values = kWritten;
    for (int i = 0; i < 5; ++i)
        values.codes[i] = codes[i];

    COMPARE_STATUS(WriteHeroFields(save.path(), slot, values), Status::Ok);

    Bytes expected = before;
    Patch(expected, save.field(slot, 53), kWrittenSkills);
    // For a kept code the expected byte stays what the file held, so the marker itself must never
    // be stored.
    for (int i = 0; i < 5; ++i)
        if (codes[i] != kKeepStoredCode)
            expected[save.field(slot, 91 + i)] = static_cast<std::uint8_t>(codes[i]);
    Patch(expected, save.field(slot, 96), kWrittenCounts);
    COMPARE_BYTES(save.bytes(), expected);
}

void SaveFileIoTest::writeTooShort_data() {
    QTest::addColumn<int>("cut"); // file length, counted from the start of the record
    QTest::addColumn<bool>("keepCodes");
    QTest::addColumn<savefile::Status>("status");
    // The counts end at 96 + 10 = 106, the shortest length that takes a write.
    QTest::newRow("exactly the block") << 106 << false << Status::Ok;
    QTest::newRow("last count byte missing") << 105 << false << Status::TooShort;
    // Keeping the codes does not relax the length check, as the counts still have to fit.
    QTest::newRow("last count byte missing, codes kept") << 105 << true << Status::TooShort;
    // All four skills would fit here, yet they must not be written alone: it is the whole block or
    // nothing.
    QTest::newRow("only the skills") << 57 << false << Status::TooShort;
    QTest::newRow("ends inside the skills") << 55 << false << Status::TooShort;
    QTest::newRow("ends at the record") << 0 << false << Status::TooShort;
}

void SaveFileIoTest::writeTooShort() {
    QFETCH(int, cut);
    QFETCH(bool, keepCodes);
    QFETCH(savefile::Status, status);
    SaveFixture save(".GM5");
    // The last slot, so that the cut falls in the last record and the records before it are
    // complete.
    const int slot = 53;
    save.truncate(save.record(slot) + cut);
    const Bytes before = save.bytes();
    HeroFields values = kWritten;
    if (keepCodes) values.codes.fill(kKeepStoredCode);

    COMPARE_STATUS(WriteHeroFields(save.path(), slot, values), status);

    const Bytes after = save.bytes();
    // A refused write must not lengthen the file, and an accepted one has no need to.
    QCOMPARE(after.size(), before.size());
    if (status != Status::Ok) COMPARE_BYTES(after, before);
}

void SaveFileIoTest::readOnlyFile() {
    // Root may write in spite of mode 0444, so the refusal expected below would not come.
    if (geteuid() == 0) QSKIP("running as root: file permissions do not stop writes");
    SaveFixture save(".GX1");
    const Bytes before = save.bytes();
    QCOMPARE(::chmod(save.path().c_str(), 0444), 0);
    const Outcome fields = WriteHeroFields(save.path(), 0, kWritten);
    COMPARE_STATUS(fields, Status::CannotOpen);
    QVERIFY(!fields.reason.empty());
    COMPARE_STATUS(WriteSpellArea(save.path(), 0, SpellPattern(1)), Status::CannotOpen);
    COMPARE_BYTES(save.bytes(), before);
}

void SaveFileIoTest::updateNeverCreates() {
    SaveFixture save(".GM1");
    save.remove();
    Outcome failure;
    // Update is for files that are there. Opening a removed one has to fail with a reason and must
    // not leave a new empty file behind.
    QVERIFY(!SaveFile::open(save.path(), SaveFile::Mode::Update, failure));
    QVERIFY(!failure.reason.empty());
    QVERIFY(!std::filesystem::exists(save.path()));
}

void SaveFileIoTest::readSpellArea_data() {
    AddKindSlotRows();
}

void SaveFileIoTest::readSpellArea() {
    QFETCH(QString, extension);
    QFETCH(int, slot);
    SaveFixture save(extension.toStdString());
    const auto spells = SpellPattern(7);
    save.setSpells(slot, spells);
    // Markers in the bytes just before and after the area: a read that starts one byte early would
    // put 0xAA first, and one that starts one byte late would put 0xBB last.
    save.setByte(save.field(slot, 137), 0xAA);
    save.setByte(save.field(slot, 203), 0xBB);

    std::array<int, kSpellCount> out;
    // -2 is neither a byte nor the -1 of a missing one, so an entry the read leaves untouched is
    // noticed.
    out.fill(-2);
    COMPARE_STATUS(ReadSpellArea(save.path(), slot, out), Status::Ok);
    for (int i = 0; i < kSpellCount; ++i)
        QCOMPARE(out[i], int(spells[i]));
}

void SaveFileIoTest::readSpellAreaPastTheEnd() {
    SaveFixture save(".GM6");
    const int slot = 12;
    const auto spells = SpellPattern(2);
    save.setSpells(slot, spells);
    // Keeps the first 30 spell bytes; entries from 30 on must read as -1.
    save.truncate(save.field(slot, 138 + 30));

    std::array<int, kSpellCount> out;
    COMPARE_STATUS(ReadSpellArea(save.path(), slot, out), Status::Ok);
    for (int i = 0; i < kSpellCount; ++i)
        QCOMPARE(out[i], i < 30 ? int(spells[i]) : -1);

    // Now the file ends before the area begins. The array still holds the earlier values, so each
    // entry has to be overwritten with -1.
    save.truncate(save.field(slot, 100));
    COMPARE_STATUS(ReadSpellArea(save.path(), slot, out), Status::Ok);
    for (int i = 0; i < kSpellCount; ++i)
        QCOMPARE(out[i], -1);
}

void SaveFileIoTest::writeSpellArea_data() {
    AddKindSlotRows();
}

void SaveFileIoTest::writeSpellArea() {
    QFETCH(QString, extension);
    QFETCH(int, slot);
    SaveFixture save(extension.toStdString());
    const Bytes before = save.bytes();
    const auto spells = SpellPattern(0x40);

    COMPARE_STATUS(WriteSpellArea(save.path(), slot, spells), Status::Ok);

    const Bytes after = save.bytes();
    // The neighbours on both sides of the area, 138 to 202, keep their values.
    QCOMPARE(after[save.field(slot, 137)], before[save.field(slot, 137)]);
    QCOMPARE(after[save.field(slot, 203)], before[save.field(slot, 203)]);
    Bytes expected = before;
    Patch(expected, save.field(slot, 138), Bytes(spells.begin(), spells.end()));
    COMPARE_BYTES(after, expected);

    std::array<int, kSpellCount> back;
    // Read back through the matching function, which returns ints where the write took bytes.
    COMPARE_STATUS(ReadSpellArea(save.path(), slot, back), Status::Ok);
    for (int i = 0; i < kSpellCount; ++i)
        QCOMPARE(back[i], int(spells[i]));
}

void SaveFileIoTest::writeSpellAreaTooShort_data() {
    QTest::addColumn<int>("cut"); // file length, counted from the start of the record
    QTest::addColumn<savefile::Status>("status");
    // The area ends at 203, so a file of that length takes the write and one byte less does not.
    QTest::newRow("exactly the area") << 203 << Status::Ok;
    QTest::newRow("last spell byte missing") << 202 << Status::TooShort;
    // The file stops exactly where the area would start; the write must be refused, not appended.
    QTest::newRow("ends before the area") << 138 << Status::TooShort;
}

void SaveFileIoTest::writeSpellAreaTooShort() {
    QFETCH(int, cut);
    QFETCH(savefile::Status, status);
    SaveFixture save(".GXC");
    const int slot = 40;
    save.truncate(save.record(slot) + cut);
    const Bytes before = save.bytes();

    COMPARE_STATUS(WriteSpellArea(save.path(), slot, SpellPattern(9)), status);

    const Bytes after = save.bytes();
    QCOMPARE(after.size(), before.size());
    // When refused, the file must be unchanged to the byte, which rules out writing the part that
    // would still fit.
    if (status != Status::Ok) COMPARE_BYTES(after, before);
}

QTEST_APPLESS_MAIN(SaveFileIoTest)
#include "tst_SaveFileIo.moc"
