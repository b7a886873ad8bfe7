// SPDX-License-Identifier: MIT
// What keeps a save from harm: the check that a file is the save its name says, the refusal
// of files that are not plain ones, the copy before the first write, and a block that is
// written whole or not at all.
#include "common/FailingFiles.h"
#include "common/RealSaves.h"
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "savefile/Backups.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveRecords.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace savefile;
using namespace testfixture;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(std::function<void(testfixture::SaveFixture&)>)

namespace {

using Edit = std::function<void(SaveFixture&)>;

const HeroFields kValues{{1000, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {10, 20, 30, 40}};

std::array<std::uint8_t, kSpellCount> AllSpells() {
    std::array<std::uint8_t, kSpellCount> bytes;
    bytes.fill(1);
    return bytes;
}

// Gives the fixture's file another name in the same folder; returns the new path.
std::string Rename(const SaveFixture& save, const std::string& name) {
    const std::string path = (save.folder() / name).string();
    fs::rename(save.path(), path);
    return path;
}

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// A backup folder of its own for a test, in use for its life; a new run starts with it.
class TestBackups {
public:
    TestBackups() : path_(dir_.filePath(QStringLiteral("Backups")).toStdString()) {
        SetBackupFolder(path_);
    }
    ~TestBackups() { SetBackupFolder({}); }
    const std::string& path() const { return path_; }
    std::set<std::string> entries() const { return Entries(path_); }
    // The folder of a save's copies, and what is in it.
    std::string of(const std::string& saveName) const {
        return path_ + "/" + CopiesFolderName(saveName);
    }
    std::set<std::string> copies(const std::string& saveName) const {
        return Entries(of(saveName));
    }

private:
    QTemporaryDir dir_;
    std::string path_;
};

std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return when;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

class SaveSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void realSaves_data();
    void realSaves();
    void contents_data();
    void contents();
    void changedAfterOpening();
    void notAFile_data();
    void notAFile();
    void replacedByFifo();

    void backupNames_data();
    void backupNames();
    void copyBeforeFirstWrite();
    void keepsNewestCopies();
    void oldFlatCopies_data();
    void oldFlatCopies();
    void manyCopiesInOneSecond();
    void copiesTheGamesNewState();
    void killedWhileCopying();
    void copyFails_data();
    void copyFails();
    void staleWrite_data();
    void staleWrite();
    void hugeFile();

    void diskFull_data();
    void diskFull();
    void cannotPutBack();
    void fullTmpfs();
};

// The real saves are what the game writes: each passes the check as it is, and renamed to
// an expansion name it is refused with what it really is.
void SaveSafetyTest::realSaves_data() {
    REAL_SAVE_ROWS_OR_SKIP();
}

void SaveSafetyTest::realSaves() {
    QFETCH(QString, path);
    SaveListing listing;
    COMPARE_STATUS(ReadSaveListing(path.toStdString(), listing), Status::Ok);
    QTemporaryDir dir;
    const std::string renamed = dir.filePath(QStringLiteral("RENAMED.GX1")).toStdString();
    fs::copy_file(path.toStdString(), renamed);
    const Outcome wrong = ReadSaveListing(renamed, listing);
    COMPARE_STATUS(wrong, Status::OtherKind);
    QVERIFY(wrong.found == SaveType::Original);
    QCOMPARE(wrong.renameTo, std::string("RENAMED.GM1"));
    const Bytes before = ReadAll(renamed);
    COMPARE_STATUS(WriteHeroFields(renamed, 0, kValues), Status::OtherKind);
    COMPARE_BYTES(ReadAll(renamed), before);
}

void SaveSafetyTest::contents_data() {
    QTest::addColumn<QString>("contents"); // the kind the fixture is made as
    QTest::addColumn<QString>("name");     // the name it is given ("" keeps "SAVE" + contents)
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<savefile::Status>("status");
    QTest::addColumn<int>("found"); // OtherKind: the SaveType, else -1
    QTest::addColumn<QString>("renameTo");
    QTest::addColumn<int>("slot"); // WrongSlot

    const Edit none = [](SaveFixture&) {};
    const auto kind = [](SaveType k) { return static_cast<int>(k); };
    QTest::newRow("GM1 as the game writes it") << ".GM1"
                                               << "" << none << Status::Ok << -1 << "" << -1;
    QTest::newRow("GMC as the game writes it") << ".GMC"
                                               << "" << none << Status::Ok << -1 << "" << -1;
    QTest::newRow("GX4 as the game writes it") << ".GX4"
                                               << "" << none << Status::Ok << -1 << "" << -1;
    QTest::newRow("GXC as the game writes it") << ".GXC"
                                               << "" << none << Status::Ok << -1 << "" << -1;
    QTest::newRow("smallest and largest map")
        << ".GM2"
        << "" << Edit([](SaveFixture& s) { s.setInt32(0, 36), s.setInt32(4, 144); }) << Status::Ok
        << -1 << "" << -1;

    // Not a save of this game at all.
    QTest::newRow("gzip stream") << ".GM1"
                                 << "" << Edit([](SaveFixture& s) { s.setGzipMagic(); })
                                 << Status::NotHeroes2 << -1 << "" << -1;
    QTest::newRow("XML text") << ".GX2"
                              << "" << Edit([](SaveFixture& s) {
                                     s.setBytes(0, ToBytes("<?xml version=\"1.0\"?><save>"));
                                 })
                              << Status::NotHeroes2 << -1 << "" << -1;
    QTest::newRow("empty file") << ".GM1"
                                << "" << Edit([](SaveFixture& s) { s.truncate(0); })
                                << Status::NotHeroes2 << -1 << "" << -1;
    QTest::newRow("ends inside the campaign field")
        << ".GM1"
        << "" << Edit([](SaveFixture& s) { s.truncate(664); }) << Status::NotHeroes2 << -1 << ""
        << -1;
    QTest::newRow("width 100") << ".GM3"
                               << "" << Edit([](SaveFixture& s) { s.setInt32(0, 100); })
                               << Status::NotHeroes2 << -1 << "" << -1;
    QTest::newRow("expansion height 0") << ".GX1"
                                        << "" << Edit([](SaveFixture& s) { s.setInt32(8, 0); })
                                        << Status::NotHeroes2 << -1 << "" << -1;
    QTest::newRow("campaign field 2 in a first-release save")
        << ".GMC"
        << "" << Edit([](SaveFixture& s) { s.setInt32(662, 2); }) << Status::NotHeroes2 << -1 << ""
        << -1;

    // A save of another kind: the name says what to rename it to.
    QTest::newRow("first release named GX1")
        << ".GM1"
        << "SAVE.GX1" << none << Status::OtherKind << kind(SaveType::Original) << "SAVE.GM1" << -1;
    QTest::newRow("expansion named gm3")
        << ".GX3"
        << "save.gm3" << none << Status::OtherKind << kind(SaveType::Expansion) << "save.gx3" << -1;
    QTest::newRow("campaign named GM2") << ".GMC"
                                        << "SAVE.GM2" << none << Status::OtherKind
                                        << kind(SaveType::OriginalCampaign) << "SAVE.GMC" << -1;
    QTest::newRow("expansion campaign named GMC")
        << ".GXC"
        << "SAVE.GMC" << none << Status::OtherKind << kind(SaveType::ExpansionCampaign)
        << "SAVE.GXC" << -1;
    QTest::newRow("normal game named GXC: its number is not known")
        << ".GX5"
        << "SAVE.GXC" << none << Status::OtherKind << kind(SaveType::Expansion) << "" << -1;

    // The records: every one wholly inside the file holds its slot number.
    QTest::newRow("record 17 holds 18")
        << ".GM1"
        << "" << Edit([](SaveFixture& s) { s.setByte(s.field(17, -8), 18); }) << Status::WrongSlot
        << -1 << "" << 17;
    QTest::newRow("last record holds 0")
        << ".GXC"
        << "" << Edit([](SaveFixture& s) { s.setByte(s.field(53, -8), 0); }) << Status::WrongSlot
        << -1 << "" << 53;
    QTest::newRow("cut inside record 40: it and the later ones are not looked at")
        << ".GX6"
        << "" << Edit([](SaveFixture& s) {
               s.setByte(s.field(40, -8), 99);
               s.truncate(s.record(40) + 200); // its game record ends at +240
           })
        << Status::Ok << -1 << "" << -1;
    QTest::newRow("cut after record 39: it is looked at") << ".GX6"
                                                          << "" << Edit([](SaveFixture& s) {
                                                                 s.setByte(s.field(39, -8), 99);
                                                                 s.truncate(s.record(40) - 10);
                                                             })
                                                          << Status::WrongSlot << -1 << "" << 39;
}

// Opening and both writers give the same verdict; a refused file is never written.
void SaveSafetyTest::contents() {
    QFETCH(QString, contents);
    QFETCH(QString, name);
    QFETCH(Edit, edit);
    QFETCH(savefile::Status, status);
    QFETCH(int, found);
    QFETCH(QString, renameTo);
    QFETCH(int, slot);
    SaveFixture save(contents.toStdString());
    edit(save);
    const std::string path = name.isEmpty() ? save.path() : Rename(save, name.toStdString());
    const Bytes before = ReadAll(path);

    SaveListing listing;
    const Outcome read = ReadSaveListing(path, listing);
    COMPARE_STATUS(read, status);
    QCOMPARE(read.found.has_value(), found >= 0);
    if (found >= 0) QCOMPARE(static_cast<int>(*read.found), found);
    QCOMPARE(QString::fromStdString(read.renameTo), renameTo);
    QCOMPARE(read.slot, slot);

    const Outcome fields = WriteHeroFields(path, 2, kValues);
    const Outcome spells = WriteSpellArea(path, 2, AllSpells());
    if (status == Status::Ok) {
        COMPARE_STATUS(fields, Status::Ok);
        COMPARE_STATUS(spells, Status::Ok);
        QVERIFY(ReadAll(path) != before);
    } else {
        COMPARE_STATUS(fields, status);
        COMPARE_STATUS(spells, status);
        COMPARE_BYTES(ReadAll(path), before);
    }
}

// The window opened a save and the file changed under it: the write checks again.
void SaveSafetyTest::changedAfterOpening() {
    SaveFixture save(".GM1");
    SaveListing listing;
    COMPARE_STATUS(ReadSaveListing(save.path(), listing), Status::Ok);
    SaveFixture expansion(".GX1");
    fs::copy_file(expansion.path(), save.path(), fs::copy_options::overwrite_existing);
    const Bytes before = save.bytes();
    const Outcome written = WriteHeroFields(save.path(), 0, kValues);
    COMPARE_STATUS(written, Status::OtherKind);
    QVERIFY(written.found == SaveType::Expansion);
    COMPARE_BYTES(save.bytes(), before);
}

void SaveSafetyTest::notAFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "a FIFO (named pipe)";
    QTest::newRow("socket") << "socket"
                            << "a socket";
    QTest::newRow("link to a device") << "device link"
                                      << "a device";
    QTest::newRow("link to a FIFO") << "fifo link"
                                    << "a FIFO (named pipe)";
}

