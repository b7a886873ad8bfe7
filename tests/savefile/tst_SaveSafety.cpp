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

#include <QTemporaryDir>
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
    // The folder of a save's copies, and what is in it apart from its note.
    std::string of(const std::string& savePath) const {
        return path_ + "/" + CopiesFolderName(savePath);
    }
    std::set<std::string> copies(const std::string& savePath) const {
        std::set<std::string> names = Entries(of(savePath));
        names.erase(kSavePathNote);
        return names;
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
    void earlierCopies_data();
    void earlierCopies();
    void savesOfOneName_data();
    void savesOfOneName();
    void linkedFolders_data();
    void linkedFolders();
    void manyCopiesInOneSecond();
    void copiesTheGamesNewState();
    void killedWhileCopying();
    void killedBeforeNaming_data();
    void killedBeforeNaming();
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
    QCOMPARE(backups.entries(), std::set<std::string>{CopiesFolderName(save.path())});
    std::set<std::string> copies = backups.copies(save.path());
    QCOMPARE(copies.size(), std::size_t(1));
    const std::string first = *copies.begin();
    QVERIFY(BackupOrderKey(first, "QUEST.GMC"));
    COMPARE_BYTES(ReadAll(backups.of(save.path()) + "/" + first), before);
    const Bytes afterFirst = save.bytes();
    QVERIFY(afterFirst != before);

    // Later writes of the run, of either kind, copy nothing more.
    COMPARE_STATUS(WriteSpellArea(save.path(), 5, AllSpells()), Status::Ok);
    COMPARE_STATUS(WriteHeroFields(save.path(), 6, kValues), Status::Ok);
    QCOMPARE(backups.copies(save.path()), copies);

    // Another save gets its own copy in its own folder; so does this one in a new run.
    COMPARE_STATUS(WriteSpellArea(other.path(), 0, AllSpells()), Status::Ok);
    QCOMPARE(backups.copies(other.path()).size(), std::size_t(1));
    QVERIFY(BackupOrderKey(*backups.copies(other.path()).begin(), "OTHER.GM1"));
    QCOMPARE(backups.copies(save.path()), copies);
    const Bytes beforeSecondRun = save.bytes();
    SetBackupFolder(backups.path());
    COMPARE_STATUS(WriteHeroFields(save.path(), 7, kValues), Status::Ok);
    copies = backups.copies(save.path());
    QCOMPARE(copies.size(), std::size_t(2));
    for (const std::string& copy : copies) {
        QVERIFY(BackupOrderKey(copy, "QUEST.GMC"));
        if (copy != first)
            COMPARE_BYTES(ReadAll(backups.of(save.path()) + "/" + copy), beforeSecondRun);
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
    SaveFixture save(".GX1", -1, "QUEST");
    const std::string folder = backups.of(save.path());
    fs::create_directories(folder);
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

    const std::set<std::string> entries = backups.copies(save.path());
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

// Where the map's name lies in a save (the header starts after the map's sizes and, in an
// expansion save, its marker).
std::size_t MapNameAt(const SaveFixture& save) {
    return (save.expansion() ? 12 : 8) + 58;
}

void SaveSafetyTest::earlierCopies_data() {
    QTest::addColumn<bool>("inFolder"); // in "SAVE.GX2 copies", else loose in Backups
    QTest::addColumn<int>("count");     // copies an earlier version made of a save of this name
    QTest::addColumn<bool>("sameGame"); // of the save's game (its map), else of another game
    QTest::addColumn<bool>("putBack");  // the newest is put back, else a field is written
    QTest::newRow("three loose ones of its game") << false << 3 << true << false;
    QTest::newRow("three in the name's folder") << true << 3 << true << false;
    QTest::newRow("25 in the name's folder: none pruned") << true << 25 << true << false;
    QTest::newRow("25 loose ones: none pruned") << false << 25 << true << false;
    QTest::newRow("one of its game put back") << true << 1 << true << true;
    QTest::newRow("loose, of another map") << false << 3 << false << false;
    QTest::newRow("in the name's folder, of another map") << true << 3 << false << false;
    QTest::newRow("of another map, put back") << true << 1 << false << true;
}

// Copies that versions before made, kept by the save's name alone (loose in the backup
// folder or in "NAME copies"), beside other saves' copies and a player's own files: they are
// listed for the save where they can be told to be of its game, never moved nor removed,
// and a write lists only the save's own folder.
void SaveSafetyTest::earlierCopies() {
    QFETCH(bool, inFolder);
    QFETCH(int, count);
    QFETCH(bool, sameGame);
    QFETCH(bool, putBack);
    TestBackups backups;
    SaveFixture save(".GX2");
    const std::string earlier =
        inFolder ? backups.path() + "/" + EarlierCopiesFolderName("SAVE.GX2") : backups.path();
    fs::create_directories(earlier);
    // Other saves' copies, and a player's own files, one of them a save of its own name.
    for (const char* name : {"SAVE 2026-01-01 00-00-00.GX1", "save 2026-01-01 00-00-00.gx2",
                             "SAVES 2026-01-01 00-00-00.GX2", "OTHER 2026-01-01 00-00-00.GX2",
                             "SAVE.GX2", "notes.txt"})
        WriteFile(backups.path() + "/" + name, "other");
    fs::create_directories(backups.path() + "/" + EarlierCopiesFolderName("OTHER.GX2"));
    WriteFile(backups.path() + "/OTHER.GX2 copies/OTHER 2026-01-02 00-00-00.GX2", "other");
    std::map<std::string, Bytes> content; // the earlier copies, by name
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        Bytes bytes = save.bytes();
        bytes[std::size_t(1963 + 20 * 250)] = static_cast<std::uint8_t>('A' + i);
        if (!sameGame) bytes[MapNameAt(save)] ^= 0x20;
        names.push_back(BackupName("SAVE.GX2", Time(2026, 1, 1, 0, 0, i)));
        WriteBytes(earlier + "/" + names.back(), bytes);
        SetModified(earlier + "/" + names.back(), 1'600'000'000 + i);
        content[names.back()] = bytes;
    }
    const auto everything = [&] {
        std::map<std::string, Bytes> files;
        for (const auto& entry : fs::recursive_directory_iterator(backups.path()))
            if (entry.is_regular_file() &&
                entry.path().parent_path() != fs::path(backups.of(save.path())))
                files[entry.path().string()] = ReadAll(entry.path().string());
        return files;
    };
    const std::map<std::string, Bytes> before = everything();

    // Listed newest first where they are of the save's game.
    const std::vector<BackupCopy> listed = ListBackups(save.path());
    QCOMPARE(listed.size(), std::size_t(sameGame ? count : 0));
    for (std::size_t i = 0; i < listed.size(); ++i)
        QCOMPARE(listed[i].path, earlier + "/" + names[names.size() - 1 - i]);

    const Bytes saved = save.bytes();
    FailingFiles files;
    {
        UsingFiles use(files);
        const std::string newest = earlier + "/" + names.back();
        if (putBack)
            COMPARE_STATUS(RestoreCopy(save.path(), newest),
                           sameGame ? Status::Ok : Status::ForeignCopy);
        else
            COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::Ok);
    }
    if (putBack && !sameGame) {
        COMPARE_BYTES(save.bytes(), saved);
        // Nor is an earlier version's copy of a save of another name.
        const Outcome otherName =
            RestoreCopy(save.path(), backups.path() + "/OTHER 2026-01-01 00-00-00.GX2");
        COMPARE_STATUS(otherName, Status::ForeignCopy);
        QCOMPARE(otherName.where, std::string("a save named OTHER.GX2"));
        QVERIFY(!fs::exists(backups.of(save.path())));
        QCOMPARE(everything(), before);
        return;
    }
    if (putBack) COMPARE_BYTES(save.bytes(), content[names.back()]);
    QCOMPARE(files.listed, std::vector<std::string>{backups.of(save.path())});
    // The save's own folder holds the new copy alone; everything else is as it was.
    const std::set<std::string> own = backups.copies(save.path());
    QCOMPARE(own.size(), std::size_t(1));
    COMPARE_BYTES(ReadAll(backups.of(save.path()) + "/" + *own.begin()), saved);
    QCOMPARE(everything(), before);
    QCOMPARE(ListBackups(save.path()).size(), std::size_t(1 + (sameGame ? count : 0)));
}

void SaveSafetyTest::savesOfOneName_data() {
    QTest::addColumn<int>("how");  // how the second save is reached
    QTest::addColumn<bool>("one"); // the same save: one folder of copies
    QTest::newRow("a save of the same name in another folder") << 0 << false;
    QTest::newRow("a link to the save") << 1 << true;
    QTest::newRow("the save through a linked folder") << 2 << true;
    QTest::newRow("the save by a path with .. in it") << 3 << true;
}

// Two saves named G.GM1 in two folders keep their copies apart: 20 runs writing one prune
// none of the other's, each lists its own, and one's copy is never put back over the other.
// A save reached through a link is the file it leads to: their copies are one.
void SaveSafetyTest::savesOfOneName() {
    QFETCH(int, how);
    QFETCH(bool, one);
    TestBackups backups;
    SaveFixture a(".GM1", -1, "G");
    SaveFixture b(".GM1", -1, "G");
    b.setName(0, "Other game");
    QTemporaryDir links;
    std::string second = b.path();
    if (how == 1) {
        second = links.filePath(QStringLiteral("G.GM1")).toStdString();
        fs::create_symlink(a.path(), second);
    } else if (how == 2) {
        second = links.filePath(QStringLiteral("in")).toStdString();
        fs::create_directory_symlink(a.folder(), second);
        second += "/G.GM1";
    } else if (how == 3) {
        second = (a.folder() / ".." / a.folder().filename() / "G.GM1").string();
    }
    QCOMPARE(CopiesFolderName(second) == CopiesFolderName(a.path()), one);

    HeroFields values = kValues;
    COMPARE_STATUS(WriteHeroFields(second, 1, values), Status::Ok);
    const std::set<std::string> secondsCopies = backups.copies(second);
    QCOMPARE(secondsCopies.size(), std::size_t(1));
    for (int run = 0; run < 20; ++run) {
        SetBackupFolder(backups.path());
        values.skills[0] = run;
        COMPARE_STATUS(WriteHeroFields(a.path(), 2, values), Status::Ok);
    }
    const std::vector<BackupCopy> ofA = ListBackups(a.path());
    QCOMPARE(ofA.size(), std::size_t(kBackupsKept));
    const std::vector<BackupCopy> ofSecond = ListBackups(second);
    if (one) {
        QCOMPARE(ofSecond.size(), ofA.size());
        return;
    }
    QCOMPARE(backups.copies(second), secondsCopies);
    QCOMPARE(ofSecond.size(), std::size_t(1));
    QCOMPARE(fs::path(ofSecond.front().path).parent_path().string(), backups.of(second));
    for (const BackupCopy& copy : ofA)
        QCOMPARE(fs::path(copy.path).parent_path().string(), backups.of(a.path()));
    // The folder says whose copies it holds.
    const std::string note = FullSavePath(second) + "\n";
    QCOMPARE(ReadAll(backups.of(second) + "/" + kSavePathNote), Bytes(note.begin(), note.end()));

    // a's copy refused over b, in those words; b's own copy is put back.
    const Bytes bBefore = b.bytes();
    const Outcome refused = RestoreCopy(second, ofA.front().path);
    COMPARE_STATUS(refused, Status::ForeignCopy);
    QCOMPARE(refused.where, FullSavePath(a.path()));
    QCOMPARE(DescribeOutcome(refused, true), "This copy was made of another save, " +
                                                 FullSavePath(a.path()) +
                                                 "; nothing was put back.");
    COMPARE_BYTES(b.bytes(), bBefore);
    COMPARE_STATUS(RestoreCopy(second, ofSecond.front().path), Status::Ok);
    COMPARE_BYTES(b.bytes(), ReadAll(ofSecond.front().path));
}

void SaveSafetyTest::linkedFolders_data() {
    QTest::addColumn<int>("link");    // which folder is a link to one outside
    QTest::addColumn<bool>("writes"); // the write goes on: it needs nothing of that folder
    QTest::newRow("Backups itself") << 0 << false;
    QTest::newRow("the save's folder of copies") << 1 << false;
    QTest::newRow("the earlier folder of its name") << 2 << true;
}

// A folder under Backups that is a link is never followed: a write is refused (or goes on
// without it), the listing says so, and nothing outside is touched, though it holds 25 of
// the save's copies by name and killed runs' temporaries.
void SaveSafetyTest::linkedFolders() {
    QFETCH(int, link);
    QFETCH(bool, writes);
    TestBackups backups;
    SaveFixture save(".GM2", -1, "LINKED");
    QTemporaryDir outside;
    const std::string target = outside.path().toStdString();
    for (int i = 0; i < 25; ++i) {
        const std::string name = BackupName("LINKED.GM2", Time(2026, 1, 1, 0, 0, i));
        WriteFile(target + "/" + name, "outside");
        SetModified(target + "/" + name, 1'600'000'000 + i);
    }
    WriteFile(target + "/.LINKED.GM2.999999999-1.part", "outside");
    const std::set<std::string> outsideBefore = Entries(target);
    std::string linked = backups.path();
    if (link != 0) {
        fs::create_directory(backups.path());
        // Appended, not "/" + std::string: that trips GCC 12's false -Wrestrict at -O3.
        linked += '/';
        linked += link == 1 ? CopiesFolderName(save.path()) : EarlierCopiesFolderName("LINKED.GM2");
    }
    fs::create_directory_symlink(target, linked);
    const Bytes before = save.bytes();

    const Outcome written = WriteHeroFields(save.path(), 1, kValues);
    if (writes) {
        COMPARE_STATUS(written, Status::Ok);
        QCOMPARE(backups.copies(save.path()).size(), std::size_t(1));
    } else {
        COMPARE_STATUS(written, Status::LinkedFolder);
        QCOMPARE(written.where, linked);
        QCOMPARE(DescribeOutcome(written, true),
                 "Nothing was written: " + linked +
                     " is a link, and the editor never keeps copies through a link: make it a "
                     "folder.");
        COMPARE_BYTES(save.bytes(), before);
    }
    std::vector<BackupCopy> listed;
    const Outcome listing = ListBackups(save.path(), listed);
    COMPARE_STATUS(listing, Status::LinkedFolder);
    QCOMPARE(listing.where, linked);
    QVERIFY(listed.empty());
    QCOMPARE(Entries(target), outsideBefore);
    QVERIFY(fs::is_symlink(linked));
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
    for (const std::string& entry : backups.copies(save.path()))
        kept.push_back(ReadAll(backups.of(save.path()) + "/" + entry));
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
    QCOMPARE(backups.copies(save.path()).size(), std::size_t(1));
    save.setByte(save.field(30, 60), 0x42); // the game's own turn
    const Bytes games = save.bytes();
    COMPARE_STATUS(WriteSpellArea(save.path(), 1, AllSpells()), Status::Ok);
    const std::set<std::string> entries = backups.copies(save.path());
    QCOMPARE(entries.size(), std::size_t(2));
    bool found = false;
    for (const std::string& entry : entries)
        found = found || ReadAll(backups.of(save.path()) + "/" + entry) == games;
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
        for (const std::string& entry : backups.copies(save.path()))
            begun = begun || fs::file_size(backups.of(save.path()) + "/" + entry, error) > 0;
        if (begun) break;
        ::usleep(2'000);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status));
    COMPARE_BYTES(save.bytes(), before);
    for (const std::string& entry : backups.copies(save.path()))
        if (BackupOrderKey(entry, "KILLED.GM3"))
            COMPARE_BYTES(ReadAll(backups.of(save.path()) + "/" + entry), before);
}

void SaveSafetyTest::killedBeforeNaming_data() {
    QTest::addColumn<bool>("gone"); // the writer is killed, else only stopped
    QTest::newRow("killed") << true;
    QTest::newRow("stopped: still running") << false;
}

// A writer stopped for good between the copy's last byte and its name: every name it leaves
// in Backups and beside the save is known and hidden (no copy's name, never listed), and a
// later run removes its half-made copy once its process is gone, never while it runs.
void SaveSafetyTest::killedBeforeNaming() {
    QFETCH(bool, gone);
    TestBackups backups;
    SaveFixture save(".GM3", -1, "KILLED");
    const Bytes before = save.bytes();
    // The writer says through `ready` that it got there, then waits on `hold`, which nobody
    // writes. Blocked, not stopped with SIGSTOP: job control may hang up and continue a
    // stopped process (an orphaned process group), which would finish its write.
    int ready[2], hold[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(hold) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Waits for good where the whole copy waits for its name.
        struct StoppingFiles : FileSystem {
            int ready = -1, hold = -1;
            int renameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
                if (std::strcmp(to, kSavePathNote) != 0) {
                    char byte = 1;
                    (void)!::write(ready, &byte, 1);
                    while (::read(hold, &byte, 1) != 0) {
                    }
                    ::_exit(0); // only once the test has gone
                }
                return FileSystem::renameAt(fromFolder, from, toFolder, to);
            }
        } stopping;
        stopping.ready = ready[1];
        stopping.hold = hold[0];
        UseFileSystem(&stopping);
        (void)WriteHeroFields(save.path(), 0, kValues);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    // The child goes however the test ends.
    struct Reaped {
        pid_t pid;
        ~Reaped() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaped{child};
    // The parent's end of `hold` stays open while the writer is to wait.
    struct Closed {
        int fds[2];
        ~Closed() {
            for (int fd : fds)
                ::close(fd);
        }
    } closed{{ready[0], hold[1]}};
    int status = 0;
    char got = 0;
    QCOMPARE(::read(ready[0], &got, 1), ssize_t(1));
    if (gone) {
        ::kill(child, SIGKILL);
        QCOMPARE(::waitpid(child, &status, 0), child);
        reaped.pid = 0;
    }
    const std::string own = CopiesFolderName(save.path());
    const std::string temporary = ".KILLED.GM3." + std::to_string(child) + "-1.part";
    const auto everything = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(backups.path()))
            names.insert(fs::relative(entry.path(), backups.path()).string());
        return names;
    };
    const std::set<std::string> left{own, own + "/" + kSavePathNote, own + "/" + temporary};
    QCOMPARE(everything(), left);
    QCOMPARE(Entries(save.folder()), std::set<std::string>{"KILLED.GM3"});
    COMPARE_BYTES(save.bytes(), before);
    COMPARE_BYTES(ReadAll(backups.of(save.path()) + "/" + temporary), before);
    QVERIFY(ListBackups(save.path()).empty());

    // A later run. While the stopped writer lives it holds the save's lock: the later one
    // waits, is refused, and leaves the live writer's copy alone.
    SetBackupFolder(backups.path());
    if (!gone) {
        COMPARE_STATUS(WriteSpellArea(save.path(), 0, AllSpells()), Status::Busy);
        QCOMPARE(everything(), left);
        COMPARE_BYTES(save.bytes(), before);
        return;
    }
    COMPARE_STATUS(WriteSpellArea(save.path(), 0, AllSpells()), Status::Ok);
    std::set<std::string> after = backups.copies(save.path());
    QCOMPARE(after.count(temporary), std::size_t(gone ? 0 : 1));
    after.erase(temporary);
    QCOMPARE(after.size(), std::size_t(1));
    QVERIFY(BackupOrderKey(*after.begin(), "KILLED.GM3"));
    QCOMPARE(ListBackups(save.path()).size(), std::size_t(1));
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
        QVERIFY(backups.copies(save.path()).empty());
        // Once the disk has room again, the copy is made and the write goes through.
        files.failAt = 0;
        COMPARE_STATUS(WriteHeroFields(save.path(), 0, kValues), Status::Ok);
        QCOMPARE(backups.copies(save.path()).size(), std::size_t(1));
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
        QVERIFY(edited.setPrimarySkill(0, 50).ok());
        written = WriteHeroRecord(save.path(), content->kind(), slot, content->hero(slot), edited);
    } else {
        std::vector<PlayerRecord> edited = content->players();
        QVERIFY(edited[0].setResource(0, 50).ok());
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
