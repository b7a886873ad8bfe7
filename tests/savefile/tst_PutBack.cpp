// SPDX-License-Identifier: MIT
// Putting a copy back: the bytes go into the file the save's name leads to, which keeps its
// links, owner, group and mode; a copy that is not the save's is refused and named as the
// file at fault, never opened where that would block; a killed put-back's leftovers go.
#include "common/ByteDiff.h"
#include "common/FailingFiles.h"
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "savefile/Backups.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <string_view>

#include <fcntl.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace savefile;
using namespace testfixture;
namespace fs = std::filesystem;

namespace {

struct stat LinkInfo(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

struct stat Info(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// A process id that is no longer running: a child that has ended.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A backup folder of the test's own, in use for its life.
class TestBackups {
public:
    TestBackups() : path_(dir_.filePath(QStringLiteral("Backups")).toStdString()) {
        SetBackupFolder(path_);
    }
    ~TestBackups() { SetBackupFolder({}); }
    // The files in it and its folders.
    int files() const {
        int count = 0;
        std::error_code error;
        // The copies, not the note in each folder that names whose copies they are.
        for (const auto& entry : fs::recursive_directory_iterator(path_, error))
            count +=
                int(entry.is_regular_file() && entry.path().filename() != savefile::kSavePathNote);
        return count;
    }

private:
    QTemporaryDir dir_;
    std::string path_;
};

// A folder this user may not add a file to, while the save itself may be written.
class NoNewFiles : public FailingFiles {
public:
    bool refusing = false; // a put-back's new file beside the save
    int open(const char* path, int flags, mode_t mode) override {
        if (refusing && (flags & O_CREAT) && std::string_view(path).ends_with(".restore")) {
            errno = EACCES;
            return -1;
        }
        return FailingFiles::open(path, flags, mode);
    }
};

constexpr uid_t kOtherUser = 12345;
constexpr gid_t kOtherGroup = 23456;

} // namespace

class PutBackTest : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatTheSaveIs_data() {
        QTest::addColumn<QString>("save");  // what the name given is
        QTest::addColumn<bool>("asRoot");   // needs root to give the save another owner
        QTest::addColumn<bool>("sameFile"); // the bytes go into the save's own file
        QTest::newRow("a plain save, mode 0640") << "plain" << false << false;
        QTest::newRow("a link to the save") << "symlink" << false << false;
        QTest::newRow("a save with a second name") << "hard link" << false << true;
        QTest::newRow("a folder that takes no new file") << "no new files" << false << true;
        QTest::newRow("another user's save") << "owner" << true << false;
        QTest::newRow("another user's save, a new file cannot be given to them")
            << "owner refused" << true << true;
    }

    void keepsWhatTheSaveIs() {
        QFETCH(QString, save);
        QFETCH(bool, asRoot);
        QFETCH(bool, sameFile);
        if (asRoot && ::geteuid() != 0) QSKIP("only root can give a file to another user");
        TestBackups backups;
        SaveFixture fixture(".GM1");
        const std::string target = fixture.path();
        ::chmod(target.c_str(), 0640);
        std::string path = target, otherName;
        if (save == QLatin1String("symlink")) {
            fs::create_directory(fixture.folder() / "links");
            path = (fixture.folder() / "links" / "LINK.GM1").string();
            fs::create_symlink(target, path);
        } else if (save == QLatin1String("hard link")) {
            otherName = (fixture.folder() / "OTHER.GM1").string();
            fs::create_hard_link(target, otherName);
        } else if (asRoot) {
            QCOMPARE(::chown(target.c_str(), kOtherUser, kOtherGroup), 0);
        }
        const Bytes before = fixture.bytes();
        Bytes copyBytes = before;
        copyBytes[std::size_t(fixture.field(3, SaveFixture::kSkills))] ^= 0x5A;
        const std::string copy = (fixture.folder() / "COPY.GM1").string();
        WriteBytes(copy, copyBytes);
        const struct stat old = Info(target);

        NoNewFiles files;
        files.refusing = save == QLatin1String("no new files");
        if (save == QLatin1String("owner refused")) {
            files.counting = FileOp::Chown;
            files.failAt = 1;
            files.error = EPERM;
        }
        {
            UsingFiles use(files);
            COMPARE_STATUS(RestoreCopy(path, copy), Status::Ok);
        }
        COMPARE_BYTES(SaveFixture::readFile(target), copyBytes);
        const struct stat now = Info(target);
        QCOMPARE(now.st_mode & 07777, mode_t(0640));
        QCOMPARE(now.st_uid, old.st_uid);
        QCOMPARE(now.st_gid, old.st_gid);
        QCOMPARE(now.st_ino == old.st_ino, sameFile);
        if (save == QLatin1String("symlink")) {
            QVERIFY(S_ISLNK(LinkInfo(path).st_mode));
            QCOMPARE(fs::read_symlink(path).string(), target);
        }
        if (!otherName.empty()) {
            QCOMPARE(now.st_nlink, nlink_t(2));
            COMPARE_BYTES(SaveFixture::readFile(otherName), copyBytes);
        }
        // The save as it was is a copy, and the window knows the new state for its own.
        QCOMPARE(backups.files(), 1);
        QVERIFY(OwnWriteStamp(path).has_value());
        QVERIFY(OwnWriteStamp(path) == StampOf(path));
        // Nothing is left beside the save or its link.
        for (const fs::path& folder : {fixture.folder(), fixture.folder() / "links"}) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error))
                QVERIFY2(entry.path().filename().string()[0] != '.', entry.path().string().c_str());
        }
    }

    void refusesWhatIsNotItsCopy_data() {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("words"); // the message holds them
        QTest::newRow("missing") << "GONE.GM1" << int(Status::CannotOpen)
                                 << "The copy could not be opened";
        QTest::newRow("a folder") << "FOLDER.GM1" << int(Status::CannotOpen)
                                  << "The copy could not be opened";
        QTest::newRow("a FIFO") << "FIFO.GM1" << int(Status::NotAFile) << "FIFO";
        QTest::newRow("a device") << "/dev/zero" << int(Status::NotAFile) << "a device";
        QTest::newRow("junk of the save's length")
            << "JUNK.GM1" << int(Status::NotHeroes2) << "not a Heroes";
        QTest::newRow("a save of the same kind, 10 bytes longer")
            << "LONGER.GM1" << int(Status::NotItsCopy) << "another kind or length";
        QTest::newRow("another kind")
            << "OTHER.GX1" << int(Status::NotItsCopy) << "another kind or length";
        QTest::newRow("the save itself")
            << "SAVE.GM1" << int(Status::SameFile) << "the save itself";
        QTest::newRow("the save by another path")
            << "./SAVE.GM1" << int(Status::SameFile) << "the save itself";
        QTest::newRow("another name of the save")
            << "LINKED.GM1" << int(Status::SameFile) << "the save itself";
    }

    void refusesWhatIsNotItsCopy() {
        QFETCH(QString, copy);
        QFETCH(int, status);
        QFETCH(QString, words);
        TestBackups backups;
        SaveFixture save(".GM1");
        const fs::path folder = save.folder();
        const Bytes before = save.bytes();
        fs::create_directory(folder / "FOLDER.GM1");
        QCOMPARE(::mkfifo((folder / "FIFO.GM1").c_str(), 0600), 0);
        WriteBytes((folder / "JUNK.GM1").string(), Bytes(before.size(), 'j'));
        Bytes longer = before;
        longer.resize(before.size() + 10, 0);
        WriteBytes((folder / "LONGER.GM1").string(), longer);
        WriteBytes((folder / "OTHER.GX1").string(), before);
        fs::create_hard_link(save.path(), folder / "LINKED.GM1");
        // "./SAVE.GM1" stays as it is: the same file by another path.
        const std::string copyPath =
            copy.startsWith('/') ? copy.toStdString() : folder.string() + "/" + copy.toStdString();

        const Outcome outcome = RestoreCopy(save.path(), copyPath);
        COMPARE_STATUS(outcome, static_cast<Status>(status));
        QVERIFY(outcome.ofCopy);
        const std::string message = DescribeOutcome(outcome, true);
        QVERIFY2(message.find(words.toStdString()) != std::string::npos, message.c_str());
        COMPARE_BYTES(save.bytes(), before);
        QCOMPARE(backups.files(), 0);
    }

    // What killed put-backs of this save left beside it goes; a running one's new file, other
    // saves' and files of other names stay.
    void removesLeftoversOfGoneRuns() {
        TestBackups backups;
        SaveFixture save(".GM1");
        const fs::path folder = save.folder();
        const std::string gone = std::to_string(GonePid());
        const std::string running = std::to_string(::getppid());
        const std::vector<std::string> removed = {".SAVE.GM1." + gone + "-1.restore",
                                                  ".SAVE.GM1." + gone + "-12.restore"};
        const std::vector<std::string> kept = {
            ".SAVE.GM1." + running + "-1.restore", ".OTHER.GM1." + gone + "-1.restore",
            "SAVE.GM1." + gone + "-1.restore",     ".SAVE.GM1." + gone + "-1.restore.GM1",
            ".SAVE.GM1." + gone + ".restore",      ".SAVE.GM1.x" + gone + "-1.restore"};
        for (const std::string& name : removed)
            WriteBytes((folder / name).string(), {1});
        for (const std::string& name : kept)
            WriteBytes((folder / name).string(), {1});
        Bytes copyBytes = save.bytes();
        copyBytes[std::size_t(save.field(3, SaveFixture::kSkills))] ^= 0x5A;
        WriteBytes((folder / "COPY.GM1").string(), copyBytes);

        COMPARE_STATUS(RestoreCopy(save.path(), (folder / "COPY.GM1").string()), Status::Ok);
        for (const std::string& name : removed)
            QVERIFY2(!fs::exists(folder / name), name.c_str());
        for (const std::string& name : kept)
            QVERIFY2(fs::exists(folder / name), name.c_str());
    }

    // The longest a save can be is 16 MiB: a byte more is refused, with its length in bytes.
    void theLongestSave_data() {
        QTest::addColumn<qint64>("length");
        QTest::newRow("16 MiB") << qint64(16777216);
        QTest::newRow("16 MiB and a byte") << qint64(16777217);
    }

    void theLongestSave() {
        QFETCH(qint64, length);
        SaveFixture save(".GM1", length);
        SaveListing listing;
        const Outcome read = ReadSaveListing(save.path(), listing);
        if (length <= kLongestSave) {
            COMPARE_STATUS(read, Status::Ok);
            return;
        }
        COMPARE_STATUS(read, Status::TooLarge);
        QCOMPARE(DescribeOutcome(read, false),
                 std::string("This file is not a Heroes of Might and Magic II save: it is "
                             "16 777 217 bytes long, and no save is longer than 16 777 216 "
                             "bytes (16 MiB)."));
    }
};

QTEST_APPLESS_MAIN(PutBackTest)
#include "tst_PutBack.moc"