// Nothing blocks (a FIFO without a writer would hold open() for ever) and nothing is
// mistaken for a save.
void SaveSafetyTest::notAFile() {
    QFETCH(QString, what);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("x.GM1")).toStdString();
    const std::string fifo = dir.filePath(QStringLiteral("pipe")).toStdString();
    int listener = -1;
    if (what == "fifo") {
        QCOMPARE(::mkfifo(path.c_str(), 0666), 0);
    } else if (what == "fifo link") {
        QCOMPARE(::mkfifo(fifo.c_str(), 0666), 0);
        fs::create_symlink(fifo, path);
    } else if (what == "device link") {
        fs::create_symlink("/dev/zero", path);
    } else {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(path.size() < sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    SaveListing listing;
    HeroFields fields;
    std::array<int, kSpellCount> spells;
    const Outcome outcomes[] = {ReadSaveListing(path, listing), ReadHeroFields(path, 0, fields),
                                ReadSpellArea(path, 0, spells), WriteHeroFields(path, 0, kValues),
                                WriteSpellArea(path, 0, AllSpells())};
    for (const Outcome& outcome : outcomes) {
        COMPARE_STATUS(outcome, Status::NotAFile);
        QCOMPARE(QString::fromStdString(outcome.reason), reason);
    }
    if (listener >= 0) ::close(listener);
}

// The save was opened, then replaced by a FIFO: the next comparison (a reopening) and the
// next write refuse it at once.
void SaveSafetyTest::replacedByFifo() {
    SaveFixture save(".GX2");
    SaveListing listing;
    COMPARE_STATUS(ReadSaveListing(save.path(), listing), Status::Ok);
    save.remove();
    QCOMPARE(::mkfifo(save.path().c_str(), 0666), 0);
    HeroFields fields;
    COMPARE_STATUS(ReadHeroFields(save.path(), 0, fields), Status::NotAFile);
    COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::NotAFile);
}

void SaveSafetyTest::backupNames_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("isCopy");
    QTest::newRow("a copy") << "SAVE1 2026-12-23 21-05-09.GM1"
                            << "SAVE1.GM1" << true;
    QTest::newRow("a second copy of the same second") << "SAVE1 2026-12-23 21-05-09 (2).GM1"
                                                      << "SAVE1.GM1" << true;
    QTest::newRow("name with blanks") << "my game 2026-01-02 03-04-05.gxc"
                                      << "my game.gxc" << true;
    QTest::newRow("the save itself") << "SAVE1.GM1"
                                     << "SAVE1.GM1" << false;
    QTest::newRow("another save's copy") << "SAVE1 2026-12-23 21-05-09.GM2"
                                         << "SAVE1.GM1" << false;
    QTest::newRow("a longer name's copy") << "SAVE10 2026-12-23 21-05-09.GM1"
                                          << "SAVE1.GM1" << false;
    QTest::newRow("a shorter name's copy") << "SAVE1 2026-12-23 21-05-09.GM1"
                                           << "SAVE.GM1" << false;
    QTest::newRow("other case") << "save1 2026-12-23 21-05-09.gm1"
                                << "SAVE1.GM1" << false;
    QTest::newRow("more after it") << "SAVE1 2026-12-23 21-05-09.GM1.txt"
                                   << "SAVE1.GM1" << false;
    QTest::newRow("not a time") << "SAVE1 2026-12-23 21-05-x9.GM1"
                                << "SAVE1.GM1" << false;
    QTest::newRow("number 1") << "SAVE1 2026-12-23 21-05-09 (1).GM1"
                              << "SAVE1.GM1" << false;
    QTest::newRow("number 02") << "SAVE1 2026-12-23 21-05-09 (02).GM1"
                               << "SAVE1.GM1" << false;
    QTest::newRow("words instead of a number") << "SAVE1 2026-12-23 21-05-09 (mine).GM1"
                                               << "SAVE1.GM1" << false;
}

void SaveSafetyTest::backupNames() {
    QFETCH(QString, entry);
    QFETCH(QString, save);
    QFETCH(bool, isCopy);
    QCOMPARE(BackupOrderKey(entry.toStdString(), save.toStdString()).has_value(), isCopy);
    // What BackupName writes is a copy by the same rule.
    const std::tm when = Time(2026, 12, 23, 21, 5, 9);
    QCOMPARE(QString::fromStdString(BackupName("SAVE1.GM1", when)),
             QStringLiteral("SAVE1 2026-12-23 21-05-09.GM1"));
    for (int attempt : {1, 2, 13})
        QVERIFY(BackupOrderKey(BackupName(save.toStdString(), when, attempt), save.toStdString()));
    // Later times and later numbers sort later.
    QVERIFY(*BackupOrderKey(BackupName("A.GM1", when, 2), "A.GM1") <
            *BackupOrderKey(BackupName("A.GM1", when, 10), "A.GM1"));
    QVERIFY(*BackupOrderKey(BackupName("A.GM1", when, 10), "A.GM1") <
            *BackupOrderKey(BackupName("A.GM1", Time(2026, 12, 23, 21, 5, 10)), "A.GM1"));
}

void SaveSafetyTest::copyBeforeFirstWrite() {
    TestBackups backups; // not made yet: the first copy makes it
    SaveFixture save(".GMC", -1, "QUEST");
    SaveFixture other(".GM1", -1, "OTHER");
    const Bytes before = save.bytes();

    COMPARE_STATUS(WriteHeroFields(save.path(), 5, kValues), Status::Ok);
    QCOMPARE(backups.entries(), std::set<std::string>{"QUEST.GMC copies"});
    std::set<std::string> copies = backups.copies("QUEST.GMC");
    QCOMPARE(copies.size(), std::size_t(1));
    const std::string first = *copies.begin();
    QVERIFY(BackupOrderKey(first, "QUEST.GMC"));
    COMPARE_BYTES(ReadAll(backups.of("QUEST.GMC") + "/" + first), before);
    const Bytes afterFirst = save.bytes();
    QVERIFY(afterFirst != before);

    // Later writes of the run, of either kind, copy nothing more.
    COMPARE_STATUS(WriteSpellArea(save.path(), 5, AllSpells()), Status::Ok);
    COMPARE_STATUS(WriteHeroFields(save.path(), 6, kValues), Status::Ok);
    QCOMPARE(backups.copies("QUEST.GMC"), copies);

    // Another save gets its own copy in its own folder; so does this one in a new run.
    COMPARE_STATUS(WriteSpellArea(other.path(), 0, AllSpells()), Status::Ok);
    QCOMPARE(backups.copies("OTHER.GM1").size(), std::size_t(1));
    QVERIFY(BackupOrderKey(*backups.copies("OTHER.GM1").begin(), "OTHER.GM1"));
    QCOMPARE(backups.copies("QUEST.GMC"), copies);
    const Bytes beforeSecondRun = save.bytes();
    SetBackupFolder(backups.path());
    COMPARE_STATUS(WriteHeroFields(save.path(), 7, kValues), Status::Ok);
    copies = backups.copies("QUEST.GMC");
    QCOMPARE(copies.size(), std::size_t(2));
    for (const std::string& copy : copies) {
        QVERIFY(BackupOrderKey(copy, "QUEST.GMC"));
        if (copy != first)
            COMPARE_BYTES(ReadAll(backups.of("QUEST.GMC") + "/" + copy), beforeSecondRun);
    }
    QCOMPARE(backups.entries().size(), std::size_t(2));
}

void SetModified(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
}

// 22 old copies and the new one: the three made first go, whatever their names say (these
// were made while the clock ran years ahead), never the new one; nothing else in the folder
// is touched.
void SaveSafetyTest::keepsNewestCopies() {
    TestBackups backups;
    const std::string folder = backups.of("QUEST.GX1");
    fs::create_directories(folder);
    SaveFixture save(".GX1", -1, "QUEST");
    std::vector<std::string> old;
    for (int i = 0; i < 22; ++i) {
        old.push_back(BackupName("QUEST.GX1", Time(2099, 1, 1, 0, 0, 21 - i)));
        WriteFile(folder + "/" + old.back(), "old");
        SetModified(folder + "/" + old.back(), 1'600'000'000 + i);
    }
    const std::vector<std::string> others = {"QUEST.GX1",
                                             "QUEST 2019-01-01 00-00-00.GX2",
                                             "QUESTS 2019-01-01 00-00-00.GX1",
                                             "QUEST 2019-01-01 00-00-00.GX1.txt",
                                             "notes.txt",
                                             "quest 2019-01-01 00-00-00.gx1"};
    for (const std::string& name : others) {
        WriteFile(folder + "/" + name, "keep");
        SetModified(folder + "/" + name, 1'000'000'000);
    }
    // A folder and a link named like copies are not copies to remove either.
    fs::create_directory(folder + "/QUEST 2000-01-01 00-00-00.GX1");
    fs::create_symlink(save.path(), folder + "/QUEST 2000-01-01 00-00-01.GX1");
    const Bytes before = save.bytes();

    COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::Ok);

    const std::set<std::string> entries = backups.copies("QUEST.GX1");
    std::set<std::string> expected(old.begin() + 3, old.end());
    expected.insert(others.begin(), others.end());
    expected.insert("QUEST 2000-01-01 00-00-00.GX1");
    expected.insert("QUEST 2000-01-01 00-00-01.GX1");
    int fresh = 0;
    for (const std::string& entry : entries)
        if (!expected.count(entry)) {
            ++fresh;
            QVERIFY(BackupOrderKey(entry, "QUEST.GX1"));
            COMPARE_BYTES(ReadAll(folder + "/" + entry), before);
        }
    QCOMPARE(fresh, 1);
    QCOMPARE(entries.size(), expected.size() + 1);
    for (const std::string& name : expected)
        QVERIFY2(entries.count(name), name.c_str());
}

void SaveSafetyTest::oldFlatCopies_data() {
    QTest::addColumn<bool>("backupsMade"); // the backup folder is there before the write
    QTest::addColumn<int>("flat");         // this save's copies in it, as older versions left them
    QTest::addColumn<int>("inFolder");     // -1: no folder of the save's copies yet
    QTest::addColumn<bool>("putBack");     // the write puts the newest flat copy back
    QTest::addColumn<int>("keptInFolder");
    QTest::addColumn<int>("flatLeft");
    QTest::addColumn<bool>("topListed"); // the write lists the backup folder itself
    QTest::newRow("no backup folder yet") << false << 0 << -1 << false << 1 << 0 << false;
    QTest::newRow("other saves' copies only") << true << 0 << -1 << false << 1 << 0 << true;
    QTest::newRow("three flat copies move in") << true << 3 << -1 << false << 4 << 0 << true;
    QTest::newRow("25 flat copies: the 19 newest stay")
        << true << 25 << -1 << false << 20 << 0 << true;
    QTest::newRow("put back a flat copy") << true << 3 << -1 << true << 4 << 0 << true;
    // Copies an older version made after the save's folder was made are listed, put back,
    // never looked for by a write.
    QTest::newRow("folder made before: flat ones stay")
        << true << 2 << 20 << false << 20 << 2 << false;
    QTest::newRow("empty folder made before") << true << 2 << 0 << false << 1 << 2 << false;
}

// Copies that lie in the backup folder itself, as versions before kept all copies, of this
// save and of others, beside other saves' folders of copies: a write lists only its own
// folder, apart from its save's first copy ever, which moves that save's flat copies in.
void SaveSafetyTest::oldFlatCopies() {
    QFETCH(bool, backupsMade);
    QFETCH(int, flat);
    QFETCH(int, inFolder);
    QFETCH(bool, putBack);
    QFETCH(int, keptInFolder);
    QFETCH(int, flatLeft);
    QFETCH(bool, topListed);
    TestBackups backups;
    SaveFixture save(".GX2");
    const std::string own = backups.of("SAVE.GX2");
    std::map<std::string, Bytes> content; // every copy of this save, by its name
    std::vector<std::string> flatNames;
    if (backupsMade) {
        fs::create_directories(backups.path());
        // Other saves' copies, flat and in their folders, and a player's own files, one of
        // them a copy of the save under its own name: none of them is touched.
        for (const char* name : {"SAVE 2026-01-01 00-00-00.GX1", "save 2026-01-01 00-00-00.gx2",
                                 "SAVES 2026-01-01 00-00-00.GX2", "OTHER 2026-01-01 00-00-00.GX2",
                                 "SAVE.GX2", "notes.txt"})
            WriteFile(backups.path() + "/" + name, "other");
        fs::create_directories(backups.of("OTHER.GX2"));
        WriteFile(backups.of("OTHER.GX2") + "/OTHER 2026-01-02 00-00-00.GX2", "other");
    }
    for (int i = 0; i < flat; ++i) {
        Bytes bytes = save.bytes();
        bytes[std::size_t(1963 + 20 * 250)] = static_cast<std::uint8_t>('A' + i);
        flatNames.push_back(BackupName("SAVE.GX2", Time(2026, 1, 1, 0, 0, i)));
        std::ofstream(backups.path() + "/" + flatNames.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        SetModified(backups.path() + "/" + flatNames.back(), 1'600'000'000 + i);
        content[flatNames.back()] = bytes;
    }
    const std::string kInFolder = "in its folder";
    if (inFolder >= 0) fs::create_directories(own);
    for (int i = 0; i < inFolder; ++i) {
        const std::string name = BackupName("SAVE.GX2", Time(2025, 1, 1, 0, 0, i));
        WriteFile(own + "/" + name, kInFolder);
        SetModified(own + "/" + name, 1'500'000'000 + i);
        content[name] = Bytes(kInFolder.begin(), kInFolder.end());
    }
    const std::set<std::string> othersBefore = backups.entries();

    // Before the write, every copy is listed, newest first.
    std::vector<BackupCopy> listed = ListBackups(save.path());
    QCOMPARE(listed.size(), std::size_t(flat + std::max(inFolder, 0)));
    for (std::size_t i = 1; i < listed.size(); ++i)
        QVERIFY(listed[i - 1].madeNs >= listed[i].madeNs);
    if (flat > 0) QCOMPARE(listed.front().path, backups.path() + "/" + flatNames.back());

    const Bytes before = save.bytes();
    FailingFiles files;
    {
        UsingFiles use(files);
        if (putBack)
            COMPARE_STATUS(RestoreCopy(save.path(), listed.front().path), Status::Ok);
        else
            COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::Ok);
    }
    std::vector<std::string> expectedListed;
    if (topListed) expectedListed.push_back(backups.path());
    expectedListed.push_back(own);
    QCOMPARE(files.listed, expectedListed);
    if (putBack) COMPARE_BYTES(save.bytes(), content[flatNames.back()]);

    // The new copy, the newest kept beside it; other files as they were.
    const std::set<std::string> inOwn = backups.copies("SAVE.GX2");
    QCOMPARE(int(inOwn.size()), keptInFolder);
    int fresh = 0;
    for (const std::string& name : inOwn) {
        QVERIFY(BackupOrderKey(name, "SAVE.GX2"));
        if (content.count(name)) {
            COMPARE_BYTES(ReadAll(own + "/" + name), content[name]);
        } else {
            ++fresh;
            COMPARE_BYTES(ReadAll(own + "/" + name), before);
        }
    }
    QCOMPARE(fresh, 1);
    if (inFolder < 0) // all that moved in are the newest flat ones
        for (int i = 0; i < flat; ++i)
            QCOMPARE(inOwn.count(flatNames[std::size_t(i)]) == 1, i >= flat - (kBackupsKept - 1));
    std::set<std::string> othersAfter = backups.entries();
    int flatAfter = 0;
    for (const std::string& name : flatNames)
        flatAfter += int(othersAfter.erase(name));
    QCOMPARE(flatAfter, flatLeft);
    std::set<std::string> othersExpected = othersBefore;
    for (const std::string& name : flatNames)
        othersExpected.erase(name);
    othersExpected.insert(CopiesFolderName("SAVE.GX2"));
    QCOMPARE(othersAfter, othersExpected);
    QCOMPARE(backups.copies("OTHER.GX2").size(), std::size_t(backupsMade ? 1 : 0));
    QCOMPARE(ListBackups(save.path()).size(), std::size_t(keptInFolder + flatLeft));

    // The next run's write lists the save's folder alone.
    SetBackupFolder(backups.path());
    files.listed.clear();
    {
        UsingFiles use(files);
        HeroFields values = kValues;
        values.skills[0] = 99;
        COMPARE_STATUS(WriteHeroFields(save.path(), 0, values), Status::Ok);
    }
    QCOMPARE(files.listed, std::vector<std::string>{own});
    QCOMPARE(backups.copies("SAVE.GX2").size(),
             std::size_t(std::min(keptInFolder + 1, kBackupsKept)));
}

// 25 runs that each write once, within a second or two: the 20 copies kept are the states
// before the last 20 writes, the newest among them.
void SaveSafetyTest::manyCopiesInOneSecond() {
    TestBackups backups;
    SaveFixture save(".GM2", -1, "FAST");
    std::vector<Bytes> states;
    for (int run = 0; run < 25; ++run) {
        SetBackupFolder(backups.path());
        states.push_back(save.bytes());
        HeroFields values = kValues;
        values.skills[0] = run;
        values.counts[0] = 100 + run;
        COMPARE_STATUS(WriteHeroFields(save.path(), 3, values), Status::Ok);
    }
    // The last states, in any order (no std::set of byte vectors: its ordering trips GCC 12's
    // false -Wstringop-overread at -O3).
    std::vector<Bytes> kept;
    for (const std::string& entry : backups.copies("FAST.GM2"))
        kept.push_back(ReadAll(backups.of("FAST.GM2") + "/" + entry));
    QCOMPARE(kept.size(), std::size_t(kBackupsKept));
    QVERIFY(
        std::is_permutation(kept.begin(), kept.end(), states.end() - kBackupsKept, states.end()));
}

// The game saving over the save while the editor has it open: the editor's next write
// copies the game's state first, though this run copied the save before.
void SaveSafetyTest::copiesTheGamesNewState() {
    TestBackups backups;
    SaveFixture save(".GX4", -1, "GAME");
    COMPARE_STATUS(WriteHeroFields(save.path(), 1, kValues), Status::Ok);
    QCOMPARE(backups.copies("GAME.GX4").size(), std::size_t(1));
    save.setByte(save.field(30, 60), 0x42); // the game's own turn
    const Bytes games = save.bytes();
    COMPARE_STATUS(WriteSpellArea(save.path(), 1, AllSpells()), Status::Ok);
    const std::set<std::string> entries = backups.copies("GAME.GX4");
    QCOMPARE(entries.size(), std::size_t(2));
    bool found = false;
    for (const std::string& entry : entries)
        found = found || ReadAll(backups.of("GAME.GX4") + "/" + entry) == games;
    QVERIFY(found);
}

// A copy written slowly, killed part way: nothing under a copy's name is cut short.
void SaveSafetyTest::killedWhileCopying() {
    TestBackups backups;
    fs::create_directory(backups.path());
    SaveFixture save(".GM3", -1, "KILLED");
    const Bytes before = save.bytes();
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        struct SlowFiles : FileSystem {
            ssize_t pwrite(int fd, const void* data, std::size_t count, off_t offset) override {
                ::usleep(20'000);
                return FileSystem::pwrite(fd, data, std::min<std::size_t>(count, 256), offset);
            }
        } slow;
        UseFileSystem(&slow);
        (void)WriteHeroFields(save.path(), 0, kValues); // killed before it returns
        ::_exit(0);
    }
    // Killed once the copy has begun to be written.
    for (int wait = 0; wait < 500; ++wait) {
        bool begun = false;
        std::error_code error;
        for (const std::string& entry : backups.copies("KILLED.GM3"))
            begun = begun || fs::file_size(backups.of("KILLED.GM3") + "/" + entry, error) > 0;
        if (begun) break;
        ::usleep(2'000);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status));
    COMPARE_BYTES(save.bytes(), before);
    for (const std::string& entry : backups.copies("KILLED.GM3"))
        if (BackupOrderKey(entry, "KILLED.GM3"))
            COMPARE_BYTES(ReadAll(backups.of("KILLED.GM3") + "/" + entry), before);
}

void SaveSafetyTest::copyFails_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Backups is a file") << 0;
    QTest::newRow("the copy's disk is full") << 1;
}

// No copy, no write; a half-made copy does not stay.
void SaveSafetyTest::copyFails() {
    QFETCH(int, how);
    TestBackups backups;
    SaveFixture save(".GM4");
    const Bytes before = save.bytes();
    FailingFiles files;
    UsingFiles use(files);
    if (how == 0) {
        WriteFile(backups.path(), "not a folder");
    } else {
        files.error = ENOSPC;
        files.counting = FileOp::Write; // the run's first write call is the copy's
        files.failAt = 1;
    }
    const Outcome written = WriteHeroFields(save.path(), 0, kValues);
    COMPARE_STATUS(written, Status::BackupFailed);
    QVERIFY(!written.reason.empty());
    QVERIFY(!written.where.empty());
    COMPARE_BYTES(save.bytes(), before);
    if (how == 1) {
        QVERIFY(written.failedOp == FileOp::Write);
        QVERIFY(backups.copies("SAVE.GM4").empty());
        // Once the disk has room again, the copy is made and the write goes through.
        files.failAt = 0;
        COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::Ok);
        QCOMPARE(backups.copies("SAVE.GM4").size(), std::size_t(1));
    }
}

void SaveSafetyTest::diskFull_data() {
    QTest::addColumn<bool>("spells"); // the spell area, else the hero fields
    QTest::addColumn<int>("kind");    // FileOp counted
    QTest::addColumn<int>("nth");     // which call of that kind fails
    QTest::addColumn<int>("op");      // what the outcome names
    const int write = int(FileOp::Write), reserve = int(FileOp::Reserve);
    QTest::newRow("fields: no room to reserve") << false << reserve << 1 << reserve;
    QTest::newRow("fields: the block does not fit") << false << write << 1 << write;
    QTest::newRow("spells: no room to reserve") << true << reserve << 1 << reserve;
    QTest::newRow("spells: the area does not fit") << true << write << 1 << write;
}

// A full disk part way through the block: the bytes that went in are taken out again.
void SaveSafetyTest::diskFull() {
    QFETCH(bool, spells);
    QFETCH(int, kind);
    QFETCH(int, nth);
    QFETCH(int, op);
    SaveFixture save(".GX3");
    const Bytes before = save.bytes();
    FailingFiles files;
    UsingFiles use(files);
    files.error = ENOSPC;
    files.counting = static_cast<FileOp>(kind);
    files.failAt = nth;
    const Outcome written = spells ? WriteSpellArea(save.path(), 8, AllSpells())
                                   : WriteHeroFields(save.path(), 8, kValues);
    COMPARE_STATUS(written, Status::WriteFailed);
    QVERIFY(written.failedOp == static_cast<FileOp>(op));
    QCOMPARE(QString::fromStdString(written.reason), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    COMPARE_BYTES(save.bytes(), before);
}

// The disk fails for good once the block is in: the old bytes go back but cannot be flushed,
// and the outcome says so instead of claiming the save is as it was.
void SaveSafetyTest::cannotPutBack() {
    SaveFixture save(".GM1");
    FailingFiles files;
    UsingFiles use(files);
    files.counting = FileOp::Sync; // the block's, and the one after the old bytes went back
    files.failAt = 1;
    files.after = true;
    const Outcome written = WriteHeroFields(save.path(), 0, kValues);
    COMPARE_STATUS(written, Status::Damaged);
    QVERIFY(written.failedOp == FileOp::Sync);
    QVERIFY(!written.restoreReason.empty());
}

// A real file system that is full, and a save with a hole where the army is (as a copy
// tool that makes sparse files leaves it): without reserving first, the skills went in
// and the army did not.
void SaveSafetyTest::fullTmpfs() {
    if (geteuid() != 0) QSKIP("mounting a small tmpfs needs root");
    QTemporaryDir dir;
    const std::string mountPoint = dir.filePath(QStringLiteral("full")).toStdString();
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: ") + std::strerror(errno)));
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    // Slot 41 of an expansion save: its skills end on one page, its army starts on the next.
    SaveFixture image(".GX1");
    const int slot = 41;
    const std::int64_t page = 4096;
    const std::int64_t hole = (image.field(slot, 91) / page) * page;
    QVERIFY(hole > image.field(slot, 56) && hole <= image.field(slot, 91));
    const std::int64_t length = image.field(slot, 203); // the block and spell area fit
    Bytes content = image.bytes();
    content.resize(static_cast<std::size_t>(length));
    std::fill(content.begin() + hole, content.end(), 0); // what the hole reads as
    const std::string path = mountPoint + "/SPARSE.GX1";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(hole));
    }
    fs::resize_file(path, static_cast<std::uintmax_t>(length));
    COMPARE_BYTES(ReadAll(path), content);

    // Fill the rest of the file system.
    const int filler = ::open((mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(filler >= 0);
    const std::vector<char> chunk(4096, 'x');
    while (::write(filler, chunk.data(), chunk.size()) > 0) {
    }
    QCOMPARE(errno, ENOSPC);
    ::close(filler);

    COMPARE_STATUS(WriteHeroFields(path, slot, kValues), Status::WriteFailed);
    COMPARE_BYTES(ReadAll(path), content);
    COMPARE_STATUS(WriteSpellArea(path, slot, AllSpells()), Status::WriteFailed);
    COMPARE_BYTES(ReadAll(path), content);

    // With room again the same block goes in whole.
    fs::remove(mountPoint + "/filler");
    COMPARE_STATUS(WriteHeroFields(path, slot, kValues), Status::Ok);
    HeroFields back;
    COMPARE_STATUS(ReadHeroFields(path, slot, back), Status::Ok);
    QCOMPARE(back.skills, kValues.skills);
    QCOMPARE(back.codes, kValues.codes);
    QCOMPARE(back.counts, kValues.counts);
}

void SaveSafetyTest::staleWrite_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("inside"); // the other program's byte lies in what is written over
    for (const char* writer : {"fields", "spells", "hero record", "players"}) {
        QTest::newRow((std::string(writer) + ": changed inside").c_str()) << writer << true;
        QTest::newRow((std::string(writer) + ": changed elsewhere").c_str()) << writer << false;
    }
}

// Another program (the game's autosave) changes the save between the editor's read and its
// write: a byte of what the editor shows is never written over with the stale value.
void SaveSafetyTest::staleWrite() {
    QFETCH(QString, writer);
    QFETCH(bool, inside);
    TestBackups backups;
    SaveFixture save(".GM1");
    const int slot = 9;
    std::optional<SaveRecords> content;
    COMPARE_STATUS(SaveRecords::Read(save.path(), content), Status::Ok);
    HeroFields loaded;
    COMPARE_STATUS(ReadHeroFields(save.path(), slot, loaded), Status::Ok);
    std::array<int, kSpellCount> spells{};
    COMPARE_STATUS(ReadSpellArea(save.path(), slot, spells), Status::Ok);

    // Defence, a spell, a hero's level, a player's gold; else a byte of another hero.
    std::int64_t changed = save.field(slot + 1, 60);
    if (inside) {
        if (writer == QLatin1String("fields"))
            changed = save.field(slot, kDefenceOffset);
        else if (writer == QLatin1String("spells"))
            changed = save.field(slot, kSpellAreaOffset + 7);
        else if (writer == QLatin1String("hero record"))
            changed = save.field(slot, 51);
        else
            changed = PlayerRecordOffset(content->kind(), 2) + 10;
    }
    save.setByte(changed, static_cast<std::uint8_t>(save.bytes()[changed] ^ 0x5A));
    const Bytes before = save.bytes();

    Outcome written;
    if (writer == QLatin1String("fields")) {
        HeroFields values = loaded;
        values.skills[0] = 77;
        written = WriteHeroFields(save.path(), slot, values, &loaded);
    } else if (writer == QLatin1String("spells")) {
        written = WriteSpellArea(save.path(), slot, AllSpells(), &spells);
    } else if (writer == QLatin1String("hero record")) {
        HeroRecord edited = content->hero(slot);
        QVERIFY(edited.setPrimarySkill(0, 50).empty());
        written = WriteHeroRecord(save.path(), content->kind(), slot, content->hero(slot), edited);
    } else {
        std::vector<PlayerRecord> edited = content->players();
        QVERIFY(edited[0].setResource(0, 50).empty());
        written = WritePlayerRecords(save.path(), content->kind(), content->players(), edited);
    }
    if (inside) {
        COMPARE_STATUS(written, Status::Changed);
        COMPARE_BYTES(save.bytes(), before);
        QVERIFY(backups.entries().empty());
    } else {
        COMPARE_STATUS(written, Status::Ok);
        QCOMPARE(save.bytes()[changed], before[changed]);
    }
}

// A file named like a save but far longer than any (here a sparse 1 TiB one): refused as
// not a save with its length, before anything reads it whole or copies it.
void SaveSafetyTest::hugeFile() {
    TestBackups backups;
    SaveFixture save(".GM1");
    if (::truncate(save.path().c_str(), std::int64_t(1) << 40) != 0)
        QSKIP("this file system cannot hold a sparse 1 TiB file");
    SaveListing listing;
    COMPARE_STATUS(ReadSaveListing(save.path(), listing), Status::TooLarge);
    std::optional<SaveRecords> content;
    const Outcome read = SaveRecords::Read(save.path(), content);
    COMPARE_STATUS(read, Status::TooLarge);
    QCOMPARE(read.size, std::int64_t(1) << 40);
    QCOMPARE(DescribeOutcome(read, false),
             std::string("This file is not a Heroes of Might and Magic II save: it is "
                         "1 099 511 627 776 bytes long, and no save is longer than 16 777 216 "
                         "bytes (16 MiB)."));
    COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::TooLarge);
    QVERIFY(!fs::exists(backups.path()) || backups.entries().empty());
}

QTEST_APPLESS_MAIN(SaveSafetyTest)
#include "tst_SaveSafety.moc"
